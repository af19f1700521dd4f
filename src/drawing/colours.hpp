// The colours of net.svg: an axial load's shade on the scale of its sign and material, the bands
// of a grouped drawing, and the dashes that mark compression, slack elements and bars.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace drawing {

// The colour bands of a grouped drawing, across each scale from its least to its largest load.
inline constexpr int svg_bands = 21;

// The axial loads the colours run between: those of the elements that are neither slack nor
// without a finite load, tension and compression each on a scale of its own from its least load
// to its largest, so that the forces of the cables read apart whatever a mast carries.
struct Scale {
    bool tension = false;  // whether any load is positive
    double tension_least = 0.0;
    double tension_most = 0.0;
    bool compression = false;        // whether any load is negative
    double compression_least = 0.0;  // the negative load nearest zero
    double compression_most = 0.0;   // the most negative load
};

// The scale of the loads of a run's report, its slack elements left out.
Scale colour_scale(const model::Model& model, const results::Report& report);

// The scale of these loads (1..element count), the elements marked in left_out left out.
Scale colour_scale(const NLP::Vector& axial_load, const NLP::Array<bool>& left_out);

// The scales a drawing colours by: a pair of them (tension, compression) for the elements of
// each material. The members of one material are one kind (the net's cables, the edge cables,
// the guys, the masts), sized for loads of one order and checked against one capacity: on a
// scale of their own the net's cables of 20 to 60 kN take every shade of it, where beside a few
// guys of 600 kN on one scale they would all take its lightest.
struct Scales {
    std::vector<Scale> of_material;  // by material 1..count (entry 0 unused)
    Scale any;                       // over every material: which signs are present
    // The scale of element e's material.
    const Scale& of(const model::Model& model, int e) const;
};

// The scales of these loads (1..element count), the elements marked in left_out left out.
Scales colour_scales(const model::Model& model, const NLP::Vector& axial_load,
                     const NLP::Array<bool>& left_out);

// The scales of utilisations (1..element count, below 0 in compression), one for every material:
// from 0 to 1 each way, or to the largest beyond 1, so that a member used fully takes the darkest
// shade whatever its material.
Scales utilisation_scales(const model::Model& model, const NLP::Vector& signed_use);

// A load of zero, or of a sign the scale has none of.
inline constexpr const char* zero_colour = "#999999";
// The ends of the two scales, from the least to the largest load.
inline constexpr const char* tension_low_colour = "#fdae61";
inline constexpr const char* tension_high_colour = "#67001f";
inline constexpr const char* compression_low_colour = "#92c5de";
inline constexpr const char* compression_high_colour = "#053061";
// An axial load that is not a number; a slack element (dotted).
inline constexpr const char* nan_colour = "#000000";
inline constexpr const char* slack_colour = "#888888";

// The colour "#rrggbb" of an axial load on the scale of its sign, linear between the scale's
// ends and rounded per channel; a load beyond the scale takes its end's colour, a single load of
// a sign the colour of the largest.
std::string shade(double axial_load, const Scale& scale);

// The colour band of a load in a grouped drawing: svg_bands of equal width across the scale of
// its sign, from its least load to its largest, each drawn in the colour of the load at its
// middle; a single load of a sign takes the last band, in the colour of the largest.
int band(double n, double least, double most);

// The load at the middle of band b, whose colour the band is drawn in.
double band_load(int b, double least, double most);

// The dashes of an element in equilibrium: compression dashed, a slack element dotted.
inline constexpr const char* dashed = "5 3";
inline constexpr const char* dotted = "0.1 3.5";
// A bar is drawn twice as thick as a cable. Its round caps reach half its width past each dash,
// so its dashes are spaced wider to keep a gap.
inline constexpr const char* bar_width = "3.6";
inline constexpr const char* bar_dashed = "8 8";

}  // namespace drawing
