/*
 * Writes a model as text: the title, then the seven sections in a fixed order, each by its own
 * function, with supports and loads sharing one template. Every table puts its count before its
 * lines, so where only some entries are written a first pass counts them and a second writes them.
 * Reals go through exact, whose digits read back to the same value, and integers are written with
 * width 0, without padding.
 */
#include "results/model_file.hpp"

namespace results {

using model::Model;

namespace {

void blank(TextFile& file) { file.text("  "); }

// A line written as it is: a table's marker or its column headings.
void whole_line(TextFile& file, const char* text) {
    file.text(text);
    file.end();
}

void count(TextFile& file, int n) {
    file.integer(n, 0);
    file.end();
}

void parameters(TextFile& file, const Model& model) {
    // The headings stand on the marker line itself, and the values follow on the next line with
    // neither a count nor a header between.
    whole_line(
        file,
        ":Run parameters  curvature factor, line search limit, tolerance factor, force scale, "
        "iteration limit, memory size");
    file.exact(model.curvature_factor);
    blank(file);
    file.integer(model.line_search_limit, 0);
    blank(file);
    file.exact(model.tolerance_factor);
    blank(file);
    file.exact(model.force_scale);
    blank(file);
    file.integer(model.iteration_limit, 0);
    blank(file);
    file.integer(model.memory_size, 0);
    file.end();
}

void nodes(TextFile& file, const Model& model) {
    whole_line(file, ":Nodes");
    count(file, model.node_count);
    // The line after the count is skipped as a header even when the count is 0.
    whole_line(file, "No.  X  Y  Z");
    for (int i = 1; i <= model.node_count; ++i) {
        file.integer(i, 0);
        blank(file);
        file.exact(model.coord_x(i));
        blank(file);
        file.exact(model.coord_y(i));
        blank(file);
        file.exact(model.coord_z(i));
        file.end();
    }
}

void materials(TextFile& file, const Model& model) {
    whole_line(file, ":Materials");
    // The number of materials is the length of their table, where nodes and elements have a count
    // in the model.
    const int n = model.materials.length();
    count(file, n);
    whole_line(file, "No.  Modulus  Area  Weight");
    for (int m = 1; m <= n; ++m) {
        const model::Material& material = model.materials(m);
        file.integer(m, 0);
        blank(file);
        file.exact(material.modulus);
        blank(file);
        file.exact(material.area);
        blank(file);
        file.exact(material.weight);
        // Only a bar gets a fourth value; the line of any other material ends after its weight.
        if (material.bar) {
            blank(file);
            file.text("bar");
        }
        file.end();
    }
}

void elements(TextFile& file, const Model& model) {
    whole_line(file, ":Elements");
    count(file, model.element_count);
    whole_line(file, "No.  End1  End2  Material");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        file.integer(e, 0);
        blank(file);
        file.integer(element.end_nodes(1), 0);
        blank(file);
        file.integer(element.end_nodes(2), 0);
        blank(file);
        file.integer(element.material, 0);
        file.end();
    }
}

void states(TextFile& file, const Model& model) {
    whole_line(file, ":States");
    // State 0 is the one left out, so the count covers the other elements only. The test here and
    // the one in the writing loop must stay opposites, or the count would not match the lines.
    int n = 0;
    for (int e = 1; e <= model.element_count; ++e)
        if (model.elements(e).state != 0) n = n + 1;
    count(file, n);
    // With nothing to list the section ends at its count, without the column headings that nodes,
    // materials and elements write even when empty.
    if (n == 0) return;
    whole_line(file, "No.  State  Cut");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state == 0) continue;
        file.integer(e, 0);
        blank(file);
        file.integer(element.state, 0);
        blank(file);
        file.exact(element.cut);
        file.end();
    }
}

// The lines of one node table: supports (the fixed directions) or loads (those not 0).
template <class Wanted, class Value>
void directions(TextFile& file, const Model& model, const char* title, const char* header,
                Wanted wanted, Value value) {
    // wanted(i, k) chooses the node and direction pairs and value(i, k) gives the real written for
    // each. A node chosen in directions 1 and 3 adds 2 to the count and gets two lines, one per
    // direction, so the count is of lines and not of nodes.
    whole_line(file, title);
    int n = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (wanted(i, k)) n = n + 1;
    count(file, n);
    if (n == 0) return;
    whole_line(file, header);
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            // The same test as in the counting pass, so wanted must answer alike both times.
            if (!wanted(i, k)) continue;
            file.integer(i, 0);
            blank(file);
            file.integer(k, 0);
            blank(file);
            file.exact(value(i, k));
            file.end();
        }
    }
}

}  // namespace

void model_file(TextFile& file, const Model& model, const std::string& title) {
    file.text(title);
    file.end();
    parameters(file, model);
    nodes(file, model);
    materials(file, model);
    elements(file, model);
    states(file, model);
    // Chosen by dof and not by the displacement, so a fixed direction with a prescribed
    // displacement of 0 still gets its line.
    directions(
        file, model, ":Supports", "Node  Direction  Displacement",
        [&model](int i, int k) { return model.dof(i, k) != 0; },
        [&model](int i, int k) { return model.prescribed(i, k); });
    directions(
        file, model, ":Loads", "Node  Direction  Force",
        [&model](int i, int k) { return model.load(i, k) != 0.0; },
        [&model](int i, int k) { return model.load(i, k); });
}

}  // namespace results
