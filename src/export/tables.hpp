// The node and element tables of a finished run as scripts read them (nodes.csv, elements.csv and
// results.json share them): every value from the model as read and its report read back, none
// recomputed from the other where the report holds it.
#pragma once

#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace exporting {

struct ElementRow {
    bool bar;                  // of a material marked bar; a cable otherwise
    double axial_load;         // the report's, positive in tension
    double stress;             // axial load / area
    double strain;             // elastic strain, from the unstressed length: stress / modulus
    double unstressed_length;  // mechanics::unstressed_length, in equilibrium for state 2
    double length;             // in equilibrium, between the report's coordinates of its ends
    bool slack;                // only in a run known to be tension-only, by post::is_slack
};

// The row of element e. The strain is taken from the report's axial load rather than from the
// coordinates: the difference of two coordinates printed to nine figures keeps only a few of a
// small strain's.
ElementRow element_row(const model::Model& model, const results::Report& report, bool tension_only,
                       int e);

}  // namespace exporting
