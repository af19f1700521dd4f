/*
 * Lays out a report as text in fixed columns and, separately, fills the structure that reading a
 * report would yield. The text is put together strictly from top to bottom: two small formatters
 * turn numbers into columns, heading draws a title between two rules, and table serves both
 * displacements and coordinates from the same nodes.
 */
#include "support/report.hpp"

#include "model/number.hpp"

namespace support {

namespace {

std::string real(double x) {
    char text[model::real_room];
    return std::string(text, model::real(x, text));
}

// The buffer of 16 has room for the widest column asked for here, 15; the string takes its extent
// from the result of the call, not from a terminator.
std::string integer(int value, int width) {
    char text[16];
    return std::string(text, model::integer(value, width, text));
}

void heading(std::string& text, int length, const char* title) {
    const std::string rule(static_cast<std::size_t>(length), '-');
    text += rule + "\r\n" + title + "\r\n" + rule + "\r\n\r\n";
}

// Rows are numbered from 1 in the order of the vector. With at_rest each coordinate is replaced by
// 0, so the displacement table still has one row per node.
void table(std::string& text, const std::vector<Node>& nodes, bool at_rest) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        text += integer(static_cast<int>(i + 1), 5);
        for (const double value : {node.x, node.y, node.z})
            text += "     " + real(at_rest ? 0.0 : value);
        text += "\r\n";
    }
}

}  // namespace

std::string report_text(const std::vector<Node>& equilibrium, const std::vector<double>& loads) {
    const std::string rule(65, '-');
    std::string text = rule + "\r\n";
    text += "| Minor Iterations                            | " + integer(0, 15) + " |\r\n";
    text += "| Total Potential Energy                      | " + real(0.0) + " |\r\n";
    text += "| Allowable Maximum Residue                   | " + real(1e-6) + " |\r\n";
    text += rule + "\r\n\r\n\r\n";
    heading(text, 65, " Node             Displ X             Displ Y             Displ Z");
    table(text, equilibrium, true);
    text += "\r\n\r\n";
    heading(text, 65, " Node             Coord X             Coord Y             Coord Z");
    table(text, equilibrium, false);
    text += "\r\n\r\n";
    heading(text, 27, "Element          Axial Load");
    for (std::size_t e = 0; e < loads.size(); ++e)
        text += integer(static_cast<int>(e + 1), 7) + "     " + real(loads[e]) + "\r\n";
    text += "\r\n\r\n";
    heading(text, 57, "Element     State                 Cut             Tension");
    // No rows go between this heading and the next: the table of element states stays empty.
    text += "\r\n\r\n";
    heading(text, 65, " Node             Force X             Force Y             Force Z");
    return text;
}

results::Report unmoved_report(const model::Model& model, const std::vector<double>& loads) {
    results::Report report;
    const int n = model.node_count;
    report.coord_x = NLP::Vector(n);
    report.coord_y = NLP::Vector(n);
    report.coord_z = NLP::Vector(n);
    for (int i = 1; i <= n; ++i) {
        report.coord_x(i) = model.coord_x(i);
        report.coord_y(i) = model.coord_y(i);
        report.coord_z(i) = model.coord_z(i);
    }
    // Library vectors count from 1 and loads from 0, so loads[0] goes to axial_load(1).
    report.axial_load = NLP::Vector(static_cast<int>(loads.size()));
    for (std::size_t e = 0; e < loads.size(); ++e)
        report.axial_load(static_cast<int>(e) + 1) = loads[e];
    return report;
}

}  // namespace support
