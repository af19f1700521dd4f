// The one record of a run: run parameters, the net as read, the numbering of the degrees of
// freedom, the solution vectors and the results. Plain public fields; every table is created
// once, by the reader or by start, and never resized.
#pragma once

#include <string>
#include <vector>

#include "model/fingerprint.hpp"
#include "nlp/vector.hpp"

namespace model {

using NLP::Fixed;
using NLP::Vector;

struct Material {
    double modulus;
    double area;    // axial stiffness is modulus * area
    double weight;  // self-weight per unit length
    // A member that pushes as well as pulls (a mast, a strut, a compression ring): it never goes
    // slack in a tension-only run. Every element is a bar in the standard run.
    bool bar;
};

// The integers first, so that the record packs into 56 bytes without padding: every
// evaluation of the energy streams the whole table.
struct Element {
    int state;  // 0 stress-free as drawn, 1 shortened by cut, 2 prescribed stress cut
    int material;
    Fixed<int, 2> end_nodes;
    double cut;                          // a length in state 1, a stress in state 2
    double initial_length;               // set by start
    Fixed<double, 3> initial_direction;  // unit vector from end 1 to end 2, set by start
};
static_assert(sizeof(Element) == 56);

// One frictionless cable made of a chain of elements of a sliding material: a chain runs on
// through every node where exactly two elements of its material meet and ends where one, three
// or more do. Found by start; its force is the element law applied to the whole chain.
struct SlidingCable {
    std::vector<int> elements;  // along the chain, from its first node
    std::vector<int> nodes;     // one more than elements; the last is the first where it closes
    int material = 0;
    // The element law's constants for the whole cable: the sum of the drawn lengths; state 2
    // where one of its elements has a prescribed stress (the first one's), else 1 where one is
    // shortened (cut the sum of their cuts), else 0.
    double length = 0.0;
    int state = 0;
    double cut = 0.0;
    bool closed = false;  // its last node is its first
};

// A table of rows 1..rows by the three directions 1 = X, 2 = Y, 3 = Z: a checked table of
// rows of three, zeroed on creation and absent until created. The node is checked before the
// direction.
template <class T>
class NodeTable {
  public:
    NodeTable() = default;
    explicit NodeTable(int rows) : rows_(rows) {}

    bool created() const { return rows_.created(); }
    int rows() const { return rows_.length(); }

    T& operator()(int node, int direction, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
        return rows_(node, file, line)(direction, file, line);
    }
    const T& operator()(int node, int direction, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) const {
        return rows_(node, file, line)(direction, file, line);
    }

  private:
    NLP::Array<Fixed<T, 3>> rows_;
};

struct Model {
    // The model's own name for itself, the text before the first marker (the rule is
    // reader::title's, told in docs/model-file.md): it heads the drawing and the file of a found
    // form. Empty when the file has none.
    std::string title;
    // The fingerprint of the model file's bytes as the reader read them: what a run records as
    // computed from.
    Fingerprint source;

    // Run parameters, in the order of the model file.
    double curvature_factor = 0.0;
    int line_search_limit = 0;
    double tolerance_factor = 0.0;
    double force_scale = 0.0;
    int iteration_limit = 0;
    int memory_size = 0;

    // A run setting from the command line, never from the file: elements in state 0 or 1 carry
    // no compression, going slack where their chord is shorter than their rest length.
    bool tension_only = false;

    // Nodes as read; never changed (vertex adds the displacements).
    int node_count = 0;
    Vector coord_x, coord_y, coord_z;

    NLP::Array<Material> materials;
    // The remark of each material's line (remarks[m - 1]), the text after its weight without
    // the outer blanks, as the engineer wrote it ("bar  CHS 273x10 mast"): a model written again
    // keeps it. Empty where the line has none, and the table empty for a model made by a program.
    std::vector<std::string> remarks;
    // Per material (sliding_materials[m - 1]), 1 where its remark makes its elements sliding
    // cables: each chain of them runs freely through the nodes inside it (mechanics/sliding.hpp).
    // Empty where no material is one.
    std::vector<unsigned char> sliding_materials;
    bool sliding_material(int m) const {
        return !sliding_materials.empty() && sliding_materials[static_cast<std::size_t>(m - 1)];
    }

    int element_count = 0;
    NLP::Array<Element> elements;
    // The sliding cables, found by start (empty where no material is sliding), and per element
    // the cable it belongs to (sliding_of[e - 1], 1-based; 0 for none; empty with no cables).
    std::vector<SlidingCable> sliding;
    std::vector<int> sliding_of;

    // Node by direction, as read and never changed: whether input.txt supports the direction,
    // its displacement prescribed (prescribed), or leaves it free to move.
    NodeTable<bool> supported;
    NodeTable<double> prescribed;
    NodeTable<double> load;

    // Node by direction, numbered by start (absent before): the free directions are the dofs
    // 1..variable_count, the supported ones the numbers after them.
    NodeTable<int> dof_number;
    int variable_count = 0;
    Vector variables;  // displacements of the free dofs
    Vector gradient;   // out-of-balance force at each free dof
    double energy = 0.0;
    double allowable_residue = 0.0;
    int minor_iterations = 0;

    // After start: the displacement of a node in a direction for the displacements x of the free
    // dofs (x at its dof where free, the prescribed displacement where supported), by default
    // those of the model.
    double displacement(const Vector& x, int node, int direction) const {
        const int d = dof_number(node, direction);
        return d <= variable_count ? x(d) : prescribed(node, direction);
    }
    double displacement(int node, int direction) const {
        return displacement(variables, node, direction);
    }
};

}  // namespace model
