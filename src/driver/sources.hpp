// Where each datum of a model file stands: an observer that the reader fills, when it is given
// one, with the line of every marker, count, header and data line it reads. Whatever talks
// about a model's lines (the model checker) takes them from here, from the program's own
// reading of the file, never from a second one. Lines are numbered from 1; 0 means none.
#pragma once

#include <vector>

#include "driver/model.hpp"

namespace driver {

// A data line replaced by a later one for the same entry: the later line wins.
struct Repeat {
    int number;     // node, material or element; the node of a support or a load
    int direction;  // 1..3 for a support or a load, 0 elsewhere
    long long earlier;
    long long later;
};

// The lines of one section as the reader met them.
struct SectionLines {
    long long marker = 0;  // the line starting with ':' that opened the section
    long long count = 0;   // where the count stands (the first run parameter in section 1)
    long long header = 0;  // the line skipped as a header; 0 when none was skipped
    // The header line began with ':': a marker was taken for the header, and the reader went
    // on to the following marker for the next section.
    bool header_is_marker = false;
    std::vector<Repeat> repeats;  // in the order of the file
};

struct Sources {
    SectionLines parameters, nodes, materials, elements, states, supports, loads;

    // The line of the last data line naming each entry, where the entry's number stands;
    // 0 when no line of the section names it. Created with their sections.
    NLP::Array<long long> node_lines;      // by node
    NLP::Array<long long> material_lines;  // by material
    NLP::Array<long long> element_lines;   // by element
    NLP::Array<long long> state_lines;     // by element
    NodeTable<long long> support_lines;    // by node and direction
    NodeTable<long long> load_lines;       // by node and direction
};

}  // namespace driver
