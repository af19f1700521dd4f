// Reading the report back: the summary found by its labels, and the tables of equilibrium
// coordinates and axial loads found by their titles, over the lines of the file
// (results/text_lines.hpp).
#include "results/report_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/number.hpp"
#include "reader/open.hpp"
#include "results/text_lines.hpp"

namespace results {

namespace {

using model::DataError;
using model::EndError;

constexpr std::string_view kDisplacements =
    " Node             Displ X             Displ Y             Displ Z";
constexpr std::string_view kReactions =
    " Node             Force X             Force Y             Force Z";
constexpr std::string_view kCoordinates =
    " Node             Coord X             Coord Y             Coord Z";
constexpr std::string_view kAxialLoads = "Element          Axial Load";

// The longest line of a report up to its axial loads: a node's line, its number (at most the
// ten digits of the largest int) and three reals each after five blanks. Reading stops at a
// longer line rather than holding what may be no report at all, such as an endless line of zeros.
constexpr std::size_t kLongestLine = 10 + 3 * (5 + model::real_room);
constexpr const char* kReport = "a cablenet report";

void totals(Lines& lines, Report& report) {
    if (!is_rule(lines.need("the report's first line"), 65))
        throw DataError(lines.where() +
                        "expected the rule of 65 hyphens that opens a cablenet "
                        "report");
    const std::string_view minor = summary_value(lines, "| Minor Iterations", "minor iterations");
    if (!whole_integer(minor, report.minor_iterations))
        throw DataError(lines.where() + "expected an integer (the minor iterations), found " +
                        quoted(minor));
    const std::string_view energy =
        summary_value(lines, "| Total Potential Energy", "total potential energy");
    if (!report_real(energy, report.energy))
        throw DataError(lines.where() + "expected a real (the total potential energy), found " +
                        quoted(energy));
    const std::string_view residue =
        summary_value(lines, "| Allowable Maximum Residue", "allowable maximum residue");
    if (!report_real(residue, report.allowable_residue))
        throw DataError(lines.where() + "expected a real (the allowable maximum residue), found " +
                        quoted(residue));
}

// Passes over lines up to the table's title, its rule and the empty line under it.
void table(Lines& lines, std::string_view title, const std::string& what) {
    std::string_view line;
    do {
        line = lines.need("the table of " + what);
    } while (line != title);
    if (!is_rule(lines.need("the rule under the title of the " + what), title.size()))
        throw DataError(lines.where() + "expected the rule under the title of the " + what);
    if (!lines.need("the empty line before the " + what).empty())
        throw DataError(lines.where() + "expected the empty line before the " + what);
}

// The line after a table's last entry must not hold another one: the report would then be of a
// larger model than input.txt.
void table_end(Lines& lines, const std::string& what, int count, const char* entries) {
    std::string_view line;
    if (lines.next(line) && !line.empty())
        throw DataError(lines.where() + "the " + what + " go on after the " +
                        std::to_string(count) + " " + entries + " of input.txt, found " +
                        quoted(line) + " (was output.txt written from another input.txt?)");
}

// One table line: the entry number, which must be expected, then count reals.
void entry(Lines& lines, const std::string& what, const char* entry_name, int expected, int total,
           const char* entries, double* values, int count) {
    const std::string_view line =
        lines.need("the " + what + " of " + entry_name + " " + std::to_string(expected) +
                   " (input.txt has " + std::to_string(total) + " " + entries + ")");
    const std::vector<std::string_view> parts = words(line);
    int number = 0;
    if (parts.empty() || !whole_integer(parts[0], number) || number != expected) {
        std::string message = lines.where() + "expected " + entry_name + " " +
                              std::to_string(expected) + " with its " + what + ", found " +
                              quoted(line);
        if (line.empty())
            message += " (the report has fewer " + std::string(entries) + " than the " +
                       std::to_string(total) + " of input.txt)";
        throw DataError(message);
    }
    if (parts.size() != static_cast<std::size_t>(count) + 1)
        throw DataError(lines.where() + "expected " + std::to_string(count) + " " +
                        (count == 1 ? "value" : "values") + " after " + entry_name + " " +
                        std::to_string(expected) + ", found " + quoted(line));
    for (int i = 0; i < count; ++i) {
        const std::string_view word = parts[static_cast<std::size_t>(i) + 1];
        if (!report_real(word, values[i]))
            throw DataError(lines.where() + "expected a real (the " + what + " of " + entry_name +
                            " " + std::to_string(expected) + "), found " + quoted(word));
    }
}

// The lines of a report up to the one after its axial loads: the summary and the rule, two empty
// lines, the displacements and the coordinates each under a heading of four lines and followed
// by two empty lines, and the heading of the axial loads, the loads and the line after them.
long long report_lines(int node_count, int element_count) {
    const long long nodes = node_count > 0 ? node_count : 0;
    const long long elements = element_count > 0 ? element_count : 0;
    return 5 + 2 + (4 + nodes + 2) + (4 + nodes + 2) + 4 + elements + 1;
}

// The lines of the whole report: past the line after the axial loads one more empty line, the
// controlled elements (those in state 1 or 2) under their heading and followed by two empty
// lines, and at most a line for each node with a fixed direction under the heading of the
// reactions.
long long report_lines(const model::Model& model) {
    long long controlled = 0;
    for (int e = 1; e <= model.element_count; ++e) controlled += model.elements(e).state != 0;
    long long supported = 0;
    for (int i = 1; i <= model.node_count; ++i)
        supported += model.supported(i, 1) || model.supported(i, 2) || model.supported(i, 3);
    return report_lines(model.node_count, model.element_count) + 1 + (4 + controlled + 2) +
           (4 + supported);
}

// A table of three reals per node, 1..node_count.
void node_table(Lines& lines, std::string_view title, const std::string& what, int node_count,
                NLP::Vector& x, NLP::Vector& y, NLP::Vector& z) {
    table(lines, title, what);
    x = NLP::Vector(node_count);
    y = NLP::Vector(node_count);
    z = NLP::Vector(node_count);
    for (int i = 1; i <= node_count; ++i) {
        double p[3];
        entry(lines, what, "node", i, node_count, "nodes", p, 3);
        x(i) = p[0];
        y(i) = p[1];
        z(i) = p[2];
    }
    table_end(lines, what, node_count, "nodes");
}

Report upto_axial_loads(Lines& lines, int node_count, int element_count) {
    Report report;
    totals(lines, report);
    node_table(lines, kDisplacements, "displacements", node_count, report.displ_x, report.displ_y,
               report.displ_z);
    node_table(lines, kCoordinates, "equilibrium coordinates", node_count, report.coord_x,
               report.coord_y, report.coord_z);

    const std::string loads = "axial load";
    table(lines, kAxialLoads, "axial loads");
    report.axial_load = NLP::Vector(element_count);
    for (int e = 1; e <= element_count; ++e) {
        double n;
        entry(lines, loads, "element", e, element_count, "elements", &n, 1);
        report.axial_load(e) = n;
    }
    table_end(lines, "axial loads", element_count, "elements");
    return report;
}

// A line of the reactions: the node, then a column of twenty characters for each direction up
// to the last one listed, a value right-aligned in it or blanks for a direction not listed. A
// value whose exponent has three digits takes one more character and shifts the rest of the
// line, so the columns are counted by the blanks before each value rather than by position: five
// before a value in the next column, twenty more for each column passed over, and up to twelve
// more that pad a value before it or a positive one ("NaN" is padded by eleven).
void reaction_line(Lines& lines, std::string_view line, const model::Model& model, int& last,
                   model::NodeTable<double>& reaction) {
    const std::size_t first = line.find_first_not_of(' ');
    std::size_t at = line.find(' ', first);
    if (at == std::string_view::npos) at = line.size();
    int node = 0;
    const std::string_view number =
        first == std::string_view::npos ? std::string_view() : line.substr(first, at - first);
    if (!whole_integer(number, node) || node <= last || node > model.node_count)
        throw DataError(lines.where() + "expected a node after node " + std::to_string(last) +
                        " and up to " + std::to_string(model.node_count) +
                        " with its support reactions, found " + quoted(line) +
                        " (was output.txt written from another input.txt?)");
    last = node;
    int direction = 0;
    while (at < line.size()) {
        const std::size_t value = line.find_first_not_of(' ', at);
        // The padding of a last value that is not a number ends the line.
        if (value == std::string_view::npos && direction > 0) break;
        const std::size_t blanks = (value == std::string_view::npos ? line.size() : value) - at;
        if (value == std::string_view::npos || blanks < 5 || (blanks - 5) % 20 > 12)
            throw DataError(lines.where() + "expected the support reactions of node " +
                            std::to_string(node) + " in columns of twenty characters, found " +
                            quoted(line));
        direction += 1 + static_cast<int>((blanks - 5) / 20);
        std::size_t end = line.find(' ', value);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(value, end - value);
        double force = 0.0;
        if (direction > 3)
            throw DataError(lines.where() + "more than three support reactions of node " +
                            std::to_string(node) + ", found " + quoted(line));
        if (!report_real(word, force))
            throw DataError(lines.where() + "expected a real (a support reaction of node " +
                            std::to_string(node) + "), found " + quoted(word));
        if (!model.supported(node, direction))
            throw DataError(lines.where() + "a support reaction of node " + std::to_string(node) +
                            " along " + "XYZ"[direction - 1] +
                            ", a direction input.txt leaves free (was output.txt written from "
                            "another input.txt?)");
        reaction(node, direction) = force;
        at = end;
    }
}

void reactions(Lines& lines, const model::Model& model, Report& report) {
    // The line after the axial loads is read; one more empty line comes before the controlled
    // elements, which the reading passes over on its way to the reactions.
    table(lines, kReactions, "support reactions");
    report.reaction = model::NodeTable<double>(model.node_count);
    int last = 0;
    std::string_view line;
    while (lines.next(line)) reaction_line(lines, line, model, last, report.reaction);
}

// The line of node i in the table of equilibrium coordinates: after the summary and the table of
// displacements.
long long coordinate_line(int node_count, int i) {
    return 5 + 2 + (4 + static_cast<long long>(node_count) + 2) + 4 + i;
}

std::string point_text(const double p[3]) {
    std::string text = "(";
    for (int k = 0; k < 3; ++k) text += model::figure(p[k]) + (k < 2 ? ", " : ")");
    return text;
}

}  // namespace

bool report_real(std::string_view word, double& value) {
    if (word == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (word == "Infinity" || word == "-Infinity") {
        value = word[0] == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
        return true;
    }
    if (word.empty()) return false;
    const char* last = word.data() + word.size();
    const auto result = std::from_chars(word.data(), last, value, std::chars_format::general);
    if (result.ptr != last) return false;
    if (result.ec == std::errc::result_out_of_range) {
        // A subnormal: strtod gives its value where from_chars declines.
        value = std::strtod(std::string(word).c_str(), nullptr);
        return true;
    }
    return result.ec == std::errc();
}

Report readback(std::FILE* file, const std::string& name, int node_count, int element_count) {
    const long long last = report_lines(node_count, element_count);
    Lines lines(file, name, kLongestLine, kReport, last,
                "beyond the " + std::to_string(last) + " lines a report of the " +
                    std::to_string(node_count) + " nodes and " + std::to_string(element_count) +
                    " elements of input.txt has up to its axial loads (was output.txt written "
                    "from another input.txt?)");
    return upto_axial_loads(lines, node_count, element_count);
}

Report readback(int node_count, int element_count) {
    const char* name = model::report_name;
    const reader::File file = reader::open(name);
    return readback(file.get(), name, node_count, element_count);
}

Report readback(std::FILE* file, const std::string& name, const model::Model& model) {
    const long long last = report_lines(model);
    Lines lines(file, name, kLongestLine, kReport, last,
                "beyond the " + std::to_string(last) + " lines a report of the " +
                    std::to_string(model.node_count) + " nodes and " +
                    std::to_string(model.element_count) +
                    " elements of input.txt has, its supports and controlled elements counted "
                    "(was output.txt written from another input.txt?)");
    Report report = upto_axial_loads(lines, model.node_count, model.element_count);
    require_report_of(model, report, name);
    reactions(lines, model, report);
    return report;
}

void require_report_of(const model::Model& model, const Report& report, const std::string& name) {
    for (int i = 1; i <= model.node_count; ++i) {
        const double input[3] = {model.coord_x(i), model.coord_y(i), model.coord_z(i)};
        const double at[3] = {report.coord_x(i), report.coord_y(i), report.coord_z(i)};
        const double moved[3] = {report.displ_x(i), report.displ_y(i), report.displ_z(i)};
        double given[3];
        bool differs = false;
        for (int k = 0; k < 3; ++k) {
            given[k] = at[k] - moved[k];
            // A point that is no number in the report, or in input.txt, cannot be compared.
            if (!std::isfinite(given[k]) || !std::isfinite(input[k])) {
                differs = false;
                break;
            }
            // Each printed figure is within half a unit of its ninth digit of the value, which
            // is at most 5E-9 of it; twice that for both figures leaves room for the run's own
            // rounding of the sum.
            const double room = 1e-8 * (std::fabs(at[k]) + std::fabs(moved[k]));
            if (std::fabs(given[k] - input[k]) > room) differs = true;
        }
        if (differs)
            throw DataError(name + ":" + std::to_string(coordinate_line(model.node_count, i)) +
                            ": node " + std::to_string(i) + " was given at " + point_text(given) +
                            " (the report's coordinates less its displacement), input.txt puts "
                            "it at " +
                            point_text(input) +
                            ": output.txt is not the report of this input.txt; run cablenet "
                            "first");
    }
}

Report readback(const model::Model& model) {
    const char* name = model::report_name;
    const reader::File file = reader::open(name);
    return readback(file.get(), name, model);
}

}  // namespace results
