/*
 * Writes the natural frequencies and mode shapes as text: a summary, a table with one row for each
 * mode, then a block of node rows for each shape. Both lists walk the same vector in the same
 * order, so a mode has the same number in the table and over its shape. read_modes parses this
 * layout by its words, blank lines and rules, so a change here needs a matching change there.
 */
#include "results/modes.hpp"

#include <string>

#include "results/output.hpp"

namespace results {

namespace {

void rule(TextFile& file, int length) {
    putchar(file, '-', length);
    file.end();
}

void named(TextFile& file, const char* name, double value) {
    file.text(name);
    file.real(value);
    file.end();
}

void counted(TextFile& file, const char* name, std::size_t count) {
    file.text(name);
    file.integer(static_cast<int>(count), 5);
    file.end();
}

const char* const direction_words[] = {"X", "Y", "Z"};

}  // namespace

// A vibration leaves the switch and shares the empty string at the end, which callers take as
// nothing to write.
const char* kind_word(mechanics::ModeKind kind) {
    switch (kind) {
        case mechanics::ModeKind::rigid:
            return "rigid";
        case mechanics::ModeKind::unstable:
            return "unstable";
        case mechanics::ModeKind::vibration:
            break;
    }
    return "";
}

void modes(TextFile& file, const model::Model& model, const mechanics::Modes& modes,
           const mechanics::Masses& masses) {
    file.text("Natural frequencies and mode shapes about the equilibrium of output.txt");
    file.end();
    file.end();
    named(file, "Gravity = ", masses.gravity);
    file.text(masses.from_loads ? "Mass = self-weight and the permanent loads along -Z"
                                : "Mass = self-weight");
    file.end();
    named(file, "Moving Mass X = ", modes.total_mass[0]);
    named(file, "Moving Mass Y = ", modes.total_mass[1]);
    named(file, "Moving Mass Z = ", modes.total_mass[2]);
    counted(file, "Modes = ", modes.modes.size());
    counted(file, "Rigid Modes = ", static_cast<std::size_t>(modes.rigid));
    counted(file, "Unstable Modes = ", static_cast<std::size_t>(modes.unstable));
    counted(file, "Free Directions Without Mass Or Stiffness = ", modes.massless_nodes.size());
    // The two massless vectors run in parallel, one entry for each free direction; directions
    // count from 1, hence the - 1 into the words.
    for (std::size_t i = 0; i < modes.massless_nodes.size(); ++i) {
        file.text("Without Mass Or Stiffness = node ");
        file.integer(modes.massless_nodes[i], 1);
        file.text(" ");
        file.text(direction_words[modes.massless_directions[i] - 1]);
        file.end();
    }
    file.end();
    const char* const heading =
        " Mode        Frequency Hz            Period s              Mass X              Mass Y "
        "             Mass Z  Kind";
    // The rules take their length from the heading, so they follow it when a column changes.
    const int width = static_cast<int>(std::string(heading).size());
    rule(file, width);
    file.text(heading);
    file.end();
    rule(file, width);
    int number = 0;
    for (const mechanics::Mode& mode : modes.modes) {
        file.integer(++number, 5);
        for (const double value :
             {mode.frequency, mode.period, mode.mass[0], mode.mass[1], mode.mass[2]}) {
            putchar(file, ' ', 5);
            file.real(value);
        }
        const std::string kind = kind_word(mode.kind);
        // A row thus has six words for a vibration and seven otherwise, the two counts read_modes
        // accepts.
        if (!kind.empty()) file.text("  " + kind);
        file.end();
    }
    number = 0;
    for (const mechanics::Mode& mode : modes.modes) {
        // Before the first shape this blank line ends the table for read_modes; before later ones
        // it parts the shapes.
        file.end();
        rule(file, 65);
        file.text("Mode ");
        file.integer(++number, 1);
        file.text(" shape");
        file.end();
        file.text(" Node             Shape X             Shape Y             Shape Z");
        file.end();
        rule(file, 65);
        for (int i = 1; i <= model.node_count; ++i) {
            file.integer(i, 5);
            for (int k = 0; k < 3; ++k) {
                putchar(file, ' ', 5);
                // Components lie node by node: Y at node 2 is 3 * 1 + 1 = 4.
                file.real(
                    mode.shape[3 * static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(k)]);
            }
            file.end();
        }
    }
}

}  // namespace results
