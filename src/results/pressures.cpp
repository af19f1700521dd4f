/*
 * Gathers what a combination's pressures put on panels and nodes, then writes it as text that
 * read_pressures takes back line by line. pressures_report leaves both fingerprints unset, so they
 * have to be filled in before pressures writes them. A count precedes each table and tells the
 * reader how many lines follow, so line and word order must change here and there together.
 */
#include "results/pressures.hpp"

#include "model/files.hpp"

namespace results {

namespace {

// The blank before each value keeps neighbouring words apart, since the reader splits lines at
// blanks.
void reals(TextFile& file, const NLP::Fixed<double, 3>& values) {
    for (int k = 1; k <= 3; ++k) {
        file.character(' ');
        file.real(values(k));
    }
}

}  // namespace

void pressures(TextFile& file, const Pressures& report) {
    const std::vector<mechanics::PanelPressure>& records = report.records;
    const model::NodeTable<double>& load = report.load;
    file.line(report.title);
    file.line(
        "Kind 1 turns with its panel: its loads are made on the net in equilibrium; kinds "
        "2 (per plan area) and 3 (normal as drawn) on the net as drawn");
    // Gives the empty line that the reader demands before the table's title.
    file.end();
    file.line("Panel pressures");
    file.integer(static_cast<int>(records.size()), 0);
    file.end();
    file.line(
        " Panel  Kind   Node 1   Node 2   Node 3   Node 4        Pressure        Centre X "
        "       Centre Y        Centre Z         Force X         Force Y         Force Z");
    for (const mechanics::PanelPressure& record : records) {
        file.integer(record.panel, 6);
        file.character(' ');
        file.integer(static_cast<int>(record.kind), 5);
        for (int corner = 1; corner <= 4; ++corner) {
            file.character(' ');
            file.integer(record.nodes(corner), 8);
        }
        file.character(' ');
        file.real(record.pressure);
        reals(file, record.centre);
        reals(file, record.force);
        file.end();
    }
    file.end();
    file.line("Nodal loads of the pressures");
    // Counted by the same test that the loop below skips by: with loads at nodes 2 and 5 alone, 2
    // is written and two lines follow. A NaN differs from 0, so it is both counted and written.
    int loaded = 0;
    for (int node = 1; node <= load.rows(); ++node)
        if (load(node, 1) != 0.0 || load(node, 2) != 0.0 || load(node, 3) != 0.0) ++loaded;
    file.integer(loaded, 0);
    file.end();
    file.line("  Node          Load X          Load Y          Load Z");
    for (int node = 1; node <= load.rows(); ++node) {
        if (load(node, 1) == 0.0 && load(node, 2) == 0.0 && load(node, 3) == 0.0) continue;
        file.integer(node, 6);
        reals(file, {{load(node, 1), load(node, 2), load(node, 3)}});
        file.end();
    }
    file.end();
    file.keyed_line(model::input_name, model::text(report.input));
    // Left out for a job without a cases.txt; the reader then leaves its cases fingerprint
    // untaken.
    if (report.cases.taken) file.keyed_line(model::cases_name, model::text(report.cases));
}

Pressures pressures_report(const std::string& title, int node_count,
                           const std::vector<model::Panel>& panels,
                           const mechanics::CombinedPressures& pressures,
                           const model::NodeTable<double>& drawn,
                           const model::NodeTable<double>& current) {
    Pressures report;
    report.title = title.empty() ? "Pressures on the panels" : "Pressures on the panels: " + title;
    report.records = mechanics::panel_pressures(panels, pressures, drawn, current);
    // One table collects all three kinds, so a node's load is the sum over them.
    report.load = model::NodeTable<double>(node_count);
    // Those of a net its pressures blew out are reported as they are, numbers or not.
    mechanics::add_panel_loads_unchecked(report.load, panels, pressures,
                                         model::PressureKind::follower, current);
    mechanics::add_panel_loads(report.load, panels, pressures, model::PressureKind::plan, drawn);
    mechanics::add_panel_loads(report.load, panels, pressures, model::PressureKind::normal_as_drawn,
                               drawn);
    return report;
}

}  // namespace results
