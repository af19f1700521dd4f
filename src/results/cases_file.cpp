/*
 * Writes one combination as a cases file of four sections, each with its marker, its count and,
 * where there are rows, a header line and the rows. A single pass over the panels writes their
 * table and gathers the pressures that are not 0, because the pressure count must stand ahead of
 * its rows. The file stays open for the caller to close.
 */
#include "results/cases_file.hpp"

#include <vector>

namespace results {

namespace {

void count(TextFile& file, int n) {
    file.integer(n, 0);
    file.end();
}

}  // namespace

void cases_file(TextFile& file, const std::string& title, const model::Cases& cases,
                const std::string& case_title, const NLP::Array<NLP::Fixed<double, 3>>& pressures) {
    file.line(title);
    const int panels = static_cast<int>(cases.panels.size());
    // The first named panel stands in before any is named: the reader takes a count of lines.
    const model::Panel* before = nullptr;
    for (const model::Panel& panel : cases.panels)
        if (before == nullptr && panel.line != 0) before = &panel;
    file.line(":Panels");
    count(file, before == nullptr ? 0 : panels);
    struct Line {
        int panel;
        int kind;
        double pressure;
    };
    std::vector<Line> lines;
    if (before != nullptr) {
        file.line("No.  Node1  Node2  Node3  Node4");
        int number = 0;
        int written = 0;
        for (const model::Panel& panel : cases.panels) {
            ++number;
            // Only a named panel has its pressures looked up, so an unnamed one adds no pressure
            // row.
            if (panel.line != 0) {
                before = &panel;
                written = number;
                for (int kind = 1; kind <= 3; ++kind)
                    if (pressures(number)(kind) != 0.0)
                        lines.push_back({number, kind, pressures(number)(kind)});
            }
            // With panels 1 and 3 named and 2 not, the rows are numbered 1, 1, 3, and the count of
            // 3 still equals the rows written.
            file.integer(panel.line != 0 ? number : (written == 0 ? 1 : written), 0);
            for (int corner = 1; corner <= 4; ++corner) {
                file.text("  ");
                file.integer(before->nodes(corner), 0);
            }
            file.end();
        }
    }
    file.line(":Load cases");
    count(file, 1);
    file.line("No.  Title (the rest of the line)");
    // Without a title the row ends at the number, with no trailing blanks.
    file.line(case_title.empty() ? "1" : "1  " + case_title);
    file.line(":Case loads");
    count(file, 0);
    file.line(":Case pressures");
    count(file, static_cast<int>(lines.size()));
    if (!lines.empty()) file.line("Case  Panel  Kind  Pressure");
    for (const Line& line : lines) {
        file.text("1  ");
        file.integer(line.panel, 0);
        file.text("  ");
        file.integer(line.kind, 0);
        file.text("  ");
        file.exact(line.pressure);
        file.end();
    }
}

}  // namespace results
