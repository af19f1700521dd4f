// Reading pressures.txt back over the lines of the file (results/text_lines.hpp). Every fault is
// told at its line and column, so that a file cut short or of another net is never drawn as the
// pressures of this one.
#include "results/pressures_reader.hpp"

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "results/text_lines.hpp"

namespace results {

namespace {

using model::DataError;

constexpr std::string_view kPanelsTitle = "Panel pressures";
constexpr std::string_view kLoadsTitle = "Nodal loads of the pressures";

// The title is the rest of a line of cases.txt; no line of the file is longer than this.
constexpr std::size_t kLongest = 1 << 16;

// The words of a panel's line and of a node's line, as messages name them.
constexpr const char* kPanelFields[] = {
    "the panel number", "the kind", "node 1",   "node 2",  "node 3",  "node 4", "the pressure",
    "centre X",         "centre Y", "centre Z", "force X", "force Y", "force Z"};
constexpr const char* kLoadFields[] = {"the node", "load X", "load Y", "load Z"};

// The lines of the file, with the place of a word of the line last read.
class Reading {
  public:
    Reading(std::FILE* file, const std::string& name)
        : lines_(file, name, kLongest, "a file of panel pressures",
                 std::numeric_limits<long long>::max(), ""),
          name_(name) {}

    // The next line; the file ending first is a model::EndError at the line that is missing.
    std::string_view line(const std::string& what) {
        if (!lines_.next(line_))
            throw model::EndError(place(lines_.number() + 1, 1) + "the file ends before " + what);
        return line_;
    }
    // Whether there is another line, read into line.
    bool next(std::string_view& line) {
        const bool read = lines_.next(line_);
        line = line_;
        return read;
    }
    // "NAME:LINE:COLUMN: " of a word of the line last read, and of the place after its end.
    std::string at(std::string_view word) const {
        return place(lines_.number(), static_cast<long long>(word.data() - line_.data()) + 1);
    }
    std::string at_end() const {
        return place(lines_.number(), static_cast<long long>(line_.size()) + 1);
    }

  private:
    std::string place(long long line, long long column) const {
        return name_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
    }

    Lines lines_;
    std::string name_;
    std::string_view line_;
};

// A line of nothing but blanks.
void empty_line(Reading& reading, const std::string& what) {
    const std::string_view line = reading.line(what);
    const std::vector<std::string_view> parts = words(line);
    if (!parts.empty())
        throw DataError(reading.at(parts[0]) + "expected " + what + ", found " + quoted(line));
}

// A line of the title alone, blanks around it allowed.
void title_line(Reading& reading, std::string_view title) {
    const std::string what = "the line \"" + std::string(title) + "\"";
    const std::string_view line = reading.line(what);
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    if (first == std::string_view::npos || line.substr(first, last + 1 - first) != title)
        throw DataError(
            (first == std::string_view::npos ? reading.at_end() : reading.at(line.substr(first))) +
            "expected " + what + ", found " + quoted(line));
}

int count_line(Reading& reading, const std::string& what) {
    const std::string expected = "the count of " + what;
    const std::vector<std::string_view> parts = words(reading.line(expected));
    int count = 0;
    if (parts.empty())
        throw DataError(reading.at_end() + "expected " + expected + ", found an empty line");
    if (!whole_integer(parts[0], count) || count < 0)
        throw DataError(reading.at(parts[0]) + "expected " + expected +
                        " (an integer, 0 or more), found " + quoted(parts[0]));
    if (parts.size() > 1)
        throw DataError(reading.at(parts[1]) + "expected nothing after " + expected + ", found " +
                        quoted(parts[1]));
    return count;
}

// The words of a table line, as many as names: a line short of one is told at its end, naming
// the first word missing; a word too many at that word.
template <std::size_t N>
std::vector<std::string_view> fields(Reading& reading, std::string_view line,
                                     const char* const (&names)[N], const std::string& entry) {
    std::vector<std::string_view> parts = words(line);
    if (parts.empty())
        throw DataError(reading.at_end() + "expected " + entry + ", found an empty line");
    if (parts.size() < N)
        throw DataError(reading.at_end() + "expected " + names[parts.size()] + " (" + entry +
                        "), found the end of the line");
    if (parts.size() > N)
        throw DataError(reading.at(parts[N]) + "expected the end of the line after " +
                        names[N - 1] + " (" + entry + "), found " + quoted(parts[N]));
    return parts;
}

int integer(const Reading& reading, std::string_view word, const std::string& expected) {
    int value = 0;
    if (!whole_integer(word, value))
        throw DataError(reading.at(word) + "expected " + expected + ", found " + quoted(word));
    return value;
}

double real(const Reading& reading, std::string_view word, const std::string& what) {
    double value = 0.0;
    if (!report_real(word, value))
        throw DataError(reading.at(word) + "expected a real (" + what + "), found " + quoted(word));
    return value;
}

// A node of the model, or 0 where zero_allowed.
int node(const Reading& reading, std::string_view word, const std::string& what, int node_count,
         bool zero_allowed) {
    const std::string expected = what + " within 1.." + std::to_string(node_count) +
                                 " (the nodes of input.txt)" +
                                 (zero_allowed ? ", or 0 for a triangle" : "");
    const int value = integer(reading, word, expected);
    if ((value < 1 || value > node_count) && !(zero_allowed && value == 0))
        throw DataError(reading.at(word) + "expected " + expected + ", found " + quoted(word) +
                        " (was pressures.txt written from another input.txt?)");
    return value;
}

mechanics::PanelPressure panel_line(Reading& reading, int entry, int count, int node_count) {
    const std::string where =
        "panel pressure " + std::to_string(entry) + " of " + std::to_string(count);
    const std::vector<std::string_view> parts =
        fields(reading, reading.line(where), kPanelFields, where);
    mechanics::PanelPressure p;
    p.panel = integer(reading, parts[0], "a panel number (1 or more)");
    if (p.panel < 1)
        throw DataError(reading.at(parts[0]) + "expected a panel number (1 or more), found " +
                        quoted(parts[0]));
    const std::string panel = "panel " + std::to_string(p.panel);
    const std::string kind_words = "the kind of pressure on " + panel + " (1, 2 or 3)";
    const int kind = integer(reading, parts[1], kind_words);
    if (kind < 1 || kind > 3)
        throw DataError(reading.at(parts[1]) + "expected " + kind_words + ", found " +
                        quoted(parts[1]));
    p.kind = static_cast<model::PressureKind>(kind);
    for (int k = 1; k <= 4; ++k)
        p.nodes(k) = node(reading, parts[static_cast<std::size_t>(k) + 1],
                          "node " + std::to_string(k) + " of " + panel, node_count, k == 4);
    p.pressure = real(reading, parts[6], "the pressure on " + panel);
    for (int k = 1; k <= 3; ++k) {
        p.centre(k) = real(reading, parts[static_cast<std::size_t>(k) + 6],
                           std::string(kPanelFields[k + 6]) + " of " + panel);
        p.force(k) = real(reading, parts[static_cast<std::size_t>(k) + 9],
                          std::string(kPanelFields[k + 9]) + " of " + panel);
    }
    return p;
}

PressureLoad load_line(Reading& reading, int entry, int count, int node_count) {
    const std::string where =
        "nodal load " + std::to_string(entry) + " of " + std::to_string(count);
    const std::vector<std::string_view> parts =
        fields(reading, reading.line(where), kLoadFields, where);
    PressureLoad load;
    load.node = node(reading, parts[0], "a node", node_count, false);
    for (int k = 1; k <= 3; ++k)
        load.load(k) = real(reading, parts[static_cast<std::size_t>(k)],
                            std::string(kLoadFields[k]) + " of node " + std::to_string(load.node));
    return load;
}

}  // namespace

PressuresRead read_pressures(std::FILE* file, const std::string& name, int node_count) {
    Reading reading(file, name);
    PressuresRead pressures;
    reading.line("the title line");
    reading.line("the line of explanation");
    empty_line(reading, "the empty line after the explanation");
    title_line(reading, kPanelsTitle);
    const int panels = count_line(reading, "panel pressures");
    reading.line("the header line of the panel pressures");
    for (int i = 1; i <= panels; ++i)
        pressures.panels.push_back(panel_line(reading, i, panels, node_count));
    empty_line(reading, "the empty line after the panel pressures");
    title_line(reading, kLoadsTitle);
    const int loads = count_line(reading, "nodal loads");
    reading.line("the header line of the nodal loads");
    for (int i = 1; i <= loads; ++i)
        pressures.loads.push_back(load_line(reading, i, loads, node_count));
    std::string_view line;
    while (reading.next(line)) {
        const std::vector<std::string_view> parts = words(line);
        // The input.txt the pressures are of, after the loads, and the cases.txt of a run.
        model::Fingerprint* named = parts.size() != 3 || parts[1] != "=" ? nullptr
                                    : parts[0] == model::input_name      ? &pressures.input
                                    : parts[0] == model::cases_name      ? &pressures.cases
                                                                         : nullptr;
        if (named != nullptr && !named->taken) {
            if (!model::read_fingerprint(parts[2], *named) || !named->taken)
                throw DataError(
                    reading.at(parts[2]) + "expected the fingerprint of " + std::string(parts[0]) +
                    " (\"xxh3-128:\" and 32 hexadecimal digits), found " + quoted(line));
            continue;
        }
        if (!parts.empty())
            throw DataError(reading.at(parts[0]) + "expected the end of the file after the " +
                            std::to_string(loads) + " nodal loads, found " + quoted(line));
    }
    return pressures;
}

PressuresRead read_pressures(int node_count, const std::string& folder) {
    const std::string name = folder + model::pressures_name;
    errno = 0;
    std::FILE* opened = std::fopen(name.c_str(), "rb");
    if (opened == nullptr && errno == ENOENT) return {};
    // Any other reason it cannot be opened is told as for every file read.
    const reader::File file(opened != nullptr ? opened : reader::open(name.c_str()).release());
    return read_pressures(file.get(), name, node_count);
}

PressuresRead add_pressures_of_run(model::Model& model, const std::string& folder) {
    PressuresRead pressures = read_pressures(model.node_count, folder);
    if (::access((folder + model::cases_name).c_str(), F_OK) == 0)
        for (const PressureLoad& pressed : pressures.loads)
            for (int k = 1; k <= 3; ++k)
                model.load(pressed.node, k) = model.load(pressed.node, k) + pressed.load(k);
    return pressures;
}

}  // namespace results
