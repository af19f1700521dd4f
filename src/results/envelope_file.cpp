// envelope.txt written: the engineer's table of the envelope, with the record of what it was
// gathered for at its end (envelope_reader.cpp takes it apart again).
#include "results/envelope_file.hpp"

#include <string>
#include <string_view>

#include "model/files.hpp"
#include "results/envelope_layout.hpp"

namespace results {

namespace {

using namespace envelope_layout;
using results::TextFile;

// words right-aligned in width columns.
void right(TextFile& file, std::string_view words, int width) {
    file.fill(' ', width - static_cast<int>(words.size()));
    file.text(words);
}

void rule(TextFile& file, std::size_t length) {
    file.fill('-', static_cast<int>(length));
    file.end();
}

// The title between two rules of its own length, then a blank line. The length is taken from the
// title, so a heading made of two parts is still ruled over its whole width.
void heading(TextFile& file, std::string_view title) {
    rule(file, title.size());
    file.text(title);
    file.end();
    rule(file, title.size());
    file.end();
}

// One row of the summary box. The widths add up to the rules drawn around it: 2 for the left edge,
// 44 for the label, 2 for the middle bar, 15 for the value and 2 for the right edge make 65. A
// change to one of them needs the same change in summary.
void summary_line(TextFile& file, std::string_view label, std::string_view value) {
    file.text("| ");
    file.text(label);
    file.fill(' ', 44 - static_cast<int>(label.size()));
    file.text("| ");
    right(file, value, 15);
    file.text(" |");
    file.end();
}

// A value in a column of twenty and its combination in a column of thirteen.
void governing(TextFile& file, const Governing& g) {
    file.fill(' ', 5);
    file.real(g.value);
    file.integer(g.combination, 13);
}

void entry(TextFile& file, const Combined& c) {
    file.integer(c.number, 7);
    // An untitled combination ends at its number, so no blanks trail on the line.
    if (!c.title.empty()) {
        file.text("  ");
        file.text(c.title);
    }
    file.end();
}

// The combinations the engineer must know of before trusting the envelope.
void notes(TextFile& file, const Envelope& envelope) {
    bool any = false;
    // Writes the combinations that listed accepts, under heading_words. The heading waits for the
    // first match, so a list without matches leaves no trace in the file. With reasons, a second
    // line under each entry tells why its status is unknown.
    const auto list = [&](std::string_view heading_words, auto&& listed, bool reasons) {
        bool first = true;
        for (const Combined& c : envelope.combinations) {
            if (!listed(c)) continue;
            if (first) {
                file.text(heading_words);
                file.end();
                first = false;
            }
            entry(file, c);
            if (reasons) {
                file.fill(' ', 9);
                file.text(c.unknown);
                file.end();
            }
        }
        // first is still true when nothing matched; any therefore records whether at least one
        // list was written, and the blank line that closes the notes depends on it.
        any = any || !first;
    };
    list(
        kNotOptimal, [](const Combined& c) { return c.ended == EndedAs::not_optimal; }, false);
    list(
        kUnknown, [](const Combined& c) { return c.ended == EndedAs::unknown; }, true);
    // Looked at only when some combination ran with --tension-only, since otherwise there is no
    // mixture to report. Combinations of unknown status are passed over here: their tension_only
    // is false merely because nothing is known.
    if (envelope.tension_only)
        list(
            kWithout,
            [](const Combined& c) { return c.ended != EndedAs::unknown && !c.tension_only; },
            false);
    if (any) file.end();
}

void summary(TextFile& file, const model::Model& model, const Envelope& envelope) {
    int not_optimal = 0;
    int unknown = 0;
    for (const Combined& c : envelope.combinations) {
        // Each comparison adds 1 when it holds and 0 when not; optimal combinations are in neither
        // count.
        not_optimal += c.ended == EndedAs::not_optimal;
        unknown += c.ended == EndedAs::unknown;
    }
    rule(file, 65);
    summary_line(file, kCombinationsLabel, std::to_string(envelope.combinations.size()));
    summary_line(file, kNotOptimalLabel, std::to_string(not_optimal));
    summary_line(file, kUnknownLabel, std::to_string(unknown));
    summary_line(file, kNodesLabel, std::to_string(model.node_count));
    summary_line(file, kElementsLabel, std::to_string(model.element_count));
    summary_line(file, kSupportsLabel, std::to_string(envelope.supports.size()));
    summary_line(file, kTensionLabel, yes_no(envelope.tension_only));
    rule(file, 65);
    file.end();
    file.end();
}

void combinations(TextFile& file, const Envelope& envelope) {
    heading(file, kCombinations);
    for (const Combined& c : envelope.combinations) {
        // The number, status, iterations and tension columns take their widths from the shared
        // layout constants. The title comes last because its length is free, and would push any
        // column after it out of place.
        file.integer(c.number, kNumberWidth);
        right(file, ended_word(c.ended), kStatusWidth);
        file.integer(c.minor_iterations, kIterationsWidth);
        right(file, tension_word(c), kTensionWidth);
        if (!c.title.empty()) {
            file.text("  ");
            file.text(c.title);
        }
        file.end();
    }
    file.end();
    file.end();
}

void elements(TextFile& file, const model::Model& model, const Envelope& envelope) {
    // The heading gains its slack part under the same flag that adds the slack columns below, so
    // the two must change together.
    heading(file, envelope.tension_only ? std::string(kElements) + std::string(kSlack)
                                        : std::string(kElements));
    for (int e = 1; e <= model.element_count; ++e) {
        const ElementEnvelope& element = envelope.elements(e);
        file.integer(e, 7);
        governing(file, element.largest);
        governing(file, element.smallest);
        if (envelope.tension_only) {
            file.integer(element.slack_count, 13);
            // An element that is never slack ends its line at the count 0, as there is no first
            // combination to name.
            if (element.slack_count > 0) file.integer(element.first_slack, 13);
        }
        file.end();
    }
    file.end();
    file.end();
}

// The largest utilisation of each element, where the envelope is designed.
void utilisation(TextFile& file, const model::Model& model, const Envelope& envelope) {
    // Every element has a line here, also one of a material without design data, whose record is
    // NaN of combination 0. The table thus keeps one line per element number.
    heading(file, kUtilisation);
    for (int e = 1; e <= model.element_count; ++e) {
        file.integer(e, 7);
        governing(file, envelope.elements(e).utilisation);
        file.end();
    }
    file.end();
    file.end();
}

void nodes(TextFile& file, const model::Model& model, const Envelope& envelope) {
    heading(file, kNodes);
    for (int i = 1; i <= model.node_count; ++i) {
        const NodeEnvelope& node = envelope.nodes(i);
        file.integer(i, 5);
        governing(file, node.displacement);
        governing(file, node.largest_z);
        governing(file, node.smallest_z);
        file.end();
    }
    file.end();
    file.end();
}

// Unlike the tables before it, this one writes no blank lines after itself; write_envelope adds
// the two that separate it from the next.
void supports(TextFile& file, const Envelope& envelope) {
    heading(file, kSupports);
    for (const SupportEnvelope& support : envelope.supports) {
        file.integer(support.node, 5);
        // A view of one letter of the literal: direction 1 gives X and 3 gives Z. The direction
        // must lie in 1..3, as it indexes the literal directly.
        right(file, std::string_view(&"XYZ"[support.direction - 1], 1), 11);
        governing(file, support.largest);
        governing(file, support.smallest);
        file.end();
    }
}

// Each extreme of a support direction with the node's reactions in its combination, which act
// together with it on the foundation: a line for the largest and one for the smallest.
void acting_together(TextFile& file, const Envelope& envelope) {
    heading(file, kActing);
    for (const SupportEnvelope& support : envelope.supports)
        for (const bool large : {true, false}) {
            // The extreme and the reactions are chosen by the same flag, so the combination
            // printed is the one the three forces belong to.
            const Governing& extreme = large ? support.largest : support.smallest;
            const Reactions& force = large ? support.with_largest : support.with_smallest;
            file.integer(support.node, 5);
            right(file, std::string_view(&"XYZ"[support.direction - 1], 1), 11);
            right(file, large ? kLargestWord : kSmallestWord, 10);
            file.integer(extreme.combination, 13);
            for (int k = 1; k <= 3; ++k) {
                file.fill(' ', 5);
                file.real(force(k));
            }
            file.fill(' ', 5);
            // The length of the three reactions just written: 3, 4 and 12 give 13. If any of them
            // is NaN, so is the length.
            file.real(resultant(force));
            file.end();
        }
}

}  // namespace

// The tables come first and the record of what the envelope was gathered for comes last. The
// utilisation table and the design fingerprint hang on the same flag, so a file has both or
// neither. The file is not closed here, which lets a caller write into one it manages itself.
void write_envelope(TextFile& file, const model::Model& model, const Envelope& envelope) {
    file.text(title_line(static_cast<int>(envelope.combinations.size())));
    file.end();
    file.end();
    notes(file, envelope);
    summary(file, model, envelope);
    combinations(file, envelope);
    elements(file, model, envelope);
    if (envelope.designed) utilisation(file, model, envelope);
    nodes(file, model, envelope);
    supports(file, envelope);
    file.end();
    file.end();
    acting_together(file, envelope);
    file.end();
    file.end();
    // One keyed line each for the program and the fingerprints of the input files, the file's own
    // name serving as the key.
    file.keyed_line("Program", envelope.program);
    file.keyed_line(model::input_name, model::text(envelope.input));
    file.keyed_line(model::cases_name, model::text(envelope.cases));
    if (envelope.designed) file.keyed_line(model::design_name, model::text(envelope.design));
}

// Creates the file under its fixed name, fills it through the overload above and closes it once
// everything is written.
void write_envelope(const model::Model& model, const Envelope& envelope) {
    TextFile file(model::envelope_name);
    write_envelope(file, model, envelope);
    file.close();
}

}  // namespace results
