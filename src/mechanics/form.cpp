#include "mechanics/form.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "model/references.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/lu.hpp"
#include "nlp/sparse.hpp"

namespace mechanics {

using model::DataError;
using model::Element;
using model::Model;
using NLP::Vector;

namespace {

const char* const kAxis[] = {"X", "Y", "Z"};

// "name:line: " of entry i of a table of lines, or "name: " where the line is not known.
std::string where(const std::string& name, const NLP::Array<long long>& lines, int i) {
    if (lines.created() && i >= 1 && i <= lines.length() && lines(i) > 0)
        return name + ":" + std::to_string(lines(i)) + ": ";
    return name + ": ";
}

// Where an element's pretension is written: its state line, else its element line.
std::string where_element(const std::string& name, const reader::Sources& sources, int e) {
    if (sources.state_lines.created() && e <= sources.state_lines.length() &&
        sources.state_lines(e) > 0)
        return where(name, sources.state_lines, e);
    return where(name, sources.element_lines, e);
}

std::string text(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", x);
    return buffer;
}

// The chord of an element between its end nodes at the given coordinates, as start measures it.
double span(const Vector& x, const Vector& y, const Vector& z, const Element& element) {
    const int a = element.end_nodes(1);
    const int b = element.end_nodes(2);
    return chord(x(b) - x(a), y(b) - y(a), z(b) - z(a));
}

// The force of an element in the geometry as drawn, as the element law gives it there: the
// shortening of state 1 stretches the rest length L - c back to L.
double drawn_force(const Model& model, const Element& element, double length) {
    const model::Material& material = model.materials(element.material);
    if (element.state == 1)
        return (cut_strain(length, element.cut) * material.modulus) * material.area;
    if (element.state == 2) return element.cut * material.area;
    return 0.0;
}

// The equations of one direction: the free nodes of the direction in node order, their places
// in the matrix, and where each element adds its q. Factored by Cholesky while every q is
// positive; a bar in compression makes the matrix indefinite, and LU factors it.
struct System {
    int direction;
    std::vector<int> nodes;  // the free nodes, by place 0..n-1
    std::vector<int> place;  // by node 1..node_count (entry 0 unused): its place, or -1 if fixed
    NLP::Sparse matrix;
    // Per element with q > 0: the positions in matrix.value of its two diagonal terms and its
    // term off the diagonal, -1 where an end is fixed.
    std::vector<int> diagonal1, diagonal2, across;
    std::unique_ptr<NLP::Cholesky> cholesky;
    std::unique_ptr<NLP::LU> lu;
    bool factored = false;  // for the force densities of now
};

// Whether a bar is in compression: its q below 0.
bool compressed(const Vector& q) {
    for (int e = 1; e <= q.length(); ++e)
        if (q(e) < 0.0) return true;
    return false;
}

// The free nodes of the direction that no element with a force joins to a node fixed in it.
// A bar in compression holds its end as a cable does (its q only has the other sign); where
// compressions cancel the tensions at a node, the factorisation finds it.
std::vector<int> unheld(const Model& model, const Vector& q, int k) {
    const int n = model.node_count;
    std::vector<std::vector<int>> neighbours(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = model.elements(e).end_nodes(1);
        const int b = model.elements(e).end_nodes(2);
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
    std::vector<char> held(static_cast<std::size_t>(n) + 1, 0);
    std::vector<int> queue;
    for (int i = 1; i <= n; ++i) {
        if (model.dof(i, k) != 0) {
            held[i] = 1;
            queue.push_back(i);
        }
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const int j : neighbours[queue[next]]) {
            if (!held[j]) {
                held[j] = 1;
                queue.push_back(j);
            }
        }
    }
    std::vector<int> result;
    for (int i = 1; i <= n; ++i)
        if (!held[i]) result.push_back(i);
    return result;
}

// Every free node held in each of its free directions, or a DataError naming the first node
// that is not, with its directions and how many others share its fault.
void require_held(const Model& model, const Vector& q, const reader::Sources& sources,
                  const std::string& name) {
    std::vector<int> directions(static_cast<std::size_t>(model.node_count) + 1, 0);
    int first = 0;
    int count = 0;
    for (int k = 1; k <= 3; ++k) {
        for (const int i : unheld(model, q, k)) {
            if (directions[i] == 0) count = count + 1;
            directions[i] = directions[i] | (1 << (k - 1));
            if (first == 0 || i < first) first = i;
        }
    }
    if (count == 0) return;
    std::vector<std::string> free;
    for (int k = 1; k <= 3; ++k)
        if (directions[first] & (1 << (k - 1))) free.push_back(kAxis[k - 1]);
    std::string axes = free[0];
    for (std::size_t f = 1; f < free.size(); ++f)
        axes += (f + 1 == free.size() ? " and " : ", ") + free[f];
    std::string others;
    if (count == 2) others = " (and 1 more node likewise)";
    if (count > 2) others = " (and " + std::to_string(count - 1) + " more nodes likewise)";
    throw DataError(where(name, sources.node_lines, first) + "node " + std::to_string(first) +
                    " is free in " + axes + " but no chain of elements with a force density " +
                    (compressed(q) ? "other than 0" : "above 0") +
                    " joins it to a node supported in that direction" + others +
                    ": its place is not determined; support it, or give a force to an element "
                    "that joins it to the held net");
}

// The Cholesky factor keeps the matrix's address: s stays where it is.
void assemble(const Model& model, const Vector& q, int k, System& s) {
    s.direction = k;
    s.place.assign(static_cast<std::size_t>(model.node_count) + 1, -1);
    for (int i = 1; i <= model.node_count; ++i) {
        if (model.dof(i, k) == 0) {
            s.place[i] = static_cast<int>(s.nodes.size());
            s.nodes.push_back(i);
        }
    }
    const int n = static_cast<int>(s.nodes.size());
    // The rows of each column of the lower triangle: the diagonal, and the free neighbours
    // after it in place order.
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) rows[j].push_back(j);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = s.place[model.elements(e).end_nodes(1)];
        const int b = s.place[model.elements(e).end_nodes(2)];
        if (a < 0 || b < 0 || a == b) continue;
        rows[std::min(a, b)].push_back(std::max(a, b));
    }
    s.matrix.n = n;
    s.matrix.start.push_back(0);
    for (int j = 0; j < n; ++j) {
        std::vector<int>& column = rows[j];
        std::sort(column.begin(), column.end());
        column.erase(std::unique(column.begin(), column.end()), column.end());
        s.matrix.row.insert(s.matrix.row.end(), column.begin(), column.end());
        s.matrix.start.push_back(static_cast<int>(s.matrix.row.size()));
    }
    s.matrix.value.assign(s.matrix.row.size(), 0.0);
    // The position of entry (r, c), r >= c, in the pattern.
    const auto position = [&s](int r, int c) {
        const auto first = s.matrix.row.begin() + s.matrix.start[c];
        const auto last = s.matrix.row.begin() + s.matrix.start[c + 1];
        return static_cast<int>(std::lower_bound(first, last, r) - s.matrix.row.begin());
    };
    const std::size_t elements = static_cast<std::size_t>(std::max(model.element_count, 0)) + 1;
    s.diagonal1.assign(elements, -1);
    s.diagonal2.assign(elements, -1);
    s.across.assign(elements, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = s.place[model.elements(e).end_nodes(1)];
        const int b = s.place[model.elements(e).end_nodes(2)];
        if (a == b) continue;  // a loop from a node to itself pulls nothing
        if (a >= 0) s.diagonal1[e] = position(a, a);
        if (b >= 0) s.diagonal2[e] = position(b, b);
        if (a >= 0 && b >= 0) s.across[e] = position(std::max(a, b), std::min(a, b));
    }
    if (compressed(q))
        s.lu = std::make_unique<NLP::LU>(s.matrix);
    else
        s.cholesky = std::make_unique<NLP::Cholesky>(s.matrix);
}

// Fills and factors the matrix with the force densities q.
void factor(const Model& model, const Vector& q, System& s) {
    std::fill(s.matrix.value.begin(), s.matrix.value.end(), 0.0);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        if (s.diagonal1[e] >= 0) s.matrix.value[s.diagonal1[e]] += q(e);
        if (s.diagonal2[e] >= 0) s.matrix.value[s.diagonal2[e]] += q(e);
        if (s.across[e] >= 0) s.matrix.value[s.across[e]] -= q(e);
    }
    if (s.lu && !s.lu->factor())
        throw DataError(std::string("the force density equations along ") + kAxis[s.direction - 1] +
                        " are singular to working precision: the compressions of the bars "
                        "balance the tensions wherever some nodes are, so their places are not "
                        "determined (a mechanism under these force densities); support more "
                        "nodes, or change the forces of the bars or of the elements that meet "
                        "them");
    if (s.cholesky && !s.cholesky->factor(0.0))
        throw DataError(std::string("the force density equations along ") + kAxis[s.direction - 1] +
                        " cannot be solved to working precision: the force densities of the "
                        "net span too many orders of magnitude");
    s.factored = true;
}

// Solves for the coordinates of the free nodes of the direction with the force densities q,
// factoring the matrix first unless that is done, and writes them into coordinate (by node);
// fixed ones are left as they are.
void solve(const Model& model, const Vector& q, const Vector& load, System& s, Vector& coordinate) {
    const int n = s.matrix.n;
    if (n == 0) return;
    if (!s.factored) factor(model, q, s);
    Vector b(n);
    for (int j = 0; j < n; ++j) b(j + 1) = load(s.nodes[j]);
    // The fixed end of an element pulls its free end towards it.
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = model.elements(e).end_nodes(1);
        const int c = model.elements(e).end_nodes(2);
        const int pa = s.place[a];
        const int pc = s.place[c];
        if (pa >= 0 && pc < 0) b(pa + 1) = b(pa + 1) + q(e) * coordinate(c);
        if (pc >= 0 && pa < 0) b(pc + 1) = b(pc + 1) + q(e) * coordinate(a);
    }
    Vector x(n);
    if (s.lu)
        s.lu->solve(b, x);
    else
        s.cholesky->solve(b, x);
    for (int j = 0; j < n; ++j) coordinate(s.nodes[j]) = x(j + 1);
}

// The loads of direction k by node: those read, with the self-weight of the given lengths in
// Z, added element by element as start adds it.
Vector loads(const Model& model, int k, bool self_weight, const Vector& length) {
    Vector load(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) load(i) = model.load(i, k);
    if (k != 3 || !self_weight) return load;
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const double w = weight_share(length(e), model.materials(element.material).weight);
        load(element.end_nodes(1)) = load(element.end_nodes(1)) - w;
        load(element.end_nodes(2)) = load(element.end_nodes(2)) - w;
    }
    return load;
}

// The cut of the rest length L - c that the force T stretches to L: T = E A c / (L - c), so
// c = L T / (E A + T); a compression T < 0 gives a lengthening, c < 0.
double formed_cut(double length, double force, double stiffness) {
    return length * (force / (stiffness + force));
}

// A found form beyond the range of the arithmetic (here: what is no number, and where). In
// the first round the loads or the force densities as read are too large for it; in a later
// one the rounds have run away: the weight lengthens the elements, the longer elements weigh
// more, and the lengths grow round by round past any number; or the densities of the forces,
// updated round by round, do. Each is the rounds' own failure, and no form is given.
[[noreturn]] void beyond_range(const FormOptions& options, int round, const std::string& what) {
    if (round > 1 && options.self_weight)
        throw DataError("the self-weight of the found form does not settle in " +
                        std::to_string(round) +
                        " rounds: the weight is too large for the force densities to carry, and "
                        "the lengths grow round by round past the range of the arithmetic (" +
                        what + "); nothing was written");
    if (round > 1)
        throw DataError("the forces of the found form do not reach those prescribed in " +
                        std::to_string(round) +
                        " rounds: the updated force densities run past the range of the "
                        "arithmetic (" +
                        what +
                        "): prescribed forces that no form balances at the supports; "
                        "nothing was written");
    throw DataError(what +
                    ": the loads or the force densities are beyond the range of the "
                    "arithmetic");
}

// A bar's rest length, L E A / (E A + T), is longer than its found length under a compression
// T < 0 and is no length at all when the compression reaches E A: refused, as no cut gives it.
void require_rest_lengths(const Model& model, const Form& form, const reader::Sources& sources,
                          const std::string& name) {
    for (int e = 1; e <= model.element_count; ++e) {
        if (!(form.density(e) < 0.0)) continue;
        const model::Material& material = model.materials(model.elements(e).material);
        const double stiffness = material.modulus * material.area;
        if (!(stiffness + form.force(e) > 0.0))
            throw DataError(where_element(name, sources, e) + "element " + std::to_string(e) +
                            " is compressed by " + text(-form.force(e)) +
                            " in the found form, no less than its axial stiffness (modulus x "
                            "area) " +
                            text(stiffness) + ": no rest length gives it that force");
        // So close to the stiffness that the lengthening is beyond the range of the arithmetic.
        if (!std::isfinite(formed_cut(form.length(e), form.force(e), stiffness)))
            throw DataError(where_element(name, sources, e) + "element " + std::to_string(e) +
                            " is compressed by " + text(-form.force(e)) +
                            " in the found form, so near its axial stiffness (modulus x area) " +
                            text(stiffness) +
                            " that its rest length is beyond the range of the arithmetic");
    }
}

}  // namespace

NLP::Vector densities(const Model& model, const reader::Sources& sources, const std::string& name) {
    // A wrong reference stops the run at the line of its element, in the order the analysis
    // meets them: every end node before any material.
    const auto line = [&](int e) {
        const std::string at = where(name, sources.element_lines, e);
        return at == name + ": " ? std::string() : at;
    };
    for (int e = 1; e <= model.element_count; ++e) model::require_end_nodes(model, e, line(e));
    for (int e = 1; e <= model.element_count; ++e) model::require_material(model, e, line(e));
    Vector q(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        if (element.state == 0) continue;
        const double length = span(model.coord_x, model.coord_y, model.coord_z, element);
        const double force = drawn_force(model, element, length);
        const std::string here = where_element(name, sources, e) + "element " + std::to_string(e);
        if (force == 0.0) continue;
        if (!(length > 0.0))
            throw DataError(here + " has no length as drawn (its end nodes coincide): its force " +
                            "has no direction and no force density");
        if (!std::isfinite(force))
            throw DataError(here + ": its force as drawn is no finite number (a cut of " +
                            text(element.cut) + " on a length of " + text(length) + ")");
        const model::Material& material = model.materials(element.material);
        if (force < 0.0 && !material.bar)
            throw DataError(here + " pushes with " + text(-force) +
                            " as drawn: a cable cannot, and form finding takes pulling elements "
                            "only (state 1 with a positive cut shorter than the element, state 2 "
                            "with a positive stress)");
        if (!(material.modulus * material.area > 0.0) ||
            !std::isfinite(material.modulus * material.area))
            throw DataError(here + " carries a force but its material " +
                            std::to_string(element.material) +
                            " has no axial stiffness (modulus x area): the found form gives each "
                            "force as a shortening, which needs one");
        q(e) = force / length;
    }
    return q;
}

Form form(const Model& model, const FormOptions& options, const reader::Sources& sources,
          const std::string& name) {
    Vector q = densities(model, sources, name);
    require_held(model, q, sources, name);

    Form result;
    result.x = Vector(model.node_count);
    result.y = Vector(model.node_count);
    result.z = Vector(model.node_count);
    Vector* const coordinates[] = {&result.x, &result.y, &result.z};
    const Vector* const drawn[] = {&model.coord_x, &model.coord_y, &model.coord_z};
    for (int k = 1; k <= 3; ++k) {
        for (int i = 1; i <= model.node_count; ++i) {
            const double moved = model.dof(i, k) != 0 ? model.prescribed(i, k) : 0.0;
            (*coordinates[k - 1])(i) = (*drawn[k - 1])(i) + moved;
        }
    }
    // One system per direction; directions with the same free nodes share one.
    std::vector<std::unique_ptr<System>> systems;
    int system_of[3];
    for (int k = 1; k <= 3; ++k) {
        system_of[k - 1] = -1;
        for (int m = 1; m < k; ++m) {
            bool same = true;
            for (int i = 1; i <= model.node_count && same; ++i)
                same = (model.dof(i, k) == 0) == (model.dof(i, m) == 0);
            if (same) {
                system_of[k - 1] = system_of[m - 1];
                break;
            }
        }
        if (system_of[k - 1] < 0) {
            system_of[k - 1] = static_cast<int>(systems.size());
            systems.push_back(std::make_unique<System>());
            assemble(model, q, k, *systems.back());
        }
    }

    // The lengths that give the self-weight: as drawn at first, then as found.
    Vector weighed(model.element_count);
    for (int e = 1; e <= model.element_count; ++e)
        weighed(e) = span(model.coord_x, model.coord_y, model.coord_z, model.elements(e));
    result.length = Vector(model.element_count);
    result.force = Vector(model.element_count);
    for (int round = 1;; ++round) {
        for (int k = 1; k <= 3; ++k) {
            System& s = *systems[system_of[k - 1]];
            s.direction = k;
            solve(model, q, loads(model, k, options.self_weight, weighed), s, *coordinates[k - 1]);
        }
        result.rounds = round;
        for (int i = 1; i <= model.node_count; ++i) {
            if (!std::isfinite(result.x(i)) || !std::isfinite(result.y(i)) ||
                !std::isfinite(result.z(i)))
                beyond_range(options, round,
                             where(name, sources.node_lines, i) + "node " + std::to_string(i) +
                                 ": its found coordinates are no numbers");
        }
        // How far the found form is from the one asked for: forces of state-2 elements
        // (relative), lengths that gave the self-weight (relative, to rounding).
        double mismatch = 0.0;
        int worst = 0;
        double drift = 0.0;
        for (int e = 1; e <= model.element_count; ++e) {
            const Element& element = model.elements(e);
            const double length = span(result.x, result.y, result.z, element);
            result.length(e) = length;
            result.force(e) = q(e) * length;
            if (!std::isfinite(length) || !std::isfinite(result.force(e)))
                beyond_range(options, round,
                             where_element(name, sources, e) + "element " + std::to_string(e) +
                                 ": its " + (std::isfinite(length) ? "force" : "length") +
                                 " in the found form is no finite number");
            const double drawn_length = span(model.coord_x, model.coord_y, model.coord_z, element);
            if (q(e) != 0.0 && !(length > drawn_length * 1e-9))
                throw DataError(where_element(name, sources, e) + "element " + std::to_string(e) +
                                " shrinks to no length in the found form (its end nodes meet): "
                                "nothing holds them apart; give a force to the elements that "
                                "should, or support an end");
            if (options.forces && element.state == 2 && q(e) != 0.0) {
                const double prescribed = element.cut * model.materials(element.material).area;
                const double relative =
                    std::fabs(result.force(e) - prescribed) / std::fabs(prescribed);
                if (worst == 0 || relative > mismatch) {
                    mismatch = relative;
                    worst = e;
                }
            }
            const double scale = std::max(length, weighed(e));
            if (options.self_weight && model.materials(element.material).weight != 0.0 &&
                scale > 0.0)
                drift = std::max(drift, std::fabs(length - weighed(e)) / scale);
        }
        result.mismatch = mismatch;
        result.mismatch_element = worst;
        result.density = Vector(model.element_count);
        for (int e = 1; e <= model.element_count; ++e) result.density(e) = q(e);
        if (mismatch <= force_tolerance && drift <= 1e-12) {
            require_rest_lengths(model, result, sources, name);
            return result;
        }
        if (round >= options.rounds) {
            if (mismatch > force_tolerance)
                throw DataError(
                    "the forces of the found form do not reach those prescribed in " +
                    std::to_string(options.rounds) + " rounds: the largest mismatch is " +
                    text(mismatch * 100.0) + " %, at " + where_element(name, sources, worst) +
                    "element " + std::to_string(worst) + " (force " + text(result.force(worst)) +
                    ", prescribed " +
                    text(model.elements(worst).cut *
                         model.materials(model.elements(worst).material).area) +
                    "): prescribed forces that no form balances at the supports, or far apart "
                    "along one cable; nothing was written");
            throw DataError("the self-weight of the found form does not settle in " +
                            std::to_string(options.rounds) +
                            " rounds: the weight is too large for the force densities to carry "
                            "(largest relative change of a length " +
                            text(drift) + "); nothing was written");
        }
        // Forces within the tolerance keep their densities while the weight settles: the
        // weight then settles in a few rounds, where the forces would take hundreds to reach
        // rounding. Should the settling move a force out again, its densities move again.
        if (options.forces && mismatch > force_tolerance) {
            for (int e = 1; e <= model.element_count; ++e) {
                const Element& element = model.elements(e);
                if (element.state == 2 && q(e) != 0.0)
                    q(e) =
                        (element.cut * model.materials(element.material).area) / result.length(e);
            }
            for (const std::unique_ptr<System>& system : systems) system->factored = false;
        }
        for (int e = 1; e <= model.element_count; ++e) weighed(e) = result.length(e);
    }
}

Model formed(const Model& model, const Form& form) {
    Model out;
    out.curvature_factor = model.curvature_factor;
    out.line_search_limit = model.line_search_limit;
    out.tolerance_factor = model.tolerance_factor;
    out.force_scale = model.force_scale;
    out.iteration_limit = model.iteration_limit;
    out.memory_size = model.memory_size;

    out.node_count = model.node_count;
    out.coord_x = Vector(model.node_count);
    out.coord_y = Vector(model.node_count);
    out.coord_z = Vector(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        out.coord_x(i) = form.x(i);
        out.coord_y(i) = form.y(i);
        out.coord_z(i) = form.z(i);
    }
    out.materials = NLP::Array<model::Material>(model.materials.length());
    for (int m = 1; m <= model.materials.length(); ++m) out.materials(m) = model.materials(m);

    out.element_count = std::max(model.element_count, 0);
    out.elements = NLP::Array<Element>(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        Element element = model.elements(e);
        element.state = 0;
        element.cut = 0.0;
        if (form.density(e) != 0.0) {
            const model::Material& material = model.materials(element.material);
            element.state = 1;
            element.cut =
                formed_cut(form.length(e), form.force(e), material.modulus * material.area);
        }
        out.elements(e) = element;
    }

    out.prescribed = model::NodeTable<double>(model.node_count);
    out.dof = model::NodeTable<int>(model.node_count);
    out.load = model::NodeTable<double>(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            out.dof(i, k) = model.dof(i, k);
            out.load(i, k) = model.load(i, k);
        }
    }
    return out;
}

}  // namespace mechanics
