// envelope.txt read back. The reader takes the file apart as strictly as the writer
// (envelope_file.cpp) puts it together: a line out of place is refused at its line, so that a
// file of another net, or no envelope at all, never passes for the envelope of this one.
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/open.hpp"
#include "results/envelope_file.hpp"
#include "results/envelope_layout.hpp"
#include "results/report_reader.hpp"
#include "results/text_lines.hpp"

namespace results {

namespace {

using namespace envelope_layout;
using model::DataError;

// Ends the messages of mismatches that an envelope of a different net would give, such as a wrong
// count of nodes or a table that stops early, so the user looks at input.txt and not for a damaged
// file.
const char* const kAnotherNet = " (was envelope.txt gathered for another input.txt?)";

// The text in what finishes the phrase "the empty line ..." in both messages, the one for a file
// that ends here and the one for a line that holds something.
void expect_empty(Lines& lines, const std::string& what) {
    const std::string_view line = lines.need("the empty line " + what);
    if (!line.empty())
        throw DataError(lines.where() + "expected the empty line " + what + ", found " +
                        quoted(line));
}

// A table's heading of four lines (rule, title, rule, empty line); where ruled, its first rule
// has been read already.
void expect_heading(Lines& lines, std::string_view title, const std::string& what,
                    bool ruled = false) {
    // For the title the line must equal the text; for a rule only the length of the text counts,
    // since each rule has as many hyphens as its title has characters. The table of utilisations,
    // with a title of 40 characters, so needs rules of 40 hyphens.
    const auto exactly = [&lines, &what](std::string_view expected, bool is_title) {
        const std::string_view line = lines.need("the table of " + what);
        const bool right_line = is_title ? line == expected : is_rule(line, expected.size());
        if (!right_line)
            throw DataError(lines.where() + "expected " +
                            (is_title
                                 ? "the title \"" + std::string(expected) + "\""
                                 : "the rule of " + std::to_string(expected.size()) + " hyphens") +
                            " of the table of " + what + ", found " + quoted(line));
    };
    // A caller that had to read the first rule to learn which table comes next passes ruled, or
    // this would take the title line for that rule.
    if (!ruled) exactly(title, false);
    exactly(title, true);
    exactly(title, false);
    expect_empty(lines, "under the title of the " + what);
}

// The count of the summary line of label.
int count_value(Lines& lines, std::string_view label, const char* what) {
    const std::string_view word = summary_value(lines, "| " + std::string(label), what);
    int value = 0;
    // A negative count is refused like a word that is no number, so callers can use the result as
    // a loop bound or compare it with a size.
    if (!whole_integer(word, value) || value < 0)
        throw DataError(lines.where() + "expected a count (the " + what + "), found " +
                        quoted(word));
    return value;
}

// The count of the summary line read last against the model's.
void require_count(Lines& lines, int read, int model_count, const char* entries) {
    // Called straight after count_value, so that where() still points at the summary line whose
    // count differs. Both counts go into the message, as in "of a net of 1 node, input.txt has
    // 12".
    if (read != model_count)
        throw DataError(lines.where() + "the envelope is of a net of " + counted(read, entries) +
                        ", input.txt has " + std::to_string(model_count) + kAnotherNet);
}

// A row of a table: its words, the first of which must be the number expected, and between
// fewest and most of them.
std::vector<std::string_view> row(Lines& lines, const char* entry_name, int expected,
                                  const std::string& what, std::size_t fewest, std::size_t most) {
    const std::string_view line =
        lines.need("the " + what + " of " + entry_name + " " + std::to_string(expected));
    // The entry's number is itself one of the words, so fewest and most count it too: a row of a
    // node with three values and their combinations is asked for with 7 and 7.
    std::vector<std::string_view> parts = words(line);
    int number = 0;
    // An empty line here means that the table ended before the model's entries did, as for a
    // smaller net, and only then is the hint of another input.txt added.
    if (parts.empty() || !whole_integer(parts[0], number) || number != expected)
        throw DataError(lines.where() + "expected " + entry_name + " " + std::to_string(expected) +
                        " with its " + what + ", found " + quoted(line) +
                        (line.empty() ? kAnotherNet : ""));
    // The message leaves out the leading number: with fewest 6 and most 7 it says "expected 5 or 6
    // values". Callers index the returned words without checking again, relying on this test.
    if (parts.size() < fewest || parts.size() > most)
        throw DataError(lines.where() + "expected " + std::to_string(fewest - 1) +
                        (fewest == most ? "" : " or " + std::to_string(most - 1)) +
                        " values after " + entry_name + " " + std::to_string(expected) +
                        ", found " + quoted(line));
    return parts;
}

// what names the value in the message; the line is the one read last, so a row's words must be
// converted before the next line is read.
double real(Lines& lines, std::string_view word, const std::string& what) {
    double value = 0.0;
    if (!report_real(word, value))
        throw DataError(lines.where() + "expected a real (" + what + "), found " + quoted(word));
    return value;
}

// Any whole number passes, 0 included, which the table of utilisations holds for an element whose
// material has none.
int combination(Lines& lines, std::string_view word, const std::string& what) {
    int value = 0;
    if (!whole_integer(word, value))
        throw DataError(lines.where() + "expected a combination's number (" + what + "), found " +
                        quoted(word));
    return value;
}

// Takes the pair at parts[at] and parts[at + 1], so row must have made sure of both. The braces
// evaluate from left to right: a bad value is reported before a bad combination.
Governing governing(Lines& lines, const std::vector<std::string_view>& parts, std::size_t at,
                    const std::string& what) {
    return Governing{real(lines, parts[at], what), combination(lines, parts[at + 1], what)};
}

// The table's last line must be followed by two empty lines: more lines would be of a larger
// net than input.txt's.
void table_end(Lines& lines, const std::string& what, int count, const char* entries) {
    // Text on either of the two lines is taken for a further row. The table's own loop stopped at
    // the model's count, so rows beyond it show up only here.
    for (int i = 0; i < 2; ++i) {
        const std::string_view line = lines.need("the empty lines after the " + what);
        if (!line.empty())
            throw DataError(lines.where() + "the " + what + " go on after the " +
                            counted(count, entries) + " of input.txt, found " + quoted(line) +
                            kAnotherNet);
    }
}

// The two vectors run in parallel: words[i] is why the status of combination numbers[i] is
// unknown, in the order of the notes. read_notes adds the number first and its reason with the
// next line.
struct Reasons {
    std::vector<int> numbers;
    std::vector<std::string> words;
};

// The notes before the summary, up to its opening rule: only the reasons of the unknown
// statuses are kept, the rest being told again by the table of the combinations.
Reasons read_notes(Lines& lines) {
    Reasons reasons;
    // Which of the three notes is being read; empty until the first, so a numbered line before any
    // heading is refused. reason_next is set while the line after an unknown combination is still
    // due.
    std::string_view block;
    bool reason_next = false;
    for (;;) {
        const std::string_view line = lines.need("the summary");
        // While a reason is due a rule does not end the notes: it falls to the next test, which
        // refuses it for lacking the indent, so numbers and words have the same length on return.
        if (is_rule(line, 65) && !reason_next) return reasons;
        if (reason_next) {
            if (!line.starts_with("         "))
                throw DataError(lines.where() + "expected why the status of combination " +
                                std::to_string(reasons.numbers.back()) + " is unknown, found " +
                                quoted(line));
            // Only the indent of nine blanks is cut; the rest of the line is kept as it stands and
            // becomes the combination's unknown text.
            reasons.words.emplace_back(line.substr(9));
            reason_next = false;
        } else if (line == kNotOptimal || line == kUnknown || line == kWithout) {
            // block is set to the constant and not to the line, so that it does not depend on the
            // characters of a line already passed.
            block = line == kNotOptimal ? kNotOptimal : line == kUnknown ? kUnknown : kWithout;
        } else if (line.empty()) {
            // An empty line may only close the notes: the rule of the summary must follow at once,
            // and is consumed here just as on the other way out, so the caller goes on with the
            // summary's first count.
            const std::string_view next = lines.need("the summary");
            if (!is_rule(next, 65))
                throw DataError(lines.where() +
                                "expected the rule of 65 hyphens that opens the summary, found " +
                                quoted(next));
            return reasons;
        } else {
            // Just the number is looked at, not the title after it. Under the headings for not
            // Optimal and for no --tension-only the line is then dropped, as the table of the
            // combinations gives both facts again.
            const std::vector<std::string_view> parts = words(line);
            int number = 0;
            if (block.empty() || parts.empty() || !whole_integer(parts[0], number))
                throw DataError(lines.where() +
                                "expected a note of the envelope, or the rule of 65 hyphens that "
                                "opens its summary, found " +
                                quoted(line));
            if (block == kUnknown) {
                reasons.numbers.push_back(number);
                reason_next = true;
            }
        }
    }
}

// Rows are cut at fixed columns, not into words, because a title may hold blanks of its own. The
// number occupies columns 0 to 10, the status 11 to 23, the iterations 24 to 35, --tension-only 36
// to 49, and the title starts at 52.
std::vector<Combined> read_combinations(Lines& lines, int count) {
    const std::string what = "combinations";
    expect_heading(lines, kCombinations, what);
    std::vector<Combined> read;
    // k only counts the rows, up to the number in the title line; the number a row gives is stored
    // without being compared with k.
    for (int k = 1; k <= count; ++k) {
        const std::string_view line =
            lines.need("combination " + std::to_string(k) + " of the " + std::to_string(count));
        // The columns are right-aligned, so only leading blanks are removed, and a column of
        // blanks gives an empty word. substr throws when from lies beyond the line, hence the
        // length tests before each use.
        const auto column = [&line](std::size_t from, std::size_t width) {
            const std::string_view part = line.substr(from, width);
            const std::size_t first = part.find_first_not_of(' ');
            return first == std::string_view::npos ? std::string_view() : part.substr(first);
        };
        Combined c;
        const std::string_view status =
            line.size() >= kTitleColumn ? column(kNumberWidth, kStatusWidth) : std::string_view();
        const std::string_view tension = line.size() >= kTitleColumn
                                             ? column(kTitleColumn - kTensionWidth, kTensionWidth)
                                             : std::string_view();
        // read_ended has to run before unknown is worked out, since that looks at c.ended. If the
        // word is not a status, known_status makes the test below throw and c is not used.
        const bool known_status = read_ended(status, c.ended);
        const bool unknown = c.ended == EndedAs::unknown;
        const bool titled = line.size() > kTitleColumn;
        // The length test comes first and keeps the column calls after it from a short line. With
        // an unknown status the --tension-only column must hold the word for unknown, and
        // c.tension_only keeps its default. A line of exactly 50 characters has no title; a longer
        // one needs two blanks and at least one character more, so 53.
        if (line.size() < kTitleColumn || !whole_integer(column(0, kNumberWidth), c.number) ||
            !known_status ||
            !whole_integer(column(kNumberWidth + kStatusWidth, kIterationsWidth),
                           c.minor_iterations) ||
            (unknown ? tension != unknown_word : !read_yes_no(tension, c.tension_only)) ||
            (titled && (line.size() < kTitleColumn + 3 || line.substr(kTitleColumn, 2) != "  ")))
            throw DataError(lines.where() + "expected combination " + std::to_string(k) +
                            " of the " + std::to_string(count) +
                            ": its number, status, iterations, --tension-only and title in "
                            "columns, found " +
                            quoted(line));
        if (titled) c.title = line.substr(kTitleColumn + 2);
        read.push_back(c);
    }
    table_end(lines, what, count, "combination");
    return read;
}

// After the first rule of its heading: two lines for each support direction, in the order of its
// table: the largest then the smallest
// reaction's combination, as that table gives it, and the node's reactions X, Y, Z in it with
// their resultant.
void read_acting_together(Lines& lines, Envelope& envelope) {
    // Runs after the table of support reactions, which has filled envelope.supports: that vector
    // gives the order of the rows and the combinations they must name.
    const std::string what = "reactions acting together";
    expect_heading(lines, kActing, what, true);
    for (SupportEnvelope& support : envelope.supports)
        for (const bool large : {true, false}) {
            // Eight words: node, direction, extreme, combination, the reactions X, Y and Z, and
            // the resultant.
            const std::vector<std::string_view> parts =
                row(lines, "node", support.node, what, 8, 8);
            const std::string_view along(&"XYZ"[support.direction - 1], 1);
            const std::string_view extreme = large ? kLargestWord : kSmallestWord;
            const Governing& governing = large ? support.largest : support.smallest;
            if (parts[1] != along || parts[2] != extreme)
                throw DataError(lines.where() + "expected the reactions acting with the " +
                                std::string(extreme) + " reaction of node " +
                                std::to_string(support.node) + " along " + std::string(along) +
                                ", found " + quoted(parts[1]) + " " + quoted(parts[2]) +
                                kAnotherNet);
            // The two tables must agree on the combination, otherwise the three reactions stored
            // here would belong to another load than the extreme they stand beside.
            if (combination(lines, parts[3], what) != governing.combination)
                throw DataError(lines.where() + "expected the reactions of combination " +
                                std::to_string(governing.combination) + ", which gives the " +
                                std::string(extreme) + " reaction of node " +
                                std::to_string(support.node) + " along " + std::string(along) +
                                ", found combination " + quoted(parts[3]));
            // Replaces the NaN put there by read_envelope. The components are words 4 to 6, so k =
            // 1 reads parts[4] into force(1).
            Reactions& force = large ? support.with_largest : support.with_smallest;
            for (int k = 1; k <= 3; ++k)
                force(k) = real(lines, parts[static_cast<std::size_t>(3 + k)],
                                std::string("the reaction along ") + "XYZ"[k - 1]);
            // The resultant must be a real, but its value is dropped; it is neither stored nor
            // compared with the three components.
            real(lines, parts[7], "the resultant");
        }
    table_end(lines, what, static_cast<int>(envelope.supports.size()), "support direction");
}

}  // namespace

// The file is read once, front to back, and earlier parts decide how later ones are read: the
// title gives the number of combinations, the summary whether slack columns follow, a table of
// utilisations that the record ends with design.txt, and the support reactions the rows of those
// acting together. Steps cannot change places without breaking this.
Envelope read_envelope(std::FILE* file, const std::string& name, const model::Model& model) {
    Lines lines(file, name, kLongest, "a cablenet envelope", std::numeric_limits<long long>::max(),
                "");
    Envelope envelope;

    const std::string_view title = lines.need("the title line");
    const std::vector<std::string_view> title_words = words(title);
    int count = 0;
    // The test for four words guards title_words[2]. Comparing with title_line(count) then demands
    // the writer's exact spelling, so "Envelope of 1 combinations" and "Envelope of 03
    // combinations" are both refused.
    if (title_words.size() != 4 || !title.starts_with("Envelope of ") ||
        !whole_integer(title_words[2], count) || count < 1 || title != title_line(count))
        throw DataError(lines.where() +
                        "expected the title line \"Envelope of N combinations\" that opens a "
                        "cablenet envelope, found " +
                        quoted(title));
    expect_empty(lines, "after the title");
    const Reasons reasons = read_notes(lines);

    if (count_value(lines, kCombinationsLabel, "number of combinations") != count)
        throw DataError(lines.where() + "expected " + std::to_string(count) +
                        " combinations, as the title line has");
    const int not_optimal = count_value(lines, kNotOptimalLabel, "number not Optimal");
    // Kept because the counts can be checked only after the table of the combinations, by when
    // lines has moved on; the message still names this line.
    const long long not_optimal_line = lines.number();
    const int unknown = count_value(lines, kUnknownLabel, "number of unknown status");
    // The three counts are held against the model before any table is read, so that most envelopes
    // of another net fail here with a plain message and the loops below can run to the model's own
    // counts.
    require_count(lines, count_value(lines, kNodesLabel, "number of nodes"), model.node_count,
                  "node");
    require_count(lines, count_value(lines, kElementsLabel, "number of elements"),
                  model.element_count, "element");
    const int directions = fixed_directions(model);
    require_count(lines, count_value(lines, kSupportsLabel, "number of support directions"),
                  directions, "support direction");
    // This flag sets the layout of the axial loads: with yes their title has the slack columns and
    // each row one or two more words.
    const std::string_view tension =
        summary_value(lines, "| " + std::string(kTensionLabel), tension_only_option);
    if (!read_yes_no(tension, envelope.tension_only))
        throw DataError(lines.where() + "expected yes or no (--tension-only), found " +
                        quoted(tension));
    if (!is_rule(lines.need("the rule that closes the summary"), 65))
        throw DataError(lines.where() + "expected the rule of 65 hyphens that closes the summary");
    expect_empty(lines, "after the summary");
    expect_empty(lines, "after the summary");

    envelope.combinations = read_combinations(lines, count);
    int read_not_optimal = 0;
    std::size_t next_reason = 0;
    bool listed = true;  // the unknown statuses in the order of the notes
    // Pairs each unknown combination with the next note. With notes for 2 and 5, the table must
    // have 2 and then 5 as its unknown ones; in the order 5, 2 the first comparison fails and
    // listed becomes false. next_reason advances even without a match, so it ends as the table's
    // count of unknown statuses.
    for (Combined& c : envelope.combinations) {
        read_not_optimal += c.ended == EndedAs::not_optimal;
        if (c.ended != EndedAs::unknown) continue;
        if (next_reason < reasons.numbers.size() && reasons.numbers[next_reason] == c.number) {
            c.unknown = reasons.words[next_reason];
        } else {
            listed = false;
        }
        ++next_reason;
    }
    // Summary, table and notes must tell the same. Comparing reasons.numbers.size() catches notes
    // left over, which the loop above would not notice.
    if (!listed || read_not_optimal != not_optimal ||
        next_reason != static_cast<std::size_t>(unknown) || reasons.numbers.size() != next_reason)
        throw DataError(name + ":" + std::to_string(not_optimal_line) + ": the summary counts " +
                        std::to_string(not_optimal) + " not Optimal and " +
                        std::to_string(unknown) +
                        " of unknown status, the table of the combinations " +
                        std::to_string(read_not_optimal) + " and " + std::to_string(next_reason) +
                        ", the notes at the top " + std::to_string(reasons.numbers.size()) +
                        " of unknown status");

    const std::string loads = "axial loads";
    expect_heading(lines,
                   envelope.tension_only ? std::string(kElements) + std::string(kSlack)
                                         : std::string(kElements),
                   loads);
    // Sized from the model, whose count the summary has already matched, and indexed from 1 like
    // the elements' numbers.
    envelope.elements = NLP::Array<ElementEnvelope>(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        // Five words are the number and two pairs of value and combination; --tension-only adds
        // the slack count and, where that is not 0, the first slack combination.
        const std::vector<std::string_view> parts =
            row(lines, "element", e, loads, envelope.tension_only ? 6 : 5,
                envelope.tension_only ? 7 : 5);
        ElementEnvelope& element = envelope.elements(e);
        element.largest = governing(lines, parts, 1, "the largest axial load");
        element.smallest = governing(lines, parts, 3, "the smallest axial load");
        if (envelope.tension_only) {
            // The seventh word must be there exactly when the count is above 0: a count of 0
            // followed by a combination is refused, and so is a count of 2 with nothing after it.
            if (!whole_integer(parts[5], element.slack_count) || element.slack_count < 0 ||
                (element.slack_count > 0) != (parts.size() == 7))
                throw DataError(
                    lines.where() + "expected the number of combinations in which element " +
                    std::to_string(e) + " is slack, and the first of them when there are any");
            if (parts.size() == 7)
                element.first_slack = combination(lines, parts[6], "the first slack");
        }
    }
    table_end(lines, loads, model.element_count, "element");

    // The utilisations stand between the axial loads and the displacements in an envelope
    // gathered with design data: their rule, of another length, tells them apart.
    const std::string displacements = "displacements";
    // The line is read before it is known which table it opens: 40 hyphens belong to the
    // utilisations, 104 to the displacements. Both titles must keep different lengths for this to
    // work.
    const std::string_view next = lines.need("the table of " + displacements);
    if (is_rule(next, kUtilisation.size())) {
        const std::string used = "utilisations";
        expect_heading(lines, kUtilisation, used, true);
        for (int e = 1; e <= model.element_count; ++e) {
            const std::vector<std::string_view> parts = row(lines, "element", e, used, 3, 3);
            envelope.elements(e).utilisation =
                governing(lines, parts, 1, "the largest utilisation");
        }
        table_end(lines, used, model.element_count, "element");
        // Makes the record below require a line for design.txt, and the other read_envelope
        // compare it with the file.
        envelope.designed = true;
        // Here the displacements' first rule is still unread, so ruled is left false, unlike in
        // the branch below where next was that rule.
        expect_heading(lines, kNodes, displacements);
    } else {
        if (!is_rule(next, kNodes.size()))
            throw DataError(lines.where() + "expected the rule of " +
                            std::to_string(kNodes.size()) + " hyphens of the table of " +
                            displacements + ", found " + quoted(next));
        expect_heading(lines, kNodes, displacements, true);
    }
    envelope.nodes = NLP::Array<NodeEnvelope>(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        // Seven words: the node's number, then value and combination for the largest displacement,
        // the largest Z and the smallest Z.
        const std::vector<std::string_view> parts = row(lines, "node", i, displacements, 7, 7);
        NodeEnvelope& node = envelope.nodes(i);
        node.displacement = governing(lines, parts, 1, "the largest displacement");
        node.largest_z = governing(lines, parts, 3, "the largest Z displacement");
        node.smallest_z = governing(lines, parts, 5, "the smallest Z displacement");
    }
    table_end(lines, displacements, model.node_count, "node");

    const std::string reactions = "support reactions";
    expect_heading(lines, kSupports, reactions);
    // Rows exist only for fixed directions, node by node and X before Y before Z. A node fixed
    // along X and Z has two rows, and the second must say Z. The supports are stored in this same
    // order.
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            if (!model.supported(i, k)) continue;
            const std::vector<std::string_view> parts = row(lines, "node", i, reactions, 6, 6);
            const std::string_view along(&"XYZ"[k - 1], 1);
            if (parts[1] != along)
                throw DataError(lines.where() + "expected the reactions of node " +
                                std::to_string(i) + " along " + std::string(along) +
                                ", the next direction input.txt fixes, found " + quoted(parts[1]) +
                                kAnotherNet);
            envelope.supports.push_back(
                SupportEnvelope{i,
                                k,
                                governing(lines, parts, 2, "the largest reaction"),
                                governing(lines, parts, 4, "the smallest reaction"),
                                {},
                                {}});
        }
    // NaN says that the reactions acting together are not known, which holds for an envelope that
    // lacks their table; read_acting_together overwrites it otherwise.
    const Reactions unknown_reactions{NAN, NAN, NAN};
    for (SupportEnvelope& support : envelope.supports) {
        support.with_largest = unknown_reactions;
        support.with_smallest = unknown_reactions;
    }
    std::string_view line;
    // table_end is not used after this table because the file may stop here: an envelope without a
    // record is returned with recorded not set, and it is for the caller to accept or refuse it.
    if (!lines.next(line)) return envelope;
    if (!line.empty())
        throw DataError(lines.where() + "the support reactions go on after the " +
                        counted(directions, "support direction") + " of input.txt, found " +
                        quoted(line) + kAnotherNet);
    expect_empty(lines, "before the record");
    // The reactions acting together, which an envelope of an older cablenet goes without.
    std::string record(lines.need("the reactions acting together, or the record"));
    // The line is either the rule of that table, told by its length, or already the first line of
    // the record. After the table the record's first line has to be fetched, so that record holds
    // it in both cases.
    if (is_rule(record, kActing.size())) {
        read_acting_together(lines, envelope);
        record = lines.need("the line \"Program = \"");
    }
    bool first = true;
    // Gives what follows "KEY = " on the next line of the record. The first call uses the line
    // already in record, later calls read a new one, so the calls must follow the order of the
    // file. For "Program = cablenet 1.1.0" it skips 7 + 3 characters and returns "cablenet 1.1.0".
    const auto value = [&lines, &first, &record](const std::string& key) {
        const std::string_view found = std::exchange(first, false)
                                           ? std::string_view(record)
                                           : lines.need("the line \"" + key + " = \"");
        if (!found.starts_with(key + " = "))
            throw DataError(lines.where() + "expected the line \"" + key + " = \", found " +
                            quoted(found));
        return found.substr(key.size() + 3);
    };
    envelope.program = value("Program");
    // The pointers let one loop fill both members, input.txt before cases.txt as the record has
    // them.
    for (const auto& [key, fingerprint] :
         {std::pair<std::string, model::Fingerprint*>{model::input_name, &envelope.input},
          {model::cases_name, &envelope.cases}})
        if (!model::read_fingerprint(value(key), *fingerprint))
            throw DataError(lines.where() + "expected the fingerprint of " + key +
                            " (\"xxh3-128:\" and 32 hexadecimal digits, or \"none\")");
    // The fingerprint of design.txt ends the record of an envelope that holds utilisations, and
    // only of one.
    if (envelope.designed && !model::read_fingerprint(value("design.txt"), envelope.design))
        throw DataError(lines.where() +
                        "expected the fingerprint of design.txt (\"xxh3-128:\" and 32 hexadecimal "
                        "digits, or \"none\")");
    // The record must be the end of the file; even an empty line after it is refused.
    if (lines.next(line))
        throw DataError(lines.where() +
                        "expected the end of the envelope after its record, found " + quoted(line));
    // Set last, so it is true only for an envelope whose whole record was read.
    envelope.recorded = true;
    return envelope;
}

Envelope read_envelope(const model::Model& model) {
    const reader::File file = reader::open(model::envelope_name);
    Envelope envelope = read_envelope(file.get(), model::envelope_name, model);
    const std::string again =
        "gather the combinations again (cablenet --envelope, or cablenet --cases)";
    // Tested before the comparisons, since without a record the envelope's fingerprints were never
    // filled in and a message about differing inputs would mislead.
    if (!envelope.recorded)
        throw DataError(std::string(model::envelope_name) +
                        " holds no record of what it was gathered for (an envelope of an older "
                        "cablenet): nothing tells that it is of this input.txt and cases.txt; " +
                        again);
    // Throws unless the two fingerprints are equal; beside is the file's name for the message,
    // which shows both.
    const auto require = [&](const char* beside, const model::Fingerprint& recorded,
                             const model::Fingerprint& found) {
        if (recorded == found) return;
        throw DataError(std::string(model::envelope_name) + ": " + beside +
                        " is not the one the envelope was gathered for (the envelope's " +
                        model::text(recorded) + ", the file's " + model::text(found) +
                        "): the combinations are of other inputs; " + again);
    };
    // The model's own fingerprint of its source is used instead of reading input.txt again, so the
    // envelope is held against the input this model was built from, even if the file has changed
    // since.
    require(model::input_name, envelope.input, model.source);
    // An absent cases.txt is compared as a default Fingerprint, so that its absence is judged by
    // require like any other difference and not by a failure to open the file.
    const bool cases = ::access(model::cases_name, F_OK) == 0;
    require(model::cases_name, envelope.cases,
            cases ? model::fingerprint_of_file(model::cases_name) : model::Fingerprint{});
    // Without utilisations nothing in the envelope depends on design.txt, so a design.txt that is
    // present then does not matter.
    if (envelope.designed) {
        const bool design = ::access(model::design_name, F_OK) == 0;
        require(model::design_name, envelope.design,
                design ? model::fingerprint_of_file(model::design_name) : model::Fingerprint{});
    }
    return envelope;
}

}  // namespace results
