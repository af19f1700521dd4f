// The cases file reader: load cases, their loads, combinations and their factors, each section
// found by the name of its marker and read in order.
#include "reader/cases.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/errors.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "reader/scanner.hpp"
#include "reader/sections.hpp"

namespace reader {

using model::Cases;
using model::Model;

namespace {

// Reads a section's count, then its header line where the count is above 0 (an empty section
// has none, as the states, supports and loads of the model file). Returns the count, a negative
// one as 0. Every marker names its section, so a marker is never a header: the lines the count
// announces are missing.
int section_count(Scanner& in, SectionLines& lines, long long marker, Field count, Field section,
                  const char* data_lines) {
    const int size = in.integer(count);
    lines.marker = marker;
    lines.count = in.last_place().line;
    lines.size = size;
    in.skip_line(count);
    if (size <= 0) return 0;
    lines.header = in.line();
    if (in.at_marker())
        throw model::DataError(in.where(Place{in.line(), 1}) + "expected the header line of the " +
                               section.text + " (the count " + std::to_string(size) +
                               " announces one), found the marker \"" + in.peek_line(40) +
                               "\": is the count too large?" + in.hints());
    in.skip_header(section, data_lines);
    return size;
}

// The words of a section of numbered titles, for messages.
struct TitledWords {
    Field section;      // "load cases section"
    Field count;        // "the load case count"
    const char* lines;  // "a load case line"
    Field number;       // "a load case number"
    const char* what;   // "load case"
    Field after;        // "the number of load case"
};

const TitledWords kLoadCaseWords{Field{"load cases section"},
                                 Field{"the load case count"},
                                 "a load case line",
                                 Field{"a load case number"},
                                 "load case",
                                 Field{"the number of load case"}};

const TitledWords kCombinationWords{Field{"combinations section"},
                                    Field{"the combination count"},
                                    "a combination line",
                                    Field{"a combination number"},
                                    "combination",
                                    Field{"the number of combination"}};

// A numbered title as read.
struct Titled {
    int number;
    std::string title;
    long long line;
};

// The rest of the line after a number, outer blanks and tabs trimmed.
std::string title_after(Scanner& in, Field number) {
    const std::string rest = in.rest_of_line(number);
    const std::size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

// Load cases or combinations (Entry: model::LoadCase or model::Combination), by number from 1;
// a later line for a number replaces the earlier one. The table is sized once every line its
// count announces is there: a count far beyond them is the file's error, told where they run
// out, and not the memory's.
template <class Entry>
void titled(Scanner& in, std::vector<Entry>& table, SectionLines& lines, long long marker,
            const TitledWords& words) {
    const int size = section_count(in, lines, marker, words.count, words.section, words.lines);
    std::vector<Titled> read;
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(words.number, words.what, size);
        const long long at = in.last_place().line;
        read.push_back(Titled{k, title_after(in, Field{words.after.text, k}), at});
    }
    table = std::vector<Entry>(static_cast<std::size_t>(size));
    for (Titled& entry : read) {
        Entry& kept = table[static_cast<std::size_t>(entry.number - 1)];
        if (kept.line != 0) lines.repeats.push_back(Repeat{entry.number, 0, kept.line, entry.line});
        kept.title = std::move(entry.title);
        kept.line = entry.line;
    }
}

int entries(const auto& table) { return static_cast<int>(table.size()); }

// Each number is checked as soon as it is read, at its place.
void case_loads(Scanner& in, Cases& cases, const Model& model, SectionLines& lines,
                long long marker) {
    const int size = section_count(in, lines, marker, Field{"the case load count"},
                                   Field{"case loads section"}, "a case load line");
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(Field{"a load case number"}, "load case", entries(cases.load_cases));
        const long long at = in.last_place().line;
        const int node = in.integer(Field{"the node of a load of case", k});
        if (node < 1 || node > model.node_count)
            in.outside(in.last_place(), "node", node, 1, model.node_count);
        const int direction = in.integer(Field{"the direction of a load of case", k});
        if (direction < 1 || direction > 3)
            in.outside(in.last_place(), "direction", direction, 1, 3);
        const double force = in.real(Field{"the force of a load of case", k});
        in.skip_line(Field{"the force of a load of case", k});
        cases.loads.push_back(model::CaseLoad{k, node, direction, force, at});
    }
}

void factors(Scanner& in, Cases& cases, SectionLines& lines, long long marker) {
    const int size =
        section_count(in, lines, marker, Field{"the combination factor count"},
                      Field{"combination factors section"}, "a combination factor line");
    for (int line = 1; line <= size; ++line) {
        const int c =
            in.index(Field{"a combination number"}, "combination", entries(cases.combinations));
        const long long at = in.last_place().line;
        const int k = in.integer(Field{"a load case of combination", c});
        if (k < 1 || k > entries(cases.load_cases))
            in.outside(in.last_place(), "load case", k, 1, entries(cases.load_cases));
        const double factor = in.real(Field{"the factor of combination", c});
        in.skip_line(Field{"the factor of combination", c});
        cases.factors.push_back(model::CombinationFactor{c, k, factor, at});
    }
}

}  // namespace

void cases(Cases& cases, const Model& model, std::FILE* file, const std::string& name,
           CasesLines& lines) {
    Scanner in(file, name);
    cases.title = title(in.ahead(Scanner::chunk));
    sections(in,
             {
                 {"Load cases", Field{"load cases section"}, Presence::required,
                  [&](long long marker) {
                      titled(in, cases.load_cases, lines.load_cases, marker, kLoadCaseWords);
                  }},
                 {"Case loads", Field{"case loads section"}, Presence::required,
                  [&](long long marker) { case_loads(in, cases, model, lines.loads, marker); }},
                 // Without combinations every load case is solved alone.
                 {"Combinations", Field{"combinations section"}, Presence::closing,
                  [&](long long marker) {
                      titled(in, cases.combinations, lines.combinations, marker, kCombinationWords);
                  }},
                 {"Combination factors", Field{"combination factors section"}, Presence::required,
                  [&](long long marker) { factors(in, cases, lines.factors, marker); }},
             });
}

void cases(Cases& cases, const Model& model, std::FILE* file, const std::string& name) {
    CasesLines lines;
    reader::cases(cases, model, file, name, lines);
}

void cases(Cases& cases, const Model& model, CasesLines& lines) {
    const char* name = "cases.txt";
    const File file = open(name);
    reader::cases(cases, model, file.get(), name, lines);
}

void cases(Cases& cases, const Model& model) {
    CasesLines lines;
    reader::cases(cases, model, lines);
}

}  // namespace reader
