// The report of the pressures of a combination, pressures.txt beside its output.txt: what each
// panel carries, and the nodal loads the pressures made, for the engineer and for the drawing.
#pragma once

#include <string>
#include <vector>

#include "mechanics/panels.hpp"
#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

// A report as written: title, records, and the nodal loads (node by direction).
struct Pressures {
    std::string title;
    model::Fingerprint input;  // of the input.txt the pressures are of, as written or read
    model::Fingerprint cases;  // of the cases.txt of a run that kept them; not taken for a job's
    std::vector<mechanics::PanelPressure> records;
    model::NodeTable<double> load;
};

// The pressures report of a run of cases on a net of node_count nodes, under the title
// "Pressures on the panels: TITLE" (the model's title): the plan and normal-as-drawn kinds on the
// net as drawn, pressures that turn with their panels on the net where it stands (current).
Pressures pressures_report(const std::string& title, int node_count,
                           const std::vector<model::Panel>& panels,
                           const mechanics::CombinedPressures& pressures,
                           const model::NodeTable<double>& drawn,
                           const model::NodeTable<double>& current);

// Writes the title, then the panels' records one a line (panel, kind, its four nodes, pressure,
// centre, force), then the nodal loads of every node that load gives a force other than 0 (node
// by direction), and after an empty line the fingerprint of the input.txt they are of
// ("input.txt = xxh3-128:..."), with that of the cases.txt of a run that kept them
// ("cases.txt = ..."), so that a reader tells that they are of the model beside them and who
// wrote them.
// Throws model::UseError when the file cannot be written.
void pressures(TextFile& file, const Pressures& report);

}  // namespace results
