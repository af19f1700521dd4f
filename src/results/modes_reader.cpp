/*
 * Parses the modes file of a run back into memory, in the order the writer laid it out: the
 * summary is skipped, the table gives the number of modes, and that many shape blocks follow. Each
 * table row and node row must carry the next number in sequence, so a lost or repeated row raises
 * a DataError that names the place instead of shifting the data.
 */
#include "results/modes_reader.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/open.hpp"
#include "results/run_status.hpp"
#include "results/text_lines.hpp"

namespace results {

namespace {

constexpr std::size_t kLongest = 200;

// The what text names the expected quantity in the error message.
double real_of(Lines& lines, std::string_view word, const char* what) {
    double value = 0.0;
    if (!report_real(word, value))
        throw model::DataError(lines.where() + "expected " + what + ", found " + quoted(word));
    return value;
}

}  // namespace

ModesRead read_modes(const RunStatusRead& run, int node_count, const std::string& folder) {
    const std::string name = folder + model::modes_name;
    // Tested before opening, so a modes file left in the folder by another run is not read for a
    // run that recorded none.
    if (!has_modes(run))
        throw model::DataError("the run of " + folder + "output.txt wrote no " + name +
                               ": run cablenet --modes N for its natural frequencies");
    const reader::File file(std::fopen(name.c_str(), "rb"));
    if (!file)
        throw model::DataError(name + ": cannot be opened (" + std::strerror(errno) +
                               "), and the run wrote it: " + solve_again(run.record));
    Lines lines(file.get(), name, kLongest, "a cablenet modes file",
                std::numeric_limits<long long>::max(), "");
    ModesRead read;
    std::string_view line;
    // The table of the modes, after its heading between two rules.
    do {
        // The leading blank in the prefix tells the table heading from the summary line "Modes =
        // ", which starts at the margin.
        line = lines.need("the table of the modes");
    } while (line.rfind(" Mode ", 0) != 0);
    lines.need("the rule under the heading of the modes");
    // The blank line that ends the table is consumed here, so the first shape starts directly at
    // its rule.
    while (lines.next(line) && !line.empty()) {
        const std::vector<std::string_view> w = words(line);
        int number = 0;
        // The word count is tested first, which makes w[0] to w[5] valid below. With two modes
        // already read, the row must start with 3.
        if (w.size() < 6 || w.size() > 7 || !whole_integer(w[0], number) ||
            number != static_cast<int>(read.modes.size()) + 1)
            throw model::DataError(lines.where() + "expected the line of mode " +
                                   std::to_string(read.modes.size() + 1) + ", found " +
                                   quoted(line));
        ModeRead mode;
        mode.frequency = real_of(lines, w[1], "a frequency");
        mode.period = real_of(lines, w[2], "a period");
        for (int d = 0; d < 3; ++d)
            mode.mass[d] = real_of(lines, w[static_cast<std::size_t>(3 + d)], "a share of mass");
        // Without a seventh word the kind stays empty, which stands for a vibration.
        if (w.size() == 7) mode.kind = std::string(w[6]);
        read.modes.push_back(std::move(mode));
    }
    for (std::size_t m = 0; m < read.modes.size(); ++m) {
        lines.need("a rule over the shape of a mode");
        line = lines.need("the title of a mode's shape");
        if (line != "Mode " + std::to_string(m + 1) + " shape")
            throw model::DataError(lines.where() + "expected \"Mode " + std::to_string(m + 1) +
                                   " shape\", found " + quoted(line));
        lines.need("the heading of a mode's shape");
        lines.need("a rule under the heading of a mode's shape");
        // The reference stays valid because read.modes no longer grows in this loop.
        std::vector<double>& shape = read.modes[m].shape;
        shape.reserve(3 * static_cast<std::size_t>(node_count));
        for (int i = 1; i <= node_count; ++i) {
            line = lines.need("the shape at every node");
            const std::vector<std::string_view> w = words(line);
            int node = 0;
            if (w.size() != 4 || !whole_integer(w[0], node) || node != i)
                throw model::DataError(lines.where() + "expected the shape at node " +
                                       std::to_string(i) + ", found " + quoted(line));
            for (int k = 1; k <= 3; ++k)
                shape.push_back(real_of(lines, w[static_cast<std::size_t>(k)], "a component"));
        }
        // The last shape has no blank line after it: with two modes, one is read after the first
        // and none after the second.
        if (m + 1 < read.modes.size()) lines.need("a blank line before the next mode");
    }
    return read;
}

}  // namespace results
