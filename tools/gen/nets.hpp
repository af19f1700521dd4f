// Generated cable nets, written as model files: the nets engineers start from (a saddle over a
// square plan, a flat square net, a ring-and-spoke net, a single cable), in any size.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace gen {

struct Options {
    std::string kind = "hypar";  // hypar, flat, radial, cable, sail
    int size = 30;               // nodes per side; segments of a cable; spokes of a radial net
    int rings = 0;               // rings of a radial net (0: size / 4, at least 2)
    double span = 30.0;          // plan size (m): side of a square net, outer diameter, cable span
    double rise = -1.0;          // saddle rise or cable sag (m); < 0: a fifth of the span
    double inner = -1.0;         // inner ring diameter of a radial net (m); < 0: a fifth of span
    double modulus = 1.6e8;      // kN/m2, steel strand
    double area = 1.5e-4;        // m2
    double weight = 0.012;       // kN/m
    double pretension = 30.0;    // kN reached by shortening every cable, in the drawn geometry
    double load = 0.5;           // kN/m2 downward on the plan (hypar, radial); kN per node (cable)
    double point = 10.0;         // kN downward at the centre node (flat)
    // Run parameters.
    double curvature = 0.9;
    int line_search = 20;
    double tolerance = 1.0e-3;
    double force_scale = 1.0;
    int iterations = 10000;
    int memory = 5;
};

// One net as lists; numbers are 1-based as in the model file.
struct Net {
    std::string title;
    std::vector<double> x, y, z;  // per node
    struct Cable {
        int end1, end2;
        double cut;  // shortening for the pretension (state 1)
    };
    std::vector<Cable> cables;
    struct Support {
        int node, direction;
    };
    std::vector<Support> supports;
    struct Load {
        int node, direction;
        double force;
    };
    std::vector<Load> loads;
};

// Builds the net the options describe. Throws model::UseError on options that make no
// net (a kind unknown, a size too small).
Net build(const Options& options);

// Writes the net as a model file; false when the file cannot be written.
bool write(const Net& net, const Options& options, std::FILE* file);

}  // namespace gen
