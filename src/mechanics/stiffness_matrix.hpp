// The stiffness matrix of the net over its free displacements, for Newton's method: the
// pattern once (which free dofs an element joins), the values at any displacement.
#pragma once

#include <vector>

#include "model/model.hpp"
#include "nlp/nlp.hpp"

namespace mechanics {

class StiffnessMatrix {
  public:
    // The model must have been through start; its tables must not change while this lives.
    explicit StiffnessMatrix(const model::Model& model);

    // The lower triangle's pattern, its values zero.
    NLP::Sparse pattern() const;

    // The matrix at the free displacements x(1..n) into h, a matrix of this pattern; returns
    // how many elements are in compression there. The exact matrix (NLP::Curvature::exact)
    // keeps their negative geometric part, which may make it indefinite; the convex part
    // leaves it out, the matrix of the net's stable part. A slack cable of a tension-only run
    // has only a token of its axial part in either (law.hpp), or nothing where token is false
    // (the natural frequencies, to which a slack cable adds no stiffness).
    int hessian(int n, const NLP::Vector& x, NLP::Sparse& h,
                NLP::Curvature curvature = NLP::Curvature::convex, bool token = true);

  private:
    const model::Model& model_;
    NLP::Sparse pattern_;  // without values
    // Per node and direction: the 0-based free dof, or -1 where the direction is fixed.
    std::vector<int> free_;
    // Per element: where the rows of its higher-numbered end begin among the neighbour rows of
    // its lower-numbered end's columns (0-based, in dofs); -1 where the ends do not both have a
    // free dof or are one node.
    std::vector<int> offset_;
    // With sliding cables, which couple every pair of their nodes, each node's neighbour list:
    // node i's higher-numbered neighbours are neighbour_[first_[i] .. ends_[i] - 1], sorted, and
    // rows_before_ where each one's rows begin among the node's neighbour rows. Empty without.
    std::vector<int> first_, ends_, neighbour_, rows_before_;

    // Where the rows of q begin below the columns of p, p < q, both joined.
    int coupling(int p, int q) const;
    int slide(const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature);
};

}  // namespace mechanics
