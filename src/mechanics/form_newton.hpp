// Prescribed forces by Newton's method: the free coordinates of the nodes and the force
// densities of the prescribed-force elements found together, from the equations
//   at each free dof:               sum over the elements e = (i, j) of q_e (x_i - x_j) - p_i = 0
//   at each prescribed element e:   q_e L_e(x) - F_e = 0
// Both kinds of equation are forces, so the norm of their residues weighs them alike, and the
// second is linear in q_e with the coefficient L_e > 0: eliminating each q_e step leaves the
// symmetric tangent K(q) - sum over prescribed e of q_e u_e u_e^T (u_e the unit vector along
// the element), in which a prescribed element adds q_e (I - u_e u_e^T), positive semidefinite
// for a pull. A net that only pulls is factored by Cholesky, one with bars in compression by
// LU.
#pragma once

#include <vector>

#include "mechanics/form.hpp"
#include "nlp/sparse.hpp"

namespace mechanics {

// The loads of direction k by node: those read, with the self-weight of the given lengths in
// Z, added element by element as start adds it.
NLP::Vector form_loads(const model::Model& model, int k, bool self_weight,
                       const NLP::Vector& length);

// A copy of v.
NLP::Vector copy(const NLP::Vector& v);

// The pattern of a lower triangle from the rows of each of its columns (in any order, each at
// least its column, repeats allowed): each column's rows sorted, once each, every value 0.
void lower_triangle(std::vector<std::vector<int>>& rows, NLP::Sparse& matrix);

// The position in matrix.value of entry (r, c), r >= c, of the pattern.
int entry(const NLP::Sparse& matrix, int r, int c);

// Newton's method with a backtracking line search on the norm of the residues (in a net that
// only pulls, each fraction also with the prescribed densities at F / L of the lengths it
// reaches), from the coordinates of form (supports in place) and the densities q, until both
// kinds of residue are at rounding: within a few times what the last bits of the coordinates
// and of the sums of forces resolve. The self-weight, with options.self_weight, is that of the
// lengths of each trial point in the residues; its change with the lengths, which the symmetric
// tangent leaves out, is in each step by GMRES with the tangent's factor as preconditioner.
// After each step the factor of the last tangent is tried first for the next one, and the
// tangent is factored again where a few products do not solve it.
// Writes the form found into form.x, y, z and q, counting each step in form.rounds and each
// factorisation of the tangent in form.factorisations. Gives a failure
// where the start has a prescribed element of no length (shrinks) or a length that is no number
// (forces_run_away), where the steps run out (forces_unmatched, at options.rounds), where no
// step lowers the residues short of a form (forces_unbalanced): the forces admit none, or where
// they draw the ends of a prescribed element together (ends_meet: below a millionth of its
// drawn length, or shrinking while the steps stall), with the fraction of the loads and
// self-weight between which the steps find its forms cease.
FormFailure match_forces(const model::Model& model, const FormOptions& options, NLP::Vector& q,
                         Form& form);

}  // namespace mechanics
