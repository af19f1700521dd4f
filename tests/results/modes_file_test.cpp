// modes.txt read back as written: every kind of mode, the infinite period of a rigid one, a
// direction without mass or stiffness, and the shapes node by node; a file cut short or of
// another layout is refused at its line, and a run without modes has none to read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "mechanics/vibration.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "nlp/error.hpp"
#include "results/modes.hpp"
#include "results/modes_reader.hpp"
#include "results/textfile.hpp"
#include "support/scratch.hpp"

namespace {

// Two nodes; a vibration, a rigid mode and an unstable one.
mechanics::Modes three_modes() {
    mechanics::Modes modes;
    modes.found = true;
    const double infinity = std::numeric_limits<double>::infinity();
    mechanics::Mode vibration{
        mechanics::ModeKind::vibration,  4.0, 0.3183098861837907, 3.14159, {0.25, 0.5, 0.125},
        {1.0, 0.0, -0.5, 0.0, 0.75, 0.0}};
    mechanics::Mode rigid{mechanics::ModeKind::rigid,    0.0, 0.0, infinity, {1.0, 0.0, 0.0},
                          {1.0, 0.0, 0.0, 1.0, 0.0, 0.0}};
    mechanics::Mode unstable{mechanics::ModeKind::unstable,  -1.0, -0.15, infinity, {0.0, 0.0, 0.0},
                             {0.0, 0.0, 1.0, 0.0, 0.0, -1.0}};
    modes.modes = {vibration, rigid, unstable};
    modes.rigid = 1;
    modes.unstable = 1;
    modes.massless_nodes = {2};
    modes.massless_directions = {3};
    return modes;
}

results::RunStatusRead with_modes() {
    results::RunStatusRead run;
    run.known = true;
    run.record.modes.taken = true;
    return run;
}

void write_modes(const mechanics::Modes& modes) {
    model::Model model;
    model.node_count = 2;
    results::TextFile file(model::modes_name);
    results::modes(file, model, modes, {9.81, true, {}});
    file.close();
}

TEST(ModesFile, ReadsBackWhatItWrote) {
    support::ScratchFolder folder;
    const mechanics::Modes modes = three_modes();
    write_modes(modes);
    const std::string text = support::contents(model::modes_name);
    for (const char* line :
         {"Mass = self-weight and the permanent loads along -Z\r\n", "Rigid Modes =     1\r\n",
          "Unstable Modes =     1\r\n", "Without Mass Or Stiffness = node 2 Z\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const results::ModesRead read = results::read_modes(with_modes(), 2);
    ASSERT_EQ(read.modes.size(), 3u);
    const char* kinds[] = {"", "rigid", "unstable"};
    for (std::size_t m = 0; m < 3; ++m) {
        const mechanics::Mode& mode = modes.modes[m];
        EXPECT_EQ(read.modes[m].kind, kinds[m]);
        // To the report's nine digits.
        EXPECT_NEAR(read.modes[m].frequency, mode.frequency, 1e-8 * std::abs(mode.frequency));
        if (std::isinf(mode.period))
            EXPECT_TRUE(std::isinf(read.modes[m].period));
        else
            EXPECT_NEAR(read.modes[m].period, mode.period, 1e-8 * mode.period);
        for (int d = 0; d < 3; ++d) EXPECT_EQ(read.modes[m].mass[d], mode.mass[d]);
        EXPECT_EQ(read.modes[m].shape, mode.shape);
    }
}

TEST(ModesFile, RefusesAFileCutShortOrNone) {
    support::ScratchFolder folder;
    write_modes(three_modes());
    std::string text = support::contents(model::modes_name);
    support::write_file(model::modes_name, text.substr(0, text.rfind("    2 ")));
    EXPECT_THROW(results::read_modes(with_modes(), 2), NLP::Error);
    support::write_file(model::modes_name, text);
    // A run that recorded no modes has none, whatever lies beside it.
    results::RunStatusRead none = with_modes();
    none.record.modes.taken = false;
    EXPECT_THROW(results::read_modes(none, 2), model::DataError);
    // A shape of another net's nodes.
    EXPECT_THROW(results::read_modes(with_modes(), 3), NLP::Error);
}

}  // namespace
