// The cutting list: the pieces a fabricator makes the net of, each with the unstressed length of
// its elements and the running length at each node along it, where its clamps go.
//
// A piece is a cable or a bar. A bar (an element of a material marked bar) is a piece of its own.
// A cable is a chain of cable elements of one material that runs on through a node into the
// element most nearly in line with it, in the net as given: at each node the elements of one
// material that meet there are joined in pairs, the pair that bends least first, as long as it
// bends by less than bend_limit_degrees (the angle between the direction the first element
// arrives in and the one the second leaves in), and an element joined at that node takes no other
// partner there. Of two pairs that bend alike, the one of the lower element numbers is joined
// first. An element of no length bends by no angle and is joined to nothing. A sliding cable
// (mechanics/sliding.hpp) is one piece along its whole chain, however it bends: at a node where
// exactly two elements of its material meet they are joined, and where one, three or more do
// none is.
//
// The pieces are numbered in the order of their lowest-numbered element. A chain open at both
// ends runs from the end whose last element has the lower number (a single element from its end
// 1); a closed ring from end 1 of its lowest-numbered element, in that element's direction, round
// to the same node.
#pragma once

#include <vector>

#include "model/design.hpp"
#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace post {

// The bend beyond which a cable stops at a node rather than run on.
inline constexpr double bend_limit_degrees = 30.0;

// One element of a piece, in the piece's direction: from node from to node to.
struct Step {
    int element;
    int from;
    int to;
};

// Piece p's steps are steps[first], ..., steps[first + count - 1], in order along it.
struct Piece {
    bool bar;
    int material;
    int first;
    int count;
};

struct Pieces {
    std::vector<Piece> pieces;
    std::vector<Step> steps;  // every element of the net once, piece after piece
};

// The pieces the fabricator makes the net of, as given.
Pieces pieces_of_net(const model::Model& model, double bend_limit = bend_limit_degrees);

// How the pieces of material m are made: under the force of its design data and with its end
// allowance added at each end of a piece for a cable material design.txt names, under force and
// with none for any other.
struct Making {
    double force;
    double allowance;
};
Making making(const model::Design& design, int material, double force);

// The length to cut element e to, measured under a manufacturing force (0 for none):
// mechanics::unstressed_length (state 2 from its length in the report's equilibrium) stretched
// by mechanics::length_under_force.
double cutting_length(const model::Model& model, const results::Report& report, int e,
                      double force);

}  // namespace post
