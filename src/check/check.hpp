// The model checker: what in a model, as read, will hurt its run, each finding at the line of
// the model file that defines what it concerns.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "reader/sources.hpp"

namespace check {

using model::Model;
using NLP::Fixed;
using reader::Sources;

enum class Severity { note, warning };

struct Finding {
    long long line;  // in the model file
    Severity severity;
    std::string text;
};

struct Check {
    std::vector<Finding> findings;  // in the order of their lines
    int node_count = 0;
    int element_count = 0;
    int free_count = 0;  // free degrees of freedom
    // The materials defined, and the elements of one, by type: bars push, cables do not under
    // cablenet --tension-only.
    int bar_materials = 0;
    int cable_materials = 0;
    int bar_elements = 0;
    int cable_elements = 0;
    int sliding_cables = 0;  // chains of elements of sliding materials (mechanics/sliding.hpp)
    int warnings = 0;
    int notes = 0;
};

// Checks a model as the reader left it, with the lines it was read from. When every element
// names existing nodes and a material, builds the initial state on the model (start) to look
// at the starting geometry and forces; the model is then no longer as read.
Check check(Model& model, const Sources& sources);

// What the lines of a reading tell on their own, even of a reading that failed: markers taken
// for a header.
std::vector<Finding> markers(const Sources& sources);

// "name:LINE: warning: text" (or note) for each finding.
std::string listing(const std::vector<Finding>& findings, const std::string& name);

// The findings, then "name: N cable materials, N bar materials; N cable elements, N bar
// elements" ("; N sliding cables" after it where there are any) and "name: N nodes, N elements, N
// free degrees of freedom; N warnings, N notes".
std::string report(const Check& check, const std::string& name);

}  // namespace check
