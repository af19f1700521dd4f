// Generated cable nets, written as model files: the nets engineers start from (a saddle over a
// square plan, a flat square net, a ring-and-spoke net, a single cable, a four-point sail) and
// the structures that mix cables with members that push (a guyed mast, a bicycle-wheel roof, a
// four-point roof on two guyed masts), in any size.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace gen {

struct Options {
    std::string kind = "hypar";  // hypar, flat, radial, cable, sail, mast, wheel, roof
    int size = 30;  // nodes per side; segments of a cable; spokes; mast panels; half sail steps
    int rings = 0;  // rings of a radial net (0: size / 4, at least 2); segments of a wheel's
                    // radial cable (0: 4)
    double span = -1.0;   // plan size (m): side of a square net, outer diameter, cable span,
                          // diameter of a mast's anchor circle; < 0: 20 for a roof, 30 otherwise
    double rise = -1.0;   // saddle rise, cable sag, wheel post height, rise of a roof's high
                          // corners over its low ones (m); < 0: the default
    double inner = -1.0;  // inner ring diameter of a radial net or wheel (m); < 0: a fifth of span
    double modulus = 1.6e8;    // kN/m2, steel strand
    double area = 1.5e-4;      // m2
    double weight = 0.012;     // kN/m
    double pretension = 30.0;  // kN reached by shortening every cable, in the drawn geometry
    double load = 0.5;         // kN/m2 downward on the plan (hypar, radial, sail, wheel);
                               // kN per node (cable)
    double point = 10.0;       // kN downward at the centre node (flat)
    // A cable longer than its span, drawn straight (or on the arc of rise): it has to find its
    // sag. length is its whole unstressed length (< 0: 1.02 span).
    bool slack = false;
    double length = -1.0;
    double uplift = 0.0;       // kN/m2 upward on the plan of a sail, wind suction
    double height = -1.0;      // m, of a mast [30] or of a roof's mast heads [0.4 span]
    int guys = 3;              // guys of a mast at each guyed level, 3 or 4
    bool mid = false;          // a mast guyed at mid-height too
    double wind = 5.0;         // kN along X at the head of a mast
    double bar_area = 4.0e-3;  // m2 of the steel bars (mast, wheel's ring and posts, roof's masts)
    // A four-point roof: its masts lean outward by lean degrees from the vertical; its net
    // cables have the force density density (kN/m), its edge cables the force edge (kN); its
    // masts push with mast_force and its guys pull with guy_force (kN; < 0: the forces that
    // balance the pull of the edges at the heads, estimated from the drawing). held: the high
    // corners held, without masts.
    double lean = 10.0;
    double density = 2.0;
    double edge = 50.0;
    double mast_force = -1.0;
    double guy_force = -1.0;
    bool held = false;
    // Run parameters.
    double curvature = 0.9;
    int line_search = 20;
    double tolerance = 1.0e-3;
    double force_scale = 1.0;
    int iterations = 10000;
    int memory = 5;
};

// One net as lists; numbers are 1-based as in the model file.
struct GeneratedNet {
    std::string title;
    std::vector<double> x, y, z;  // per node
    struct Material {
        double modulus, area, weight;
        bool bar;            // a member that pushes; written as the remark "bar"
        std::string remark;  // written after the values (after "bar" for a bar)
    };
    std::vector<Material> materials;
    struct Element {
        int end1, end2;
        int material;
        int state;   // 0 stress-free as drawn, 1 shortened by cut
        double cut;  // shortening for the pretension; negative lengthens
    };
    std::vector<Element> elements;
    std::string states_note = "every cable shortened to its pretension";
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
// net (a kind unknown, a size too small, a length or span out of range, an option of another
// kind).
GeneratedNet build(const Options& options);

// Writes the net as a model file; false when the file cannot be written.
bool write(const GeneratedNet& net, const Options& options, std::FILE* file);

}  // namespace gen
