// pressures.txt read back for the drawing: what the pressures of a combination put on each of
// its panels, and the nodal loads they make, as the run beside it wrote them.
//
//   a title line and a line of explanation (free text), an empty line
//   Panel pressures
//   P, the count of the lines below the next one (a header line, free text), each
//       panel kind node1 node2 node3 node4 pressure centreX centreY centreZ forceX forceY forceZ
//       (node4 0 for a triangle)
//   an empty line
//   Nodal loads of the pressures
//   N, the count of the lines below the next one (a header line, free text), each
//       node loadX loadY loadZ
//
// Values are words split at blanks, the reals read as the report writes them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "mechanics/panels.hpp"
#include "model/model.hpp"

namespace results {

// The load the pressures put on one node.
struct PressureLoad {
    int node = 0;
    model::Fixed<double, 3> load{};
};

struct PressuresRead {
    std::vector<mechanics::PanelPressure> panels;  // in the order of the file
    std::vector<PressureLoad> loads;
    model::Fingerprint input;  // of the input.txt they are of, as the file names it
    model::Fingerprint cases;  // of the cases.txt of the run that wrote them; none for a job's
};

// Reads model::pressures_name of folder ("" for the working directory, "cases/3/" for a
// combination's folder), written for a model of node_count nodes;
// no pressures when there is no such file, as beside the report of a run without any. Throws
// model::NameError when the file is there but cannot be opened or read, model::EndError when it
// ends before a line it needs and model::DataError for a line that is not what the file holds
// there, or that names a node outside 1..node_count; messages begin with
// "pressures.txt:LINE:COLUMN: ".
PressuresRead read_pressures(int node_count, const std::string& folder = "");

// Reads the pressures of the run in folder (as read_pressures), for a program that draws or
// exports it, and adds their loads to the model's where input.txt lacks them: a combination's
// folder that keeps its pressures in a cases.txt of its own (pressures that turn with their
// panels) holds none of their loads in input.txt, so they come from pressures.txt, as in a folder
// whose input.txt holds them as nodal loads, and loads and reactions balance there too.
PressuresRead add_pressures_of_run(model::Model& model, const std::string& folder = "");

// Reads an open file; name is how messages refer to it.
PressuresRead read_pressures(std::FILE* file, const std::string& name, int node_count);

}  // namespace results
