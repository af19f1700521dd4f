// Pressures that turn with their panels as a potential: the work a pressure does is the
// pressure times the volume its panels sweep. With the boundary of the loaded panels held, the
// potential's derivatives are the pressures' consistent loads on every free direction, so that
// the net's energy with it is minimised as any other, and Newton's matrix takes its second
// derivatives (which join the corners of each panel).
#pragma once

#include <vector>

#include "mechanics/panels.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "nlp/nlp.hpp"

namespace mechanics {

class PressurePotential {
  public:
    // Whether the potential is exact for a run's combined pressures that turn with their panels on
    // a model through start: every edge of the loaded panels along which their pressures do not
    // cancel (the edge of the loaded covering, or one between two pressures) has both ends held
    // in all three directions. Elsewhere the swept volume depends on the path the edge takes,
    // and the pressures are no potential's.
    static bool exact(const model::Model& model, const std::vector<model::Panel>& panels,
                      const CombinedPressures& pressures);

    // For a model through start, at its displacements then (the potential's zero).
    PressurePotential(const model::Model& model, const std::vector<model::Panel>& panels,
                      const CombinedPressures& pressures);

    // Adds the potential at the free displacements x to the value f and returns it: f minus
    // the sum from 0.0 over the loaded panels in number order of pressure x (V(x) - V at the
    // start), V a panel's volume over one point, the same for all (the cone's apex); and subtracts
    // its loads, the consistent loads of mechanics::panel_shares, from g on every free direction.
    // The loads are summed among themselves first, from 0.0 panel by panel, so that where those of
    // neighbouring panels cancel the net's own forces in g are not lost in their rounding.
    double add(double f, int n, const NLP::Vector& x, NLP::Vector& g) const;

    // The pairs of free dofs (0-based, row >= column) that the second derivatives join.
    std::vector<std::pair<int, int>> couplings() const;

    // Adds the second derivatives at x into h through at(row, column), which gives the entry of
    // the lower triangle (row >= column, 0-based free dofs).
    template <class At>
    void add_hessian(const NLP::Vector& x, At at) const;

    int panel_count() const { return static_cast<int>(loaded_.size()); }

  private:
    // Where a corner stands for displacements x: base(k) + x(dof(k) + 1) where dof(k) >= 0, else
    // base(k), the position as drawn moved by its prescribed displacement.
    struct Corner {
        NLP::Fixed<double, 3> base;
        NLP::Fixed<int, 3> dof;  // 0-based free dof, -1 held
    };
    struct Loaded {
        model::Panel panel;
        int corners;
        double pressure;
        NLP::Fixed<Corner, 4> at;
    };
    std::vector<Loaded> loaded_;
    // The free dofs that the loaded panels' corners move (0-based, ascending), and by free dof
    // the pressures' loads of the latest add.
    std::vector<int> touched_;
    mutable std::vector<double> loads_;
    NLP::Fixed<double, 3> origin_{};
    double start_ = 0.0;  // the sum of pressure x V at the start

    // The positions of a panel's corners, and its volume over the origin from its shares there.
    NLP::Fixed<NLP::Fixed<double, 3>, 4> positions(const Loaded& loaded,
                                                   const NLP::Vector& x) const;
    double volume(const Loaded& loaded, const NLP::Fixed<NLP::Fixed<double, 3>, 4>& y,
                  const mechanics::PanelShares& shares) const;
    // The second derivative of a panel's V across corners p and q (p != q, 1-based), directions
    // i and j, its corners at y.
    double second(const Loaded& loaded, const NLP::Fixed<NLP::Fixed<double, 3>, 4>& y, int p, int q,
                  int i, int j) const;
    // Calls visit(loaded, p, q, i, j, row, column) for each pair of free dofs, row >= column,
    // of corners p != q of a loaded panel and directions i, j.
    template <class Visit>
    void couplings_of(Visit visit) const;

    friend class PressureStiffness;
};

template <class Visit>
void PressurePotential::couplings_of(Visit visit) const {
    for (const Loaded& loaded : loaded_)
        for (int p = 1; p <= loaded.corners; ++p)
            for (int q = 1; q <= loaded.corners; ++q) {
                if (p == q) continue;
                for (int i = 1; i <= 3; ++i) {
                    const int row = loaded.at(p).dof(i);
                    if (row < 0) continue;
                    for (int j = 1; j <= 3; ++j) {
                        const int column = loaded.at(q).dof(j);
                        if (column >= 0 && row >= column) visit(loaded, p, q, i, j, row, column);
                    }
                }
            }
}

template <class At>
void PressurePotential::add_hessian(const NLP::Vector& x, At at) const {
    const Loaded* last = nullptr;
    NLP::Fixed<NLP::Fixed<double, 3>, 4> y{};
    couplings_of([&](const Loaded& loaded, int p, int q, int i, int j, int row, int column) {
        if (&loaded != last) {
            y = positions(loaded, x);
            last = &loaded;
        }
        double& entry = at(row, column);
        entry = entry - loaded.pressure * second(loaded, y, p, q, i, j);
    });
}

// Newton's matrix of the net with the potential of its pressures: the stiffness matrix's
// pattern joined across the corners of every loaded panel. The exact matrix adds the
// potential's second derivatives, which are indefinite; the convex one leaves them out (as it
// leaves out a compressed element's geometric part) and counts each loaded panel as a term
// left out.
class PressureStiffness {
  public:
    PressureStiffness(StiffnessMatrix& stiffness, const PressurePotential& potential);
    NLP::Sparse pattern() const { return pattern_; }
    int hessian(int n, const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature);

  private:
    StiffnessMatrix& stiffness_;
    const PressurePotential& potential_;
    NLP::Sparse pattern_;            // the joined pattern, its values zero
    NLP::Sparse net_;                // the stiffness matrix's own
    std::vector<std::size_t> into_;  // per entry of net_, its place in the joined pattern
};

}  // namespace mechanics
