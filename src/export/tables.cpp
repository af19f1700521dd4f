/*
 * Builds the table row of one element from the model as read and the report of its run. Stress and
 * strain follow from the reported force: a load of 200 on area 4 gives stress 50, and with modulus
 * 1000 a strain of 0.05.
 */
#include "export/tables.hpp"

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "post/summary.hpp"

namespace exporting {

ElementRow element_row(const model::Model& model, const results::Report& report, bool tension_only,
                       int e) {
    const model::Element& element = model.elements(e);
    const model::Material& material = model.materials(element.material);
    ElementRow row;
    row.bar = material.bar;
    row.axial_load = report.axial_load(e);
    row.stress = row.axial_load / material.area;
    row.strain = row.stress / material.modulus;
    const double drawn = mechanics::drawn_length(model, element);
    row.length = mechanics::element_length(report.coord_x, report.coord_y, report.coord_z, element);
    // Needs both lengths: the one drawn in the model and the one in equilibrium, from the report's
    // coordinates.
    row.unstressed_length = mechanics::unstressed_length(element.state, drawn, element.cut,
                                                         material.modulus, row.length);
    row.slack = tension_only && post::is_slack(model, report, e);
    return row;
}

}  // namespace exporting
