// The cases file reader: panels, load cases, their loads, pressures, temperatures and
// displacements, combinations, their prestress and their factors, each section found by the name of
// its marker and read in order.
#include "reader/cases.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/errors.hpp"
#include "model/files.hpp"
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

// The lines after a section's data, up to the next marker or the end of the file, kept for the
// checker: the reader passes over them, and one shaped like the section's data was meant to be
// read.
void leftover(Scanner& in, SectionLines& lines) {
    std::string text;
    for (;;) {
        if (in.at_marker()) return;
        const long long line = in.line();
        if (!in.take_line(text)) return;
        lines.skipped.push_back(Line{line, text});
    }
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
        const Place at = in.last_place();
        std::string title = title_after(in, Field{words.after.text, k});
        if (title.size() > model::longest_title)
            throw model::DataError(in.where(at) + "the title of " + words.what + " " +
                                   std::to_string(k) + " is " + std::to_string(title.size()) +
                                   " characters long, longer than the " +
                                   std::to_string(model::longest_title) +
                                   " a title may have (the envelope gives it a line of its own): "
                                   "shorten it" +
                                   in.hints());
        read.push_back(Titled{k, std::move(title), at.line});
    }
    table = std::vector<Entry>(static_cast<std::size_t>(size));
    for (Titled& entry : read) {
        Entry& kept = table[static_cast<std::size_t>(entry.number - 1)];
        if (kept.line != 0) lines.repeats.push_back(Repeat{entry.number, 0, kept.line, entry.line});
        kept.title = std::move(entry.title);
        kept.line = entry.line;
    }
    leftover(in, lines);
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
    leftover(in, lines);
}

// A panel as read, with its number.
struct NumberedPanel {
    int number;
    model::Panel panel;
};

const char* const kCornerFields[] = {"the first node of panel", "the second node of panel",
                                     "the third node of panel", "the fourth node of panel"};
const char kPanelFields[] =
    "a panel line gives the panel's number and four nodes, the fourth 0 for a triangle";

// Whether the line the scanner stands on holds more than blanks from here on. A line of
// blanks longer than the look ahead counts as holding more: its number is then read as any.
bool more_on_line(Scanner& in) {
    constexpr std::size_t look = 256;
    const std::string_view rest = in.ahead(look);
    for (const char c : rest) {
        if (c == '\n') return false;
        if (c != ' ' && c != '\t' && c != '\r') return true;
    }
    return rest.size() == look;
}

// Panels by number from 1, sized and filled as titled() does; a panel no line names keeps the
// nodes 0 and line 0. Each node is checked at its place: the fourth may be 0 (a triangle), and
// a node named twice around one panel is refused where it is named again, so that every panel
// has three distinct corners at least. A panel's nodes are all on its line: a corner left out
// is told there, and not taken from the line of the next panel, which would shift every panel
// after it.
void panels(Scanner& in, Cases& cases, const Model& model, SectionLines& lines, long long marker) {
    const int size = section_count(in, lines, marker, Field{"the panel count"},
                                   Field{"panels section"}, "a panel line");
    std::vector<NumberedPanel> read;
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(Field{"a panel number"}, "panel", size);
        model::Panel panel{{0, 0, 0, 0}, in.last_place().line};
        for (int corner = 1; corner <= 4; ++corner) {
            const Field field{kCornerFields[corner - 1], k};
            if (!more_on_line(in))
                throw model::DataError(in.where(in.last_place()) + "the line ends before " +
                                       field.text + " " + std::to_string(k) + ": " + kPanelFields +
                                       in.hints());
            const int node = in.integer(field);
            const int lowest = corner == 4 ? 0 : 1;
            if (node < lowest || node > model.node_count)
                in.outside(in.last_place(), "node", node, lowest, model.node_count);
            for (int earlier = 1; earlier < corner; ++earlier)
                if (node != 0 && panel.nodes(earlier) == node)
                    throw model::DataError(in.where(in.last_place()) + "panel " +
                                           std::to_string(k) + " names node " +
                                           std::to_string(node) +
                                           " twice: a panel runs around three or four different "
                                           "nodes (a fourth of 0 makes a triangle)" +
                                           in.hints());
            panel.nodes(corner) = node;
        }
        in.skip_line(Field{kCornerFields[3], k});
        read.push_back(NumberedPanel{k, panel});
    }
    cases.panels =
        std::vector<model::Panel>(static_cast<std::size_t>(size), model::Panel{{0, 0, 0, 0}, 0});
    for (const NumberedPanel& entry : read) {
        model::Panel& kept = cases.panels[static_cast<std::size_t>(entry.number - 1)];
        if (kept.line != 0)
            lines.repeats.push_back(Repeat{entry.number, 0, kept.line, entry.panel.line});
        kept = entry.panel;
    }
    leftover(in, lines);
}

// The panel of a pressure, 0 for every panel: a panel the file has, named by a line of its own.
int pressed_panel(Scanner& in, const Cases& cases, int load_case) {
    const int panel = in.integer(Field{"the panel of a pressure of case", load_case});
    const Place place = in.last_place();
    if (cases.panels.empty())
        throw model::DataError(in.where(place) + "a pressure of case " + std::to_string(load_case) +
                               " on panel " + std::to_string(panel) +
                               ", but the file has no panels: give them in a :Panels section "
                               "before :Load cases" +
                               in.hints());
    if (panel < 0 || panel > entries(cases.panels))
        in.outside(place, "panel", panel, 0, entries(cases.panels));
    if (panel > 0 && cases.panels[static_cast<std::size_t>(panel - 1)].line == 0)
        throw model::DataError(in.where(place) + "a pressure of case " + std::to_string(load_case) +
                               " on panel " + std::to_string(panel) +
                               ", which no line of the panels section names" + in.hints());
    return panel;
}

void case_pressures(Scanner& in, Cases& cases, SectionLines& lines, long long marker) {
    const int size = section_count(in, lines, marker, Field{"the case pressure count"},
                                   Field{"case pressures section"}, "a case pressure line");
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(Field{"a load case number"}, "load case", entries(cases.load_cases));
        const long long at = in.last_place().line;
        const int panel = pressed_panel(in, cases, k);
        const int kind = in.integer(Field{"the kind of a pressure of case", k});
        if (kind < 1 || kind > 3) in.outside(in.last_place(), "kind", kind, 1, 3);
        const double pressure = in.real(Field{"the value of a pressure of case", k});
        in.skip_line(Field{"the value of a pressure of case", k});
        cases.pressures.push_back(
            model::CasePressure{k, panel, static_cast<model::PressureKind>(kind), pressure, at});
    }
    leftover(in, lines);
}

void case_temperatures(Scanner& in, Cases& cases, const Model& model, SectionLines& lines,
                       long long marker) {
    const int size = section_count(in, lines, marker, Field{"the case temperature count"},
                                   Field{"case temperatures section"}, "a case temperature line");
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(Field{"a load case number"}, "load case", entries(cases.load_cases));
        const long long at = in.last_place().line;
        const int material = in.integer(Field{"the material of a temperature of case", k});
        if (material < 1 || material > model.materials.length())
            in.outside(in.last_place(), "material", material, 1, model.materials.length());
        const double expansion = in.real(Field{"the expansion of a temperature of case", k});
        const double change = in.real(Field{"the change of a temperature of case", k});
        in.skip_line(Field{"the change of a temperature of case", k});
        cases.temperatures.push_back(model::CaseTemperature{k, material, expansion, change, at});
    }
    leftover(in, lines);
}

// A displacement moves a support: its direction must be a supported one, as the model was read.
void case_displacements(Scanner& in, Cases& cases, const Model& model, SectionLines& lines,
                        long long marker) {
    const int size = section_count(in, lines, marker, Field{"the case displacement count"},
                                   Field{"case displacements section"}, "a case displacement line");
    for (int line = 1; line <= size; ++line) {
        const int k = in.index(Field{"a load case number"}, "load case", entries(cases.load_cases));
        const long long at = in.last_place().line;
        const int node = in.integer(Field{"the node of a displacement of case", k});
        if (node < 1 || node > model.node_count)
            in.outside(in.last_place(), "node", node, 1, model.node_count);
        const int direction = in.integer(Field{"the direction of a displacement of case", k});
        if (direction < 1 || direction > 3)
            in.outside(in.last_place(), "direction", direction, 1, 3);
        if (!model.supported(node, direction))
            throw model::DataError(in.where(in.last_place()) + "a displacement of case " +
                                   std::to_string(k) + " on node " + std::to_string(node) +
                                   " in direction " + std::to_string(direction) +
                                   ", which input.txt does not support: a case displacement moves "
                                   "a supported direction (give it in input.txt's supports)" +
                                   in.hints());
        const double displacement = in.real(Field{"the displacement of case", k});
        in.skip_line(Field{"the displacement of case", k});
        cases.displacements.push_back(
            model::CaseDisplacement{k, node, direction, displacement, at});
    }
    leftover(in, lines);
}

void factors(Scanner& in, Cases& cases, SectionLines& lines, long long marker) {
    const int size =
        section_count(in, lines, marker, Field{"the combination factor count"},
                      Field{"combination factors section"}, "a combination factor line");
    for (int line = 1; line <= size; ++line) {
        const int c =
            in.index(Field{"a combination number"}, "combination", entries(cases.combinations));
        const long long at = in.last_place().line;
        // Load case 0 is what is permanent: input.txt's loads and the self-weight.
        const int k = in.integer(Field{"a load case of combination", c});
        if (k < 0 || k > entries(cases.load_cases))
            in.outside(in.last_place(), "load case", k, 0, entries(cases.load_cases));
        const double factor = in.real(Field{"the factor of combination", c});
        in.skip_line(Field{"the factor of combination", c});
        cases.factors.push_back(model::CombinationFactor{c, k, factor, at});
    }
    leftover(in, lines);
    // What follows the factors is passed over unread: a prestress section there would be lost.
    if (in.at_marker() && names(in.peek_line(80).substr(1), "Combination prestress"))
        throw model::DataError(in.where(Place{in.line(), 1}) +
                               "the combination prestress section stands after the combination "
                               "factors, where nothing is read: give it before them, after the "
                               "combinations" +
                               in.hints());
}

// A factor scales the pretension of a material (0: of every material) and cannot turn it over.
void prestress(Scanner& in, Cases& cases, const Model& model, SectionLines& lines,
               long long marker) {
    const int size =
        section_count(in, lines, marker, Field{"the combination prestress count"},
                      Field{"combination prestress section"}, "a combination prestress line");
    for (int line = 1; line <= size; ++line) {
        const int c =
            in.index(Field{"a combination number"}, "combination", entries(cases.combinations));
        const long long at = in.last_place().line;
        const int material = in.integer(Field{"the material of the prestress of combination", c});
        if (material < 0 || material > model.materials.length())
            in.outside(in.last_place(), "material", material, 0, model.materials.length());
        const Field field{"the prestress factor of combination", c};
        const double factor = in.real(field);
        if (factor < 0.0)
            throw model::DataError(in.where(in.last_place()) +
                                   "a prestress factor below 0 in combination " +
                                   std::to_string(c) +
                                   ": a factor scales the pretension and cannot turn it over "
                                   "(give 0 or more)" +
                                   in.hints());
        in.skip_line(field);
        cases.prestress.push_back(model::CombinationPrestress{c, material, factor, at});
    }
    leftover(in, lines);
}

}  // namespace

void cases(Cases& cases, const Model& model, std::FILE* file, const std::string& name,
           CasesLines& lines) {
    Scanner in(file, name);
    cases.title = title(in.ahead(Scanner::chunk), name);
    sections(
        in,
        {
            {"Panels", Field{"panels section"}, Presence::optional,
             [&](long long marker) { panels(in, cases, model, lines.panels, marker); }},
            {"Load cases", Field{"load cases section"}, Presence::required,
             [&](long long marker) {
                 titled(in, cases.load_cases, lines.load_cases, marker, kLoadCaseWords);
             }},
            {"Case loads", Field{"case loads section"}, Presence::required,
             [&](long long marker) { case_loads(in, cases, model, lines.loads, marker); }},
            {"Case pressures", Field{"case pressures section"}, Presence::optional,
             [&](long long marker) { case_pressures(in, cases, lines.pressures, marker); }},
            {"Case temperatures", Field{"case temperatures section"}, Presence::optional,
             [&](long long marker) {
                 case_temperatures(in, cases, model, lines.temperatures, marker);
             }},
            {"Case displacements", Field{"case displacements section"}, Presence::optional,
             [&](long long marker) {
                 case_displacements(in, cases, model, lines.displacements, marker);
             }},
            // Without combinations every load case is solved alone.
            {"Combinations", Field{"combinations section"}, Presence::closing,
             [&](long long marker) {
                 titled(in, cases.combinations, lines.combinations, marker, kCombinationWords);
             }},
            {"Combination prestress", Field{"combination prestress section"}, Presence::optional,
             [&](long long marker) { prestress(in, cases, model, lines.prestress, marker); }},
            {"Combination factors", Field{"combination factors section"}, Presence::required,
             [&](long long marker) { factors(in, cases, lines.factors, marker); }},
        });
    cases.source = in.fingerprint();
}

void cases(Cases& cases, const Model& model, std::FILE* file, const std::string& name) {
    CasesLines lines;
    reader::cases(cases, model, file, name, lines);
}

void cases(Cases& cases, const Model& model, CasesLines& lines) {
    const char* name = model::cases_name;
    const File file = open(name);
    reader::cases(cases, model, file.get(), name, lines);
}

void cases(Cases& cases, const Model& model) {
    CasesLines lines;
    reader::cases(cases, model, lines);
}

}  // namespace reader
