// The report: summary, displacements, equilibrium coordinates, axial loads, controlled
// elements and support reactions, the last from the node forces
// node_force = sum of the element end forces at the node - load.
#include "results/output.hpp"

#include <cmath>

#include "mechanics/cable.hpp"
#include "model/files.hpp"
#include "model/vertex.hpp"

namespace results {

namespace {

using model::Model;
using model::NodeTable;

void rule(TextFile& file, int length) {
    putchar(file, '-', length);
    file.end();
}

void heading(TextFile& file, int length, const char* title) {
    rule(file, length);
    file.text(title);
    file.end();
    rule(file, length);
    file.end();
}

void totals(TextFile& file, const Model& model) {
    rule(file, 65);
    file.text("| Minor Iterations                            | ");
    file.integer(model.minor_iterations, 15);
    file.text(" |");
    file.end();
    file.text("| Total Potential Energy                      | ");
    file.real(model.energy);
    file.text(" |");
    file.end();
    file.text("| Allowable Maximum Residue                   | ");
    file.real(model.allowable_residue);
    file.text(" |");
    file.end();
    rule(file, 65);
    file.end();
    file.end();
}

void displacements(TextFile& file, const Model& model) {
    heading(file, 65, " Node             Displ X             Displ Y             Displ Z");
    for (int i = 1; i <= model.node_count; ++i) {
        file.integer(i, 5);
        for (int k = 1; k <= 3; ++k) {
            putchar(file, ' ', 5);
            file.real(model.displacement(i, k));
        }
        file.end();
    }
    file.end();
    file.end();
}

void coordinates(TextFile& file, const Model& model) {
    heading(file, 65, " Node             Coord X             Coord Y             Coord Z");
    for (int i = 1; i <= model.node_count; ++i) {
        const NLP::Fixed<double, 3> p = model::vertex(model, i);
        file.integer(i, 5);
        for (int k = 1; k <= 3; ++k) {
            putchar(file, ' ', 5);
            file.real(p(k));
        }
        file.end();
    }
}

// Writes each axial load and adds the element's end forces to the node forces.
void axial_loads(TextFile& file, const Model& model, NodeTable<double>& force) {
    heading(file, 27, "Element          Axial Load");
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        const mechanics::ElementResponse r =
            mechanics::cableobj(model, element, model.variables, ends);
        file.integer(e, 7);
        putchar(file, ' ', 5);
        file.real(r.axial_load);
        file.end();
        for (int j = 1; j <= 2; ++j) {
            const int node = element.end_nodes(j);
            for (int k = 1; k <= 3; ++k) force(node, k) = force(node, k) + ends(j, k);
        }
    }
    file.end();
    file.end();
}

// State 1: cut as given, tension = elastic strain * modulus (a stress).
// State 2: cut = (eps_e - eps) * (initial_length / (1 + eps_e)), the shortening of the rest
// length that gives the prescribed stress; tension = the prescribed stress.
void controlled(TextFile& file, const Model& model) {
    heading(file, 57, "Element     State                 Cut             Tension");
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state == 0) continue;
        const mechanics::ElementResponse r =
            mechanics::cableobj(model, element, model.variables, ends);
        double cut;
        double tension;
        if (element.state == 1) {
            cut = element.cut;
            tension = r.elastic_strain * model.materials(element.material).modulus;
        } else {
            cut =
                (r.elastic_strain - r.strain) * (element.initial_length / (1.0 + r.elastic_strain));
            tension = element.cut;
        }
        file.integer(e, 7);
        putchar(file, ' ', 5);
        file.integer(element.state, 5);
        putchar(file, ' ', 5);
        file.real(cut);
        putchar(file, ' ', 5);
        file.real(tension);
        file.end();
    }
    file.end();
    file.end();
}

// A direction is reported when it is fixed and |node_force| > allowable_residue. The line
// stops after the last reported direction; one not reported before it is twenty blanks.
void reactions(TextFile& file, const Model& model, const NodeTable<double>& force) {
    heading(file, 65, " Node             Force X             Force Y             Force Z");
    for (int i = 1; i <= model.node_count; ++i) {
        bool reported[4] = {false, false, false, false};
        int last = 0;
        for (int k = 1; k <= 3; ++k) {
            reported[k] = model.supported(i, k) && std::fabs(force(i, k)) > model.allowable_residue;
            if (reported[k]) last = k;
        }
        if (last == 0) continue;
        file.integer(i, 5);
        for (int k = 1; k <= last; ++k) {
            if (reported[k]) {
                putchar(file, ' ', 5);
                file.real(force(i, k));
            } else {
                putchar(file, ' ', 20);
            }
        }
        file.end();
    }
}

}  // namespace

void putchar(TextFile& file, char character, int count) { file.fill(character, count); }

void output(const Model& model) {
    TextFile file(model::report_name);
    output(file, model);
    file.close();
}

void output(TextFile& file, const Model& model) {
    totals(file, model);
    displacements(file, model);
    coordinates(file, model);
    NodeTable<double> force(model.node_count);
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) force(i, k) = -model.load(i, k);
    file.end();
    file.end();
    axial_loads(file, model, force);
    controlled(file, model);
    reactions(file, model, force);
}

}  // namespace results
