// The drawing script: each element as a 3-D polyline on the layer of its state in the input
// geometry, then again on "Deformed" in the equilibrium geometry. Every command line keeps its
// trailing blank, which ends the command's input in the drawing program.
#include "results/autocad.hpp"

#include "model/files.hpp"
#include "model/vertex.hpp"
#include "results/textfile.hpp"

namespace results {

namespace {

using model::Model;

// x,y,z and one blank.
void point(TextFile& file, double x, double y, double z) {
    file.coordinate(x);
    file.text(",");
    file.coordinate(y);
    file.text(",");
    file.coordinate(z);
    file.text(" ");
}

void line(TextFile& file, const char* command) {
    file.text(command);
    file.end();
}

// The elements of one state in the geometry of the model file.
void layer(TextFile& file, const Model& model, int state, const char* command) {
    line(file, command);
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != state) continue;
        file.text("3dpoly ");
        for (int j = 1; j <= 2; ++j) {
            const int node = element.end_nodes(j);
            point(file, model.coord_x(node), model.coord_y(node), model.coord_z(node));
        }
        file.end();
    }
}

}  // namespace

void autocad(const Model& model) {
    TextFile file(model::script_name);
    autocad(file, model);
    file.close();
}

void autocad(TextFile& file, const Model& model) {
    line(file, "osmode 0");
    layer(file, model, 0, "layer make State_0 ");
    layer(file, model, 1, "layer make State_1 ");
    layer(file, model, 2, "layer make State_2 ");
    line(file, "layer make Deformed ");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        file.text("3dpoly ");
        for (int j = 1; j <= 2; ++j) {
            const NLP::Fixed<double, 3> p = model::vertex(model, element.end_nodes(j));
            point(file, p(1), p(2), p(3));
        }
        file.end();
    }
    line(file, "layer off State_0 ");
    line(file, "layer off State_1 ");
    line(file, "layer off State_2 ");
    line(file, "layer set 0 ");
    line(file, "zoom ext ext");
}

}  // namespace results
