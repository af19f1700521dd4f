// envelope.txt written and read back. The reader takes the file apart as strictly as the writer
// puts it together: a line out of place is refused at its line, so that a file of another net,
// or no envelope at all, never passes for the envelope of this one.
#include "drawing/envelope_file.hpp"

#include <unistd.h>

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/report_reader.hpp"
#include "drawing/text_lines.hpp"
#include "model/cases.hpp"
#include "model/errors.hpp"
#include "reader/open.hpp"

namespace drawing {

namespace {

using model::DataError;
using results::TextFile;

// The writer puts out these three lines and read_notes compares whole lines with them, so a change
// of wording makes envelopes already written unreadable.
constexpr std::string_view kNotOptimal =
    "The envelope includes combinations that did not end Optimal:";
constexpr std::string_view kUnknown = "The envelope includes combinations whose status is unknown:";
constexpr std::string_view kWithout =
    "The envelope includes combinations run without --tension-only:";

// The titles of the tables are matched character for character on reading, and their lengths set
// the lengths of the rules around them.
constexpr std::string_view kCombinations =
    "Combination       Status  Iterations  Tension Only  Title";
constexpr std::string_view kElements =
    "Element  Largest Axial Load  Combination Smallest Axial Load  Combination";
// Appended to kElements only for a tension-only envelope, whose element rows carry the slack count
// as well.
constexpr std::string_view kSlack = "        Slack  First Slack";
constexpr std::string_view kNodes =
    " Node       Largest Displ  Combination     Largest Displ Z  Combination    Smallest Displ Z"
    "  Combination";
constexpr std::string_view kSupports =
    " Node  Direction    Largest Reaction  Combination   Smallest Reaction  Combination";

// The columns of a line of the combinations: number, status, iterations and --tension-only,
// each right-aligned in its width; the title after two blanks.
constexpr int kNumberWidth = 11;
constexpr int kStatusWidth = 13;
constexpr int kIterationsWidth = 12;
constexpr int kTensionWidth = 14;
// 11 + 13 + 12 + 14 = 50 characters come before the title. Reading cuts the line at these widths,
// so they must stay those that combinations writes with.
constexpr std::size_t kTitleColumn = kNumberWidth + kStatusWidth + kIterationsWidth + kTensionWidth;

// A title is the rest of a line of cases.txt; no envelope has a line longer than this.
constexpr std::size_t kLongest = 1 << 16;
// The 2 is for the blanks between the last column and the title.
static_assert(kTitleColumn + 2 + model::longest_title <= kLongest,
              "a line of the combinations holds the longest title");

// read_combinations compares the status column with these same three words, so the two must change
// together.
const char* ended_word(Ended ended) {
    switch (ended) {
        case Ended::optimal:
            return "Optimal";
        case Ended::not_optimal:
            return "NOT Optimal";
        case Ended::unknown:
            break;
    }
    return "unknown";
}

// A run of unknown status has no known setting either. The reader holds to the pairing: "unknown"
// in one column without the other is refused.
const char* tension_word(const Combined& c) {
    if (c.ended == Ended::unknown) return "unknown";
    return c.tension_only ? "yes" : "no";
}

// Gives "1 node" but "3 nodes", and "0 nodes" for none. The plural is a plain s, so one must be a
// noun that takes it.
std::string counted(int count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// Shared with read_envelope, which builds the line again from the count it read and wants it
// identical.
std::string title_line(int count) { return "Envelope of " + counted(count, "combination"); }

// A nonzero dof marks a fixed direction. The result is the number of rows the reader takes from
// the table of supports, where it walks the same nodes and directions.
int fixed_directions(const model::Model& model) {
    int count = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) count += model.dof(i, k) != 0;
    return count;
}

// ---- Writing -----------------------------------------------------------------------------

// words right-aligned in width columns.
void right(TextFile& file, std::string_view words, int width) {
    // words must fit in width, as the fill would otherwise be given a negative count. The longest
    // status, "NOT Optimal", takes 11 of its 13 columns.
    file.fill(' ', width - static_cast<int>(words.size()));
    file.text(words);
}

void rule(TextFile& file, std::size_t length) {
    file.fill('-', static_cast<int>(length));
    file.end();
}

// Rule, title, rule and an empty line, the four lines expect_heading takes in this order.
void heading(TextFile& file, std::string_view title) {
    rule(file, title.size());
    file.text(title);
    file.end();
    rule(file, title.size());
    file.end();
}

// The parts add up to 2 + 44 + 2 + 15 + 2 = 65 characters, the length of the rules above and below
// the summary.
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
    // The blanks keep the value apart from the word before it, since the reader splits these rows
    // at blanks and not at columns.
    file.fill(' ', 5);
    file.real(g.value);
    file.integer(g.combination, 13);
}

// Reading takes only the number from this line; the title is there for the person who opens the
// file and is read from the table of the combinations instead.
void entry(TextFile& file, const Combined& c) {
    file.integer(c.number, 7);
    if (!c.title.empty()) {
        file.text("  ");
        file.text(c.title);
    }
    file.end();
}

// The combinations the engineer must know of before trusting the envelope.
void notes(TextFile& file, const Envelope& envelope) {
    // Set once a list has been written. The empty line at the end follows only then, so without
    // notes the rule of the summary comes directly after the empty line under the title.
    bool any = false;
    const auto list = [&](std::string_view heading_words, auto&& listed, bool reasons) {
        // The words of the heading wait for the first combination that listed accepts, so a list
        // without entries leaves no line behind.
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
                // Nine blanks put the reason under the title, past the 7 columns of the number and
                // 2 blanks. read_notes cuts off exactly as many.
                file.fill(' ', 9);
                file.text(c.unknown);
                file.end();
            }
        }
        any = any || !first;
    };
    list(
        kNotOptimal, [](const Combined& c) { return c.ended == Ended::not_optimal; }, false);
    list(
        kUnknown, [](const Combined& c) { return c.ended == Ended::unknown; }, true);
    // In an envelope that is not tension-only, running without the option is nothing to point out.
    // Runs of unknown status are left out because the list before has them already.
    if (envelope.tension_only)
        list(
            kWithout,
            [](const Combined& c) { return c.ended != Ended::unknown && !c.tension_only; }, false);
    if (any) file.end();
}

void summary(TextFile& file, const model::Model& model, const Envelope& envelope) {
    // Counted from the combinations themselves, so they agree with the table that follows;
    // read_envelope compares the two and refuses a file where they differ.
    int not_optimal = 0;
    int unknown = 0;
    for (const Combined& c : envelope.combinations) {
        not_optimal += c.ended == Ended::not_optimal;
        unknown += c.ended == Ended::unknown;
    }
    rule(file, 65);
    summary_line(file, "Combinations", std::to_string(envelope.combinations.size()));
    summary_line(file, "Not Optimal", std::to_string(not_optimal));
    summary_line(file, "Status Unknown", std::to_string(unknown));
    summary_line(file, "Nodes", std::to_string(model.node_count));
    summary_line(file, "Elements", std::to_string(model.element_count));
    summary_line(file, "Support Directions", std::to_string(envelope.supports.size()));
    summary_line(file, "Tension Only", envelope.tension_only ? "yes" : "no");
    rule(file, 65);
    // Two empty lines close the summary, as they close each table up to the nodes, and the reader
    // asks for both.
    file.end();
    file.end();
}

void combinations(TextFile& file, const Envelope& envelope) {
    heading(file, kCombinations);
    for (const Combined& c : envelope.combinations) {
        file.integer(c.number, kNumberWidth);
        right(file, ended_word(c.ended), kStatusWidth);
        file.integer(c.minor_iterations, kIterationsWidth);
        right(file, tension_word(c), kTensionWidth);
        // Without a title nothing is written after the last column, not even the two blanks. A
        // line of exactly kTitleColumn characters is how the reader knows an untitled combination.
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
    heading(file, envelope.tension_only ? std::string(kElements) + std::string(kSlack)
                                        : std::string(kElements));
    // Elements go out in order from 1 without gaps, as row expects the next number on every line.
    for (int e = 1; e <= model.element_count; ++e) {
        const ElementEnvelope& element = envelope.elements(e);
        file.integer(e, 7);
        governing(file, element.largest);
        governing(file, element.smallest);
        if (envelope.tension_only) {
            file.integer(element.slack_count, 13);
            // The first slack combination is written only when there is one, so a row has 6 words
            // for an element that is never slack and 7 for one that is.
            if (element.slack_count > 0) file.integer(element.first_slack, 13);
        }
        file.end();
    }
    file.end();
    file.end();
}

void nodes(TextFile& file, const model::Model& model, const Envelope& envelope) {
    heading(file, kNodes);
    // A row is 7 words: the node and three pairs of a value and its combination.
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

// The rows must run by node and then X, Y, Z over the directions the model fixes, since the reader
// works out from the model which row comes next. Unlike the other tables this one writes no empty
// lines at its end; write_envelope adds them.
void supports(TextFile& file, const Envelope& envelope) {
    heading(file, kSupports);
    for (const SupportEnvelope& support : envelope.supports) {
        file.integer(support.node, 5);
        // Takes a single letter out of the literal: direction 1 gives "X", 3 gives "Z". A
        // direction outside 1 to 3 would index wrongly.
        right(file, std::string_view(&"XYZ"[support.direction - 1], 1), 11);
        governing(file, support.largest);
        governing(file, support.smallest);
        file.end();
    }
}

// ---- Reading -----------------------------------------------------------------------------

const char* const kAnotherNet = " (was envelope.txt gathered for another input.txt?)";

void expect_empty(Lines& lines, const std::string& what) {
    const std::string_view line = lines.need("the empty line " + what);
    if (!line.empty())
        throw DataError(lines.where() + "expected the empty line " + what + ", found " +
                        quoted(line));
}

// Takes the four lines that heading writes. The length of both rules follows from the title, so a
// table of elements with the slack columns does not pass for one without them, or the other way
// round.
void expect_heading(Lines& lines, std::string_view title, const std::string& what) {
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
    exactly(title, false);
    exactly(title, true);
    exactly(title, false);
    expect_empty(lines, "under the title of the " + what);
}

// label includes the bar that opens the line, as in "| Nodes". A negative number is refused here,
// so callers can compare and loop on the count as it is.
int count_value(Lines& lines, std::string_view label, const char* what) {
    const std::string_view word = summary_value(lines, label, what);
    int value = 0;
    if (!whole_integer(word, value) || value < 0)
        throw DataError(lines.where() + "expected a count (the " + what + "), found " +
                        quoted(word));
    return value;
}

// The count of the summary line read last against the model's.
void require_count(Lines& lines, int read, int model_count, const char* entries) {
    // The error names the line read last, so the count must be compared before another line is
    // taken. Callers read it within the call itself for that.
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
    std::vector<std::string_view> parts = words(line);
    int number = 0;
    // The number is checked before the count of words, so a missing or extra row is reported as
    // the wrong entry. An empty line means the table ended early, which points to a smaller net
    // and brings the hint with it.
    if (parts.empty() || !whole_integer(parts[0], number) || number != expected)
        throw DataError(lines.where() + "expected " + entry_name + " " + std::to_string(expected) +
                        " with its " + what + ", found " + quoted(line) +
                        (line.empty() ? kAnotherNet : ""));
    // fewest and most count the leading number too, while the message counts the values after it:
    // 6 and 7 are told as "5 or 6 values".
    if (parts.size() < fewest || parts.size() > most)
        throw DataError(lines.where() + "expected " + std::to_string(fewest - 1) +
                        (fewest == most ? "" : " or " + std::to_string(most - 1)) +
                        " values after " + entry_name + " " + std::to_string(expected) +
                        ", found " + quoted(line));
    return parts;
}

double real(Lines& lines, std::string_view word, const std::string& what) {
    double value = 0.0;
    if (!report_real(word, value))
        throw DataError(lines.where() + "expected a real (" + what + "), found " + quoted(word));
    return value;
}

int combination(Lines& lines, std::string_view word, const std::string& what) {
    int value = 0;
    if (!whole_integer(word, value))
        throw DataError(lines.where() + "expected a combination's number (" + what + "), found " +
                        quoted(word));
    return value;
}

// Takes the value at index at and its combination at the next, index 0 being the row's own number.
// The caller must have had row check that both words exist. The braces evaluate from left to
// right, so a bad value is reported before a bad combination.
Governing governing(Lines& lines, const std::vector<std::string_view>& parts, std::size_t at,
                    const std::string& what) {
    return Governing{real(lines, parts[at], what), combination(lines, parts[at + 1], what)};
}

// The table's last line must be followed by two empty lines: more lines would be of a larger
// net than input.txt's.
void table_end(Lines& lines, const std::string& what, int count, const char* entries) {
    // Takes two lines and expects both empty. The table of supports does not use it, because a
    // file may end right after that table.
    for (int i = 0; i < 2; ++i) {
        const std::string_view line = lines.need("the empty lines after the " + what);
        if (!line.empty())
            throw DataError(lines.where() + "the " + what + " go on after the " +
                            counted(count, entries) + " of input.txt, found " + quoted(line) +
                            kAnotherNet);
    }
}

// numbers[i] and words[i] belong together. A number is stored first and its reason with the next
// line, and read_notes does not return in between, so the two have one length when the caller gets
// them.
struct Reasons {
    std::vector<int> numbers;
    std::vector<std::string> words;
};

// The notes before the summary, up to its opening rule: only the reasons of the unknown
// statuses are kept, the rest being told again by the table of the combinations.
Reasons read_notes(Lines& lines) {
    // Starts on the line after the empty one under the title and returns once the opening rule of
    // the summary has been taken, so the next line for the caller is the first count. block
    // remembers which list an entry stands in, and reason_next that the line after an unknown
    // entry is its reason.
    Reasons reasons;
    std::string_view block;
    bool reason_next = false;
    for (;;) {
        const std::string_view line = lines.need("the summary");
        // Where a reason is due, a rule does not end the notes but fails the test for the leading
        // blanks below.
        if (is_rule(line, 65) && !reason_next) return reasons;
        if (reason_next) {
            // An entry without a reason still has its line of nine blanks, which is read as an
            // empty reason.
            if (!line.starts_with("         "))
                throw DataError(lines.where() + "expected why the status of combination " +
                                std::to_string(reasons.numbers.back()) + " is unknown, found " +
                                quoted(line));
            reasons.words.emplace_back(line.substr(9));
            reason_next = false;
        } else if (line == kNotOptimal || line == kUnknown || line == kWithout) {
            // Keeps the constant and not line, so that block does not hang on the storage of a
            // line while later ones are read.
            block = line == kNotOptimal ? kNotOptimal : line == kUnknown ? kUnknown : kWithout;
        } else if (line.empty()) {
            // An empty line ends the notes, so only the rule may follow it; a further list after
            // it is refused.
            const std::string_view next = lines.need("the summary");
            if (!is_rule(next, 65))
                throw DataError(lines.where() +
                                "expected the rule of 65 hyphens that opens the summary, found " +
                                quoted(next));
            return reasons;
        } else {
            const std::vector<std::string_view> parts = words(line);
            int number = 0;
            // An entry needs a list it belongs to, so a number before the first heading is
            // refused. The words after the number are not looked at.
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

// Cuts the lines by column instead of at blanks, because "NOT Optimal" and the titles hold blanks
// themselves. The lines are counted by k, while the number in each is taken as it stands: a job
// may have combinations 2, 5 and 9.
std::vector<Combined> read_combinations(Lines& lines, int count) {
    const std::string what = "combinations";
    expect_heading(lines, kCombinations, what);
    std::vector<Combined> read;
    for (int k = 1; k <= count; ++k) {
        const std::string_view line =
            lines.need("combination " + std::to_string(k) + " of the " + std::to_string(count));
        // substr throws when from lies past the end of the line, so the length must be tested
        // before this is called. Only leading blanks are cut off, as the columns are
        // right-aligned.
        const auto column = [&line](std::size_t from, std::size_t width) {
            const std::string_view part = line.substr(from, width);
            const std::size_t first = part.find_first_not_of(' ');
            return first == std::string_view::npos ? std::string_view() : part.substr(first);
        };
        Combined c;
        // A line too short for the columns leaves the status empty, which is none of the known
        // words, and ends in the error below.
        const std::string_view status =
            line.size() >= kTitleColumn ? column(kNumberWidth, kStatusWidth) : std::string_view();
        const std::string_view tension = line.size() >= kTitleColumn
                                             ? column(kTitleColumn - kTensionWidth, kTensionWidth)
                                             : std::string_view();
        const bool known_status =
            status == "Optimal" || status == "NOT Optimal" || status == "unknown";
        const bool unknown = status == "unknown";
        const bool titled = line.size() > kTitleColumn;
        // The length comes first so that column is not called on a short line. Of the longer
        // lines, 50 characters mean no title; 51 or 52 are refused, as a title needs its two
        // blanks and at least one character.
        if (line.size() < kTitleColumn || !whole_integer(column(0, kNumberWidth), c.number) ||
            !known_status ||
            !whole_integer(column(kNumberWidth + kStatusWidth, kIterationsWidth),
                           c.minor_iterations) ||
            (unknown ? tension != "unknown" : tension != "yes" && tension != "no") ||
            (titled && (line.size() < kTitleColumn + 3 || line.substr(kTitleColumn, 2) != "  ")))
            throw DataError(lines.where() + "expected combination " + std::to_string(k) +
                            " of the " + std::to_string(count) +
                            ": its number, status, iterations, --tension-only and title in "
                            "columns, found " +
                            quoted(line));
        // The last case can only be "NOT Optimal", as other words have been refused above.
        c.ended = status == "Optimal" ? Ended::optimal
                  : unknown           ? Ended::unknown
                                      : Ended::not_optimal;
        // Also false where the column says unknown, so ended must be looked at before this is
        // taken as an answer.
        c.tension_only = tension == "yes";
        if (titled) c.title = line.substr(kTitleColumn + 2);
        read.push_back(c);
    }
    table_end(lines, what, count, "combination");
    return read;
}

}  // namespace

// The sections must come in the order read_envelope takes them, as it never looks back or ahead
// for one. The two empty lines after the supports part the tables from the record of what the
// envelope was gathered for.
void write_envelope(TextFile& file, const model::Model& model, const Envelope& envelope) {
    file.text(title_line(static_cast<int>(envelope.combinations.size())));
    file.end();
    file.end();
    notes(file, envelope);
    summary(file, model, envelope);
    combinations(file, envelope);
    elements(file, model, envelope);
    nodes(file, model, envelope);
    supports(file, envelope);
    file.end();
    file.end();
    const auto line = [&file](const std::string& key, const std::string& value) {
        file.text(key + " = " + value);
        file.end();
    };
    // The reader asks for these three keys in this order, each as the key, " = " and the value.
    line("Program", envelope.program);
    line("input.txt", model::text(envelope.input));
    line("cases.txt", model::text(envelope.cases));
}

void write_envelope(const model::Model& model, const Envelope& envelope) {
    TextFile file(envelope_name);
    write_envelope(file, model, envelope);
    file.close();
}

// Reads from the title to the record in one pass and throws a DataError where a line does not fit.
// The model says how many rows each table has and which directions are supports, so the counts of
// the summary are held against it before a table is read. recorded is set only when the whole
// record has been read.
Envelope read_envelope(std::FILE* file, const std::string& name, const model::Model& model) {
    Lines lines(file, name, kLongest, "a cablenet envelope", std::numeric_limits<long long>::max(),
                "");
    Envelope envelope;

    const std::string_view title = lines.need("the title line");
    const std::vector<std::string_view> title_words = words(title);
    int count = 0;
    // The number of words is tested first so that title_words[2] exists. Comparing with title_line
    // at the end catches what the other tests let through, such as doubled blanks or "Envelope of
    // 1 combinations".
    if (title_words.size() != 4 || !title.starts_with("Envelope of ") ||
        !whole_integer(title_words[2], count) || count < 1 || title != title_line(count))
        throw DataError(lines.where() +
                        "expected the title line \"Envelope of N combinations\" that opens a "
                        "cablenet envelope, found " +
                        quoted(title));
    expect_empty(lines, "after the title");
    const Reasons reasons = read_notes(lines);

    if (count_value(lines, "| Combinations", "number of combinations") != count)
        throw DataError(lines.where() + "expected " + std::to_string(count) +
                        " combinations, as the title line has");
    const int not_optimal = count_value(lines, "| Not Optimal", "number not Optimal");
    // Whether this count is right shows only after the table of the combinations, when the reader
    // is far past it, so its line is kept for that error.
    const long long not_optimal_line = lines.number();
    const int unknown = count_value(lines, "| Status Unknown", "number of unknown status");
    // Checked ahead of the tables, so that an envelope of another net is told as such here and not
    // as a stray row further down.
    require_count(lines, count_value(lines, "| Nodes", "number of nodes"), model.node_count,
                  "node");
    require_count(lines, count_value(lines, "| Elements", "number of elements"),
                  model.element_count, "element");
    const int directions = fixed_directions(model);
    require_count(lines, count_value(lines, "| Support Directions", "number of support directions"),
                  directions, "support direction");
    const std::string_view tension = summary_value(lines, "| Tension Only", "--tension-only");
    if (tension != "yes" && tension != "no")
        throw DataError(lines.where() + "expected yes or no (--tension-only), found " +
                        quoted(tension));
    // Needed before the table of the elements, whose title and number of columns depend on it.
    envelope.tension_only = tension == "yes";
    if (!is_rule(lines.need("the rule that closes the summary"), 65))
        throw DataError(lines.where() + "expected the rule of 65 hyphens that closes the summary");
    expect_empty(lines, "after the summary");
    expect_empty(lines, "after the summary");

    envelope.combinations = read_combinations(lines, count);
    // Compares three accounts of the same combinations: the summary, the table and the notes. The
    // notes list the unknown ones in the order of the table, so one walk along both is enough.
    int read_not_optimal = 0;
    std::size_t next_reason = 0;
    bool listed = true;  // the unknown statuses in the order of the notes
    for (Combined& c : envelope.combinations) {
        read_not_optimal += c.ended == Ended::not_optimal;
        if (c.ended != Ended::unknown) continue;
        if (next_reason < reasons.numbers.size() && reasons.numbers[next_reason] == c.number) {
            c.unknown = reasons.words[next_reason];
        } else {
            listed = false;
        }
        // Advances for each unknown combination, with or without a matching note, and so ends as
        // their number in the table. If the table has 2 and 5 unknown and the notes only 2, it
        // ends at 2 against one note, and listed is false.
        ++next_reason;
    }
    // Each test catches something of its own: listed a note for a different combination, the two
    // counts a summary at odds with the table, and the last one notes left over.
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
    envelope.elements = NLP::Array<ElementEnvelope>(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        // Number, two values with their combinations and, if tension-only, the slack count make 6
        // words; the first slack combination is the seventh.
        const std::vector<std::string_view> parts =
            row(lines, "element", e, loads, envelope.tension_only ? 6 : 5,
                envelope.tension_only ? 7 : 5);
        ElementEnvelope& element = envelope.elements(e);
        element.largest = governing(lines, parts, 1, "the largest axial load");
        element.smallest = governing(lines, parts, 3, "the smallest axial load");
        if (envelope.tension_only) {
            // The seventh word must be there exactly when the count is above 0: "0 4" is refused,
            // and so is a count of 2 with nothing after it.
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

    const std::string displacements = "displacements";
    expect_heading(lines, kNodes, displacements);
    envelope.nodes = NLP::Array<NodeEnvelope>(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        const std::vector<std::string_view> parts = row(lines, "node", i, displacements, 7, 7);
        NodeEnvelope& node = envelope.nodes(i);
        node.displacement = governing(lines, parts, 1, "the largest displacement");
        node.largest_z = governing(lines, parts, 3, "the largest Z displacement");
        node.smallest_z = governing(lines, parts, 5, "the smallest Z displacement");
    }
    table_end(lines, displacements, model.node_count, "node");

    const std::string reactions = "support reactions";
    expect_heading(lines, kSupports, reactions);
    // The same order as fixed_directions counts in and the writer is given, so the model alone
    // tells which node and direction the next row must have.
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            if (model.dof(i, k) == 0) continue;
            const std::vector<std::string_view> parts = row(lines, "node", i, reactions, 6, 6);
            const std::string_view along(&"XYZ"[k - 1], 1);
            // The node has passed in row already; this catches a net with the same number of fixed
            // directions at that node but along other axes.
            if (parts[1] != along)
                throw DataError(lines.where() + "expected the reactions of node " +
                                std::to_string(i) + " along " + std::string(along) +
                                ", the next direction input.txt fixes, found " + quoted(parts[1]) +
                                kAnotherNet);
            envelope.supports.push_back(
                SupportEnvelope{i, k, governing(lines, parts, 2, "the largest reaction"),
                                governing(lines, parts, 4, "the smallest reaction")});
        }
    std::string_view line;
    // A file that ends right after the supports is accepted as an envelope without a record:
    // recorded stays unset and the caller decides what that means.
    if (!lines.next(line)) return envelope;
    // The model's directions are used up here, so a line that is not empty would be a further
    // support.
    if (!line.empty())
        throw DataError(lines.where() + "the support reactions go on after the " +
                        counted(directions, "support direction") + " of input.txt, found " +
                        quoted(line) + kAnotherNet);
    expect_empty(lines, "before the record");
    const auto value = [&lines](const std::string& key) {
        const std::string_view found = lines.need("the line \"" + key + " = \"");
        if (!found.starts_with(key + " = "))
            throw DataError(lines.where() + "expected the line \"" + key + " = \", found " +
                            quoted(found));
        // The 3 is the length of " = ".
        return found.substr(key.size() + 3);
    };
    envelope.program = value("Program");
    // The pointers lead into envelope, so each fingerprint read lands in its field directly. The
    // value is asked for inside the loop, which keeps the lines in the order they were written.
    for (const auto& [key, fingerprint] :
         {std::pair<std::string, model::Fingerprint*>{"input.txt", &envelope.input},
          {"cases.txt", &envelope.cases}})
        if (!model::read_fingerprint(value(key), *fingerprint))
            throw DataError(lines.where() + "expected the fingerprint of " + key +
                            " (\"xxh3-128:\" and 32 hexadecimal digits, or \"none\")");
    if (lines.next(line))
        throw DataError(lines.where() +
                        "expected the end of the envelope after its record, found " + quoted(line));
    // Set last, after the end of the file has been confirmed, so that a partly read record is
    // never marked as one.
    envelope.recorded = true;
    return envelope;
}

// Reads envelope.txt from the working folder and, beyond its form, requires that it was gathered
// for the input.txt and cases.txt of now. The counts alone would not show a changed load or
// stiffness, as the net keeps its size; the fingerprints do.
Envelope read_envelope(const model::Model& model) {
    const reader::File file = reader::open(envelope_name);
    Envelope envelope = read_envelope(file.get(), envelope_name, model);
    const std::string again =
        "gather the combinations again (cablenet --envelope, or cablenet --cases)";
    // Must come before the comparisons: without a record the fingerprints were never read, and the
    // error would wrongly speak of changed inputs.
    if (!envelope.recorded)
        throw DataError(std::string(envelope_name) +
                        " holds no record of what it was gathered for (an envelope of an older "
                        "cablenet): nothing tells that it is of this input.txt and cases.txt; " +
                        again);
    const auto require = [&](const char* beside, const model::Fingerprint& recorded,
                             const model::Fingerprint& found) {
        if (recorded == found) return;
        throw DataError(std::string(envelope_name) + ": " + beside +
                        " is not the one the envelope was gathered for (the envelope's " +
                        model::text(recorded) + ", the file's " + model::text(found) +
                        "): the combinations are of other inputs; " + again);
    };
    // Compares with the fingerprint the model carries, so input.txt is not opened again here.
    require("input.txt", envelope.input, model.source);
    const bool cases = ::access("cases.txt", F_OK) == 0;
    // Where there is no cases.txt, a default Fingerprint takes its place, so the missing file is
    // not opened and the comparison still takes place.
    require("cases.txt", envelope.cases,
            cases ? model::fingerprint_of_file("cases.txt") : model::Fingerprint{});
    return envelope;
}

}  // namespace drawing
