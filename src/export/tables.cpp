#include "export/tables.hpp"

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
    const double drawn = post::element_length(model.coord_x, model.coord_y, model.coord_z, element);
    row.length = post::element_length(report.coord_x, report.coord_y, report.coord_z, element);
    row.unstressed_length = mechanics::unstressed_length(element.state, drawn, element.cut,
                                                         material.modulus, row.length);
    row.slack = tension_only && post::is_slack(model, report, e);
    return row;
}

// Before start the reader leaves 1 at a fixed direction and 0 at a free one.
bool supported(const model::Model& model, int i, int k) { return model.dof(i, k) != 0; }

}  // namespace exporting
