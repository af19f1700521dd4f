// The model file reader: seven sections, each found by its marker and read in order.
#include "driver/input.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include "driver/errors.hpp"
#include "driver/scanner.hpp"
#include "driver/sources.hpp"

namespace driver {

namespace {

// Passed to std::unique_ptr as the deleter, so the model file is closed on every way out of input,
// including an exception from a section reader. unique_ptr does not call it for a null pointer, so
// a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Takes the place as an argument because node_value reports a number after later ones have been
// read, when in.last_place() has moved on. With "state", 5, 0 and 2 the message ends in "state 5
// outside 0..2".
[[noreturn]] void outside(const Scanner& in, Place place, const char* what, int value, int low,
                          int high) {
    throw NLP::ConstraintError(in.where(place) + what + " " + std::to_string(value) + " outside " +
                               std::to_string(low) + ".." + std::to_string(high));
}

// Reads a table index and checks it against 1..count before anything is stored under it.
int index(Scanner& in, Field field, const char* what, int count) {
    const int value = in.integer(field);
    // With a count of 0 no value passes: a state line in a model without elements fails here as
    // outside 1..0.
    if (value < 1 || value > count) outside(in, in.last_place(), what, value, 1, count);
    return value;
}

// The observer's record of a section opened by the marker on line marker, whose count (or
// first value) was the last number read.
SectionLines opened(const Scanner& in, long long marker) {
    // Must be called right after the count is read, since last_place() moves with the next number.
    // The result replaces the whole section record, so it also has to come before header() and
    // named() add to that record.
    SectionLines lines;
    lines.marker = marker;
    lines.count = in.last_place().line;
    return lines;
}

// Skips the header line of a section, telling the observer where it stood and whether it was
// a marker.
void header(Scanner& in, Field section, SectionLines* lines) {
    // The line number is taken before the skip, which moves the scanner on. The skip itself
    // happens with or without an observer, so the reading is the same either way.
    const long long line = in.line();
    const bool marker = in.skip_header(section);
    if (lines != nullptr) {
        lines->header = line;
        lines->header_is_marker = marker;
    }
}

// Tells the observer that the data line for an entry begins on the line of the last number
// read; an earlier line for the same entry becomes a repeat.
void named(const Scanner& in, SectionLines& lines, long long& last, int number, int direction) {
    const long long line = in.last_place().line;
    if (last != 0) lines.repeats.push_back(Repeat{number, direction, last, line});
    last = line;
}

// This section has no count and no header line: the values follow the marker directly, and the
// order of the reads is the file format.
void run_parameters(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"run parameters section"});
    model.curvature_factor = in.real(Field{"the curvature factor"});
    // Recorded after the first value, which stands in for the count here; one read later,
    // last_place() would point at the line search limit.
    if (sources != nullptr) sources->parameters = opened(in, marker);
    model.line_search_limit = in.integer(Field{"the line search limit"});
    model.tolerance_factor = in.real(Field{"the tolerance factor"});
    model.force_scale = in.real(Field{"the force scale"});
    model.iteration_limit = in.integer(Field{"the iteration limit"});
    model.memory_size = in.integer(Field{"the memory size"});
    in.skip_line(Field{"the memory size"});
    // The negated comparison also catches NaN, which value <= 0.0 would let through. Zero,
    // negative and NaN factors all become 0.001.
    if (!(model.tolerance_factor > 0.0)) model.tolerance_factor = 0.001;
}

void nodes(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"nodes section"});
    model.node_count = in.integer(Field{"the node count"});
    if (sources != nullptr) sources->nodes = opened(in, marker);
    in.skip_line(Field{"the node count"});
    // The tables are sized before any data line is read, because the lines may name the nodes in
    // any order and each is stored under its own number.
    model.coord_x = Vector(model.node_count);
    model.coord_y = Vector(model.node_count);
    model.coord_z = Vector(model.node_count);
    if (sources != nullptr) sources->node_lines = NLP::Array<long long>(model.node_count);
    header(in, Field{"nodes section"}, sources != nullptr ? &sources->nodes : nullptr);
    // Counts data lines, not distinct nodes. With a count of 3 and lines for nodes 1, 2 and 2, the
    // loop ends without a line for node 3, whose entry in node_lines stays 0.
    for (int line = 1; line <= model.node_count; ++line) {
        const int k = index(in, Field{"a node number"}, "node", model.node_count);
        // The range check has to come before the call to named, whose argument already subscripts
        // node_lines with k.
        if (sources != nullptr) named(in, sources->nodes, sources->node_lines(k), k, 0);
        model.coord_x(k) = in.real(Field{"the X coordinate of node", k});
        model.coord_y(k) = in.real(Field{"the Y coordinate of node", k});
        model.coord_z(k) = in.real(Field{"the Z coordinate of node", k});
        in.skip_line(Field{"the Z coordinate of node", k});
    }
}

void materials(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"materials section"});
    // The count is kept only as the length of the table, which is where weigh in start.cpp gets
    // the upper limit for an element's material number.
    const int count = in.integer(Field{"the material count"});
    if (sources != nullptr) sources->materials = opened(in, marker);
    in.skip_line(Field{"the material count"});
    model.materials = NLP::Array<Material>(count);
    if (sources != nullptr) sources->material_lines = NLP::Array<long long>(count);
    header(in, Field{"materials section"}, sources != nullptr ? &sources->materials : nullptr);
    for (int line = 1; line <= count; ++line) {
        const int m = index(in, Field{"a material number"}, "material", count);
        if (sources != nullptr) named(in, sources->materials, sources->material_lines(m), m, 0);
        Material& material = model.materials(m);
        material.modulus = in.real(Field{"the modulus of material", m});
        material.area = in.real(Field{"the area of material", m});
        material.weight = in.real(Field{"the weight of material", m});
        in.skip_line(Field{"the weight of material", m});
    }
}

void elements(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"elements section"});
    model.element_count = in.integer(Field{"the element count"});
    if (sources != nullptr) sources->elements = opened(in, marker);
    in.skip_line(Field{"the element count"});
    // Zeroed records: state 0 and cut 0.0 for every element no state line names.
    model.elements = NLP::Array<Element>(model.element_count);
    // state_lines belongs to the next section but is created here, where the element count is
    // read, so it exists with all zeros even when states returns early.
    if (sources != nullptr) {
        sources->element_lines = NLP::Array<long long>(model.element_count);
        sources->state_lines = NLP::Array<long long>(model.element_count);
    }
    header(in, Field{"elements section"}, sources != nullptr ? &sources->elements : nullptr);
    for (int line = 1; line <= model.element_count; ++line) {
        const int e = index(in, Field{"an element number"}, "element", model.element_count);
        if (sources != nullptr) named(in, sources->elements, sources->element_lines(e), e, 0);
        Element& element = model.elements(e);
        // End nodes and material are checked where they are used, when the initial state is built.
        element.end_nodes(1) = in.integer(Field{"end node 1 of element", e});
        element.end_nodes(2) = in.integer(Field{"end node 2 of element", e});
        element.material = in.integer(Field{"the material of element", e});
        in.skip_line(Field{"the material of element", e});
    }
}

// Runs after elements, since it writes into the records created there and checks its numbers
// against element_count, not against its own count.
void states(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"element states section"});
    const int count = in.integer(Field{"the state count"});
    if (sources != nullptr) sources->states = opened(in, marker);
    in.skip_line(Field{"the state count"});
    // With no state lines no header is skipped either, so the recorded header line stays 0 and the
    // next section's scan starts right after the count line.
    if (count <= 0) return;
    header(in, Field{"element states section"}, sources != nullptr ? &sources->states : nullptr);
    for (int line = 1; line <= count; ++line) {
        const int e = index(in, Field{"an element number"}, "element", model.element_count);
        if (sources != nullptr) named(in, sources->states, sources->state_lines(e), e, 0);
        const int state = in.integer(Field{"the state of element", e});
        // Checked before the cut is read, while last_place() still points at the state.
        if (state < 0 || state > 2) outside(in, in.last_place(), "state", state, 0, 2);
        Element& element = model.elements(e);
        element.state = state;
        element.cut = in.real(Field{"the cut of element", e});
        in.skip_line(Field{"the cut of element", e});
    }
}

// One line of the supports or the loads: node, direction, value. The direction is checked
// before the node, both after the whole line has been read.
struct NodeValue {
    int node;
    int direction;
    double value;
    long long line;  // where the node number stands
};

NodeValue node_value(Scanner& in, const Model& model, const char* value_name) {
    const int node = in.integer(Field{"a node number"});
    // Both places are saved as the numbers are read, because the checks come after the value, when
    // last_place() has moved on to it.
    const Place node_place = in.last_place();
    const int direction = in.integer(Field{"a direction of node", node});
    const Place direction_place = in.last_place();
    const double value = in.real(Field{value_name});
    // In a model of 10 nodes, a line with node 99 and direction 5 is reported for its direction;
    // the node is named only once the direction is right.
    if (direction < 1 || direction > 3) outside(in, direction_place, "direction", direction, 1, 3);
    if (node < 1 || node > model.node_count)
        outside(in, node_place, "node", node, 1, model.node_count);
    in.skip_line(Field{value_name});
    return NodeValue{node, direction, value, node_place.line};
}

// Tells the observer of a support or load line, read whole before the node is known good.
void named(SectionLines& lines, NodeTable<long long>& table, const NodeValue& entry) {
    // A reference into the table, so the assignment at the end updates it. node_value has already
    // checked both subscripts.
    long long& last = table(entry.node, entry.direction);
    if (last != 0) lines.repeats.push_back(Repeat{entry.node, entry.direction, last, entry.line});
    last = entry.line;
}

void supports(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"supports section"});
    const int count = in.integer(Field{"the support count"});
    // The line table is created before the early return, so it can be read by node and direction
    // even when the model has no supports.
    if (sources != nullptr) {
        sources->supports = opened(in, marker);
        sources->support_lines = NodeTable<long long>(model.node_count);
    }
    in.skip_line(Field{"the support count"});
    if (count <= 0) return;
    header(in, Field{"supports section"}, sources != nullptr ? &sources->supports : nullptr);
    for (int line = 1; line <= count; ++line) {
        const NodeValue support = node_value(in, model, "a prescribed displacement");
        if (sources != nullptr) named(sources->supports, sources->support_lines, support);
        model.prescribed(support.node, support.direction) = support.value;
        // The line itself fixes the direction, even with a displacement of 0.0. A repeated line
        // sets the same 1 again, so count in start.cpp takes it off the free dofs once; number
        // there later overwrites these marks with dof numbers.
        model.dof(support.node, support.direction) = 1;
    }
}

void loads(Scanner& in, Model& model, Sources* sources) {
    const long long marker = in.scan(Field{"loads section"});
    const int count = in.integer(Field{"the load count"});
    if (sources != nullptr) {
        sources->loads = opened(in, marker);
        sources->load_lines = NodeTable<long long>(model.node_count);
    }
    in.skip_line(Field{"the load count"});
    if (count <= 0) return;
    header(in, Field{"loads section"}, sources != nullptr ? &sources->loads : nullptr);
    for (int line = 1; line <= count; ++line) {
        // A later line for the same node and direction replaces the force.
        const NodeValue load = node_value(in, model, "a force");
        if (sources != nullptr) named(sources->loads, sources->load_lines, load);
        // Assigned, not added, so two lines of 5.0 for one node and direction give 5.0.
        // Self-weight comes later, when weigh in start.cpp subtracts it from this table.
        model.load(load.node, load.direction) = load.value;
    }
}

}  // namespace

// The order of the calls is the order of the sections in the file, and later ones depend on
// earlier ones: states needs the element records, supports and loads need node_count. An exception
// leaves the model and the sources filled up to that point.
void input(Model& model, std::FILE* file, const std::string& name, Sources* sources) {
    Scanner in(file, name);
    run_parameters(in, model, sources);
    nodes(in, model, sources);
    materials(in, model, sources);
    elements(in, model, sources);
    states(in, model, sources);
    // Created here rather than in supports, which returns early on a count of 0. A dof entry of 0
    // means free, so without support lines every direction stays free.
    model.prescribed = NodeTable<double>(model.node_count);
    model.dof = NodeTable<int>(model.node_count);
    supports(in, model, sources);
    // Needed even without load lines, since the self-weight is subtracted from its entries.
    model.load = NodeTable<double>(model.node_count);
    loads(in, model, sources);
}

void input(Model& model, Sources* sources) {
    const char* name = "input.txt";
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "rb"));
    if (!file)
        throw NameError(std::string(name) + ": cannot be opened (" + std::strerror(errno) + ")");
    // Only the pointer is lent: the other overload does not close the file, which stays owned here
    // until this function ends.
    input(model, file.get(), name, sources);
}

}  // namespace driver
