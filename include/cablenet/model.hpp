// A cable net as plain records: the tables of a model file, numbered from 1 as the file numbers
// them (entry k - 1 of a table is number k).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cablenet {

// The run parameters, in the order of the model file.
struct Parameters {
    double curvature_factor = 0.0;
    int line_search_limit = 0;
    double tolerance_factor = 0.0;
    double force_scale = 0.0;  // 0: the allowable residue is relative to the forces at the start
    int iteration_limit = 0;
    int memory_size = 0;
};

struct Node {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Material {
    double modulus = 0.0;
    double area = 0.0;    // axial stiffness is modulus * area
    double weight = 0.0;  // self-weight per unit length
    // A member that pushes as well as pulls (a mast, a strut): it never goes slack in a
    // tension-only run. In a model file, the remark after the weight begins with "bar".
    bool bar = false;
    std::string remark;  // the text after the weight, as written; written again with the model
};

struct Element {
    int end1 = 0, end2 = 0;  // nodes
    int material = 0;
    int state = 0;     // 0 stress-free as drawn, 1 shortened by cut, 2 prescribed stress cut
    double cut = 0.0;  // a length in state 1, a stress in state 2
};

// A supported direction (1 = X, 2 = Y, 3 = Z) of a node and its prescribed displacement.
struct Support {
    int node = 0;
    int direction = 0;
    double displacement = 0.0;
};

// A nodal force along a direction.
struct Load {
    int node = 0;
    int direction = 0;
    double force = 0.0;
};

struct Model {
    std::string title;  // the text before the first marker of its file
    Parameters parameters;
    std::vector<Node> nodes;
    std::vector<Material> materials;
    std::vector<Element> elements;
    // A node and direction once each; a later entry for the same one replaces an earlier one.
    std::vector<Support> supports;
    std::vector<Load> loads;
    // The model file the tables were read from, where they were: the messages of a failure
    // name its lines ("input.txt:18: element 2 ..."), as the programs do. Empty for a model
    // made by a program, whose messages name no line; cleared best where tables are changed
    // so that their lines are no longer the file's.
    std::string text;
};

// Reads a model from the text of a model file, as cablenet reads input.txt; name is how the
// messages of a fault in it refer to the file (those of the faults that solve and form find
// later call it input.txt, as the programs do). Throws the program's errors (cablenet/errors.hpp)
// with its messages: DataError, EndError, ConstraintError for an element naming a node or
// material the model does not hold.
Model read_model(std::string_view text, const std::string& name = "input.txt");

// Reads the model file at path (text read whole, then as read_model). Throws NameError where it
// cannot be read.
Model read_model_file(const std::string& path);

}  // namespace cablenet
