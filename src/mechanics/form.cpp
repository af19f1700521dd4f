#include "mechanics/form.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mechanics/cable.hpp"
#include "mechanics/form_newton.hpp"
#include "mechanics/law.hpp"
#include "model/references.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/index.hpp"
#include "nlp/lu.hpp"
#include "nlp/sparse.hpp"

namespace mechanics {

using model::Element;
using model::Model;
using NLP::to_size;
using NLP::Vector;

namespace {

// The force of an element in the geometry as drawn, as the element law gives it there: the
// shortening of state 1 stretches the rest length L - c back to L.
double drawn_force(const Model& model, const Element& element, double length) {
    const model::Material& material = model.materials(element.material);
    if (element.state == 1)
        return (cut_strain(length, element.cut) * material.modulus) * material.area;
    if (element.state == 2) return element.cut * material.area;
    return 0.0;
}

FormFailure of_element(FormFault kind, int e) {
    FormFailure failure;
    failure.kind = kind;
    failure.element = e;
    return failure;
}

// The force density of each element in the geometry as drawn, into q, or the first element
// whose force as drawn gives none.
FormFailure densities(const Model& model, Vector& q) {
    for (int e = 1; e <= model.element_count; ++e) model::require_end_nodes(model, e);
    for (int e = 1; e <= model.element_count; ++e) model::require_material(model, e);
    q = Vector(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        if (element.state == 0) continue;
        const double length = drawn_length(model, element);
        const double force = drawn_force(model, element, length);
        if (force == 0.0) continue;
        if (!(length > 0.0)) return of_element(FormFault::no_drawn_length, e);
        if (!std::isfinite(force)) {
            FormFailure failure = of_element(FormFault::drawn_force_not_finite, e);
            failure.cut = element.cut;
            failure.length = length;
            return failure;
        }
        const model::Material& material = model.materials(element.material);
        if (force < 0.0 && !material.bar) {
            FormFailure failure = of_element(FormFault::pushed, e);
            failure.force = force;
            failure.material = element.material;
            return failure;
        }
        if (!(material.modulus * material.area > 0.0) ||
            !std::isfinite(material.modulus * material.area)) {
            FormFailure failure = of_element(FormFault::no_stiffness, e);
            failure.material = element.material;
            return failure;
        }
        q(e) = force / length;
    }
    return {};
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
        neighbours[to_size(a)].push_back(b);
        neighbours[to_size(b)].push_back(a);
    }
    std::vector<char> held(static_cast<std::size_t>(n) + 1, 0);
    std::vector<int> queue;
    for (int i = 1; i <= n; ++i) {
        if (model.supported(i, k)) {
            held[to_size(i)] = 1;
            queue.push_back(i);
        }
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const int j : neighbours[to_size(queue[next])]) {
            if (!held[to_size(j)]) {
                held[to_size(j)] = 1;
                queue.push_back(j);
            }
        }
    }
    std::vector<int> result;
    for (int i = 1; i <= n; ++i)
        if (!held[to_size(i)]) result.push_back(i);
    return result;
}

// Every free node held in each of its free directions, or the first node that is not, with
// its directions and how many others share its fault.
FormFailure held(const Model& model, const Vector& q) {
    std::vector<int> directions(static_cast<std::size_t>(model.node_count) + 1, 0);
    int first = 0;
    int count = 0;
    for (int k = 1; k <= 3; ++k) {
        for (const int i : unheld(model, q, k)) {
            int& of_node = directions[to_size(i)];
            if (of_node == 0) count = count + 1;
            of_node = of_node | (1 << (k - 1));
            if (first == 0 || i < first) first = i;
        }
    }
    if (count == 0) return {};
    FormFailure failure;
    failure.kind = FormFault::unheld;
    failure.node = first;
    failure.directions = directions[to_size(first)];
    failure.more_nodes = count - 1;
    failure.compressed = compressed(q);
    return failure;
}

// Whether node i is free in direction k: not supported, nor held for the start of Newton's
// method (held, by node, empty for none).
bool free_in(const Model& model, const std::vector<char>& held, int i, int k) {
    return !model.supported(i, k) && (held.empty() || held[to_size(i)] == 0);
}

void assemble(const Model& model, const Vector& q, int k, const std::vector<char>& held,
              System& s) {
    s.direction = k;
    s.place.assign(static_cast<std::size_t>(model.node_count) + 1, -1);
    for (int i = 1; i <= model.node_count; ++i) {
        if (free_in(model, held, i, k)) {
            s.place[to_size(i)] = static_cast<int>(s.nodes.size());
            s.nodes.push_back(i);
        }
    }
    const int n = static_cast<int>(s.nodes.size());
    // The rows of each column of the lower triangle: the diagonal, and the free neighbours
    // after it in place order.
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) rows[to_size(j)].push_back(j);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = s.place[to_size(model.elements(e).end_nodes(1))];
        const int b = s.place[to_size(model.elements(e).end_nodes(2))];
        if (a < 0 || b < 0 || a == b) continue;
        rows[to_size(std::min(a, b))].push_back(std::max(a, b));
    }
    lower_triangle(rows, s.matrix);
    const auto position = [&s](int r, int c) { return entry(s.matrix, r, c); };
    const std::size_t elements = static_cast<std::size_t>(std::max(model.element_count, 0)) + 1;
    s.diagonal1.assign(elements, -1);
    s.diagonal2.assign(elements, -1);
    s.across.assign(elements, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = s.place[to_size(model.elements(e).end_nodes(1))];
        const int b = s.place[to_size(model.elements(e).end_nodes(2))];
        if (a == b) continue;  // a loop from a node to itself pulls nothing
        if (a >= 0) s.diagonal1[to_size(e)] = position(a, a);
        if (b >= 0) s.diagonal2[to_size(e)] = position(b, b);
        if (a >= 0 && b >= 0) s.across[to_size(e)] = position(std::max(a, b), std::min(a, b));
    }
    if (compressed(q))
        s.lu = std::make_unique<NLP::LU>(s.matrix);
    else
        s.cholesky = std::make_unique<NLP::Cholesky>(s.matrix);
}

// Fills and factors the matrix with the force densities q.
FormFailure factor(const Model& model, const Vector& q, System& s) {
    std::fill(s.matrix.value.begin(), s.matrix.value.end(), 0.0);
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const std::size_t i = to_size(e);
        if (s.diagonal1[i] >= 0) s.matrix.value[to_size(s.diagonal1[i])] += q(e);
        if (s.diagonal2[i] >= 0) s.matrix.value[to_size(s.diagonal2[i])] += q(e);
        if (s.across[i] >= 0) s.matrix.value[to_size(s.across[i])] -= q(e);
    }
    FormFailure failure;
    failure.direction = s.direction;
    if (s.lu && !s.lu->factor(s.matrix)) {
        failure.kind = FormFault::singular;
        return failure;
    }
    if (s.cholesky && !s.cholesky->factor(s.matrix, 0.0)) {
        failure.kind = FormFault::unsolvable;
        return failure;
    }
    s.factored = true;
    return {};
}

// Solves for the coordinates of the free nodes of the direction with the force densities q,
// factoring the matrix first unless that is done, and writes them into coordinate (by node);
// fixed ones are left as they are.
FormFailure solve(const Model& model, const Vector& q, const Vector& load, System& s,
                  Vector& coordinate) {
    const int n = s.matrix.n;
    if (n == 0) return {};
    if (!s.factored) {
        if (const FormFailure failure = factor(model, q, s)) return failure;
    }
    Vector b(n);
    for (int j = 0; j < n; ++j) b(j + 1) = load(s.nodes[to_size(j)]);
    // The fixed end of an element pulls its free end towards it.
    for (int e = 1; e <= model.element_count; ++e) {
        if (q(e) == 0.0) continue;
        const int a = model.elements(e).end_nodes(1);
        const int c = model.elements(e).end_nodes(2);
        const int pa = s.place[to_size(a)];
        const int pc = s.place[to_size(c)];
        if (pa >= 0 && pc < 0) b(pa + 1) = b(pa + 1) + q(e) * coordinate(c);
        if (pc >= 0 && pa < 0) b(pc + 1) = b(pc + 1) + q(e) * coordinate(a);
    }
    Vector x(n);
    if (s.lu)
        s.lu->solve(b, x);
    else
        s.cholesky->solve(b, x);
    for (int j = 0; j < n; ++j) coordinate(s.nodes[to_size(j)]) = x(j + 1);
    return {};
}

// The cut of the rest length L - c that the force T stretches to L: T = E A c / (L - c), so
// c = L T / (E A + T); a compression T < 0 gives a lengthening, c < 0.
double formed_cut(double length, double force, double stiffness) {
    return length * (force / (stiffness + force));
}

// A found form beyond the range of the arithmetic, at a node or an element. In the first
// round the loads or the force densities as read are too large for it; in a later one the
// rounds have run away: the weight lengthens the elements, the longer elements weigh more, and
// the lengths grow round by round past any number; or the densities that Newton's method
// found for the forces do. Each is the rounds' own failure, and no form is given.
FormFailure beyond_range(const FormOptions& options, int round, int node, int element) {
    FormFailure failure;
    failure.kind = round == 1            ? FormFault::beyond_range
                   : options.self_weight ? FormFault::weight_runs_away
                                         : FormFault::forces_run_away;
    failure.rounds = round;
    failure.node = node;
    failure.element = element;
    return failure;
}

// A bar's rest length, L E A / (E A + T), is longer than its found length under a compression
// T < 0 and is no length at all when the compression reaches E A: refused, as no cut gives it.
FormFailure rest_lengths(const Model& model, const Form& form) {
    for (int e = 1; e <= model.element_count; ++e) {
        if (!(form.density(e) < 0.0)) continue;
        const model::Material& material = model.materials(model.elements(e).material);
        const double stiffness = material.modulus * material.area;
        FormFailure failure = of_element(FormFault::none, e);
        failure.force = form.force(e);
        failure.stiffness = stiffness;
        if (!(stiffness + form.force(e) > 0.0)) {
            failure.kind = FormFault::compressed_past_stiffness;
            return failure;
        }
        // So close to the stiffness that the lengthening is beyond the range of the arithmetic.
        if (!std::isfinite(formed_cut(form.length(e), form.force(e), stiffness))) {
            failure.kind = FormFault::rest_length_beyond_range;
            return failure;
        }
    }
    return {};
}

// The equations of the three directions: one system per direction, directions with the same
// free nodes sharing one.
struct Systems {
    std::vector<System> all;
    int of[3];  // by direction - 1: its system in all
    System& operator[](int k) { return all[static_cast<std::size_t>(of[k - 1])]; }
};

void make_systems(const Model& model, const Vector& q, const std::vector<char>& held,
                  Systems& systems) {
    for (int k = 1; k <= 3; ++k) {
        systems.of[k - 1] = -1;
        for (int m = 1; m < k; ++m) {
            bool same = true;
            for (int i = 1; i <= model.node_count && same; ++i)
                same = free_in(model, held, i, k) == free_in(model, held, i, m);
            if (same) {
                systems.of[k - 1] = systems.of[m - 1];
                break;
            }
        }
        if (systems.of[k - 1] < 0) {
            systems.of[k - 1] = static_cast<int>(systems.all.size());
            systems.all.emplace_back();
            assemble(model, q, k, held, systems.all.back());
        }
    }
}

// The coordinates before the first solution: as drawn, supported directions moved by their
// prescribed displacement (the free ones are solved for).
void supported(const Model& model, Form& form) {
    form.x = Vector(model.node_count);
    form.y = Vector(model.node_count);
    form.z = Vector(model.node_count);
    Vector* const coordinates[] = {&form.x, &form.y, &form.z};
    const Vector* const drawn[] = {&model.coord_x, &model.coord_y, &model.coord_z};
    for (int k = 1; k <= 3; ++k) {
        for (int i = 1; i <= model.node_count; ++i) {
            const double moved = model.supported(i, k) ? model.prescribed(i, k) : 0.0;
            (*coordinates[k - 1])(i) = (*drawn[k - 1])(i) + moved;
        }
    }
}

// One round's solution: the coordinates of the three directions under the loads (with the
// self-weight of the lengths weighed), every one a number.
FormFailure place(const Model& model, const FormOptions& options, const Vector& q,
                  const Vector& weighed, int round, Systems& systems, Form& form) {
    Vector* const coordinates[] = {&form.x, &form.y, &form.z};
    for (int k = 1; k <= 3; ++k) {
        System& s = systems[k];
        s.direction = k;
        const Vector load = form_loads(model, k, options.self_weight, weighed);
        const bool factoring = !s.factored && s.matrix.n > 0;
        if (const FormFailure failure = solve(model, q, load, s, *coordinates[k - 1]))
            return failure;
        if (factoring) form.factorisations = form.factorisations + 1;
    }
    form.rounds = round;
    for (int i = 1; i <= model.node_count; ++i) {
        if (!std::isfinite(form.x(i)) || !std::isfinite(form.y(i)) || !std::isfinite(form.z(i)))
            return beyond_range(options, round, i, 0);
    }
    return {};
}

// How far the found form is from the one asked for: forces of state-2 elements (relative),
// lengths that gave the self-weight (relative, to rounding).
struct Distance {
    double mismatch = 0.0;
    int worst = 0;
    double drift = 0.0;
};

// The lengths and forces of the elements in the found form, and its distance from the one asked
// for.
FormFailure measure(const Model& model, const FormOptions& options, const Vector& q,
                    const Vector& weighed, int round, Form& form, Distance& distance) {
    distance = Distance{};
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const double length = element_length(form.x, form.y, form.z, element);
        form.length(e) = length;
        form.force(e) = q(e) * length;
        if (!std::isfinite(length) || !std::isfinite(form.force(e))) {
            FormFailure failure = beyond_range(options, round, 0, e);
            failure.length = length;
            failure.force = form.force(e);
            return failure;
        }
        const double drawn = drawn_length(model, element);
        if (q(e) != 0.0 && !(length > drawn * 1e-9)) return of_element(FormFault::shrinks, e);
        if (options.forces && element.state == 2 && q(e) != 0.0) {
            const double prescribed = element.cut * model.materials(element.material).area;
            const double relative = std::fabs(form.force(e) - prescribed) / std::fabs(prescribed);
            if (distance.worst == 0 || relative > distance.mismatch) {
                distance.mismatch = relative;
                distance.worst = e;
            }
        }
        const double scale = std::max(length, weighed(e));
        if (options.self_weight && model.materials(element.material).weight != 0.0 && scale > 0.0)
            distance.drift = std::max(distance.drift, std::fabs(length - weighed(e)) / scale);
    }
    form.mismatch = distance.mismatch;
    form.mismatch_element = distance.worst;
    form.density = Vector(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) form.density(e) = q(e);
    return {};
}

// The rounds are spent and the form is still not the one asked for.
FormFailure unfinished(const Model& model, const FormOptions& options, const Form& form,
                       const Distance& distance) {
    FormFailure failure;
    failure.rounds = options.rounds;
    if (distance.mismatch > force_tolerance) {
        const Element& worst = model.elements(distance.worst);
        failure.kind = FormFault::forces_unmatched;
        failure.mismatch = distance.mismatch;
        failure.element = distance.worst;
        failure.force = form.force(distance.worst);
        failure.prescribed = worst.cut * model.materials(worst.material).area;
        return failure;
    }
    failure.kind = FormFault::weight_unsettled;
    failure.drift = distance.drift;
    return failure;
}

// Whether an element's force is prescribed (state 2 with a force).
bool prescribes(const Model& model, const Vector& q) {
    for (int e = 1; e <= model.element_count; ++e)
        if (model.elements(e).state == 2 && q(e) != 0.0) return true;
    return false;
}

// The free ends of the prescribed bars in compression (the heads of masts, the ends of
// struts), by node, or none.
std::vector<char> heads(const Model& model, const Vector& q) {
    std::vector<char> held(to_size(model.node_count) + 1, 0);
    bool any = false;
    for (int e = 1; e <= model.element_count; ++e) {
        if (model.elements(e).state != 2 || !(q(e) < 0.0)) continue;
        for (const int i : {model.elements(e).end_nodes(1), model.elements(e).end_nodes(2)}) {
            for (int k = 1; k <= 3; ++k) {
                if (model.supported(i, k)) continue;
                held[to_size(i)] = 1;
                any = true;
            }
        }
    }
    if (!any) held.clear();
    return held;
}

// Newton's method from the first form, the heads of the bars in compression held where drawn:
// where the mast feet and the anchors lie in one plane, the first form by the drawn densities
// lays every mast flat in it (a form of the same forces, but not the one drawn); with the
// heads held the net takes its shape round them, as an engineer finds it by hand, and the
// steps then free them. A net without bars in compression starts from its first form as
// found. Where that start has no form, or no step leads from it to a form (a cable held
// straight between prescribed forces has no stiffness along it), from the drawn net.
FormFailure matched(const Model& model, const FormOptions& options, const Vector& weighed,
                    bool first_found, Vector& q, Form& result) {
    const std::vector<char> held = heads(model, q);
    bool started = first_found;
    if (!held.empty()) {
        supported(model, result);
        Systems systems;
        make_systems(model, q, held, systems);
        started = !place(model, options, q, weighed, result.rounds + 1, systems, result);
    }
    Vector drawn = copy(q);
    if (started) {
        FormFailure failure = match_forces(model, options, q, result);
        // Ends drawn together from a first form are drawn together from the drawing too (the
        // forces, not the start, draw them), unless the start held heads.
        if (!failure || failure.kind == FormFault::forces_unmatched ||
            (failure.kind == FormFault::ends_meet && held.empty()))
            return failure;
        q = std::move(drawn);
    }
    supported(model, result);
    return match_forces(model, options, q, result);
}

// The failures of a first form that say nothing of whether the prescribed forces have one.
bool restartable(FormFault kind) {
    return kind == FormFault::singular || kind == FormFault::unsolvable ||
           kind == FormFault::shrinks;
}

}  // namespace

Vector form_loads(const Model& model, int k, bool self_weight, const Vector& length) {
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

std::variant<Form, FormFailure> form(const Model& model, const FormOptions& options) {
    Vector q;
    if (const FormFailure failure = densities(model, q)) return failure;
    if (const FormFailure failure = held(model, q)) return failure;

    Form result;
    supported(model, result);
    Systems systems;
    make_systems(model, q, {}, systems);
    // The lengths that give the self-weight: as drawn at first, then as found.
    Vector weighed(model.element_count);
    for (int e = 1; e <= model.element_count; ++e)
        weighed(e) = drawn_length(model, model.elements(e));
    result.length = Vector(model.element_count);
    result.force = Vector(model.element_count);
    for (int round = 1;; round = result.rounds + 1) {
        FormFailure failure = place(model, options, q, weighed, round, systems, result);
        Distance distance;
        if (!failure) failure = measure(model, options, q, weighed, round, result, distance);
        if (failure) {
            // The densities as drawn may give no first form (their equations singular, or a
            // mast pulled onto its foot) where the prescribed forces have one: Newton's method
            // looks for it from the drawn net.
            if (!(options.forces && round == 1 && restartable(failure.kind) &&
                  prescribes(model, q)))
                return failure;
            result.rounds = 1;
        } else {
            if (distance.mismatch <= force_tolerance && distance.drift <= 1e-12) {
                if (const FormFailure rest = rest_lengths(model, result)) return rest;
                return result;
            }
            if (round >= options.rounds) return unfinished(model, options, result, distance);
            if (!(options.forces && distance.mismatch > force_tolerance)) {
                for (int e = 1; e <= model.element_count; ++e) weighed(e) = result.length(e);
                continue;
            }
        }
        if (const FormFailure unmatched = matched(model, options, weighed, !failure, q, result))
            return unmatched;
        for (int e = 1; e <= model.element_count; ++e)
            weighed(e) = element_length(result.x, result.y, result.z, model.elements(e));
        if (const FormFailure beyond =
                measure(model, options, q, weighed, result.rounds, result, distance))
            return beyond;
        if (distance.mismatch <= force_tolerance && distance.drift <= 1e-12) {
            if (const FormFailure rest = rest_lengths(model, result)) return rest;
            return result;
        }
        // Not reached by the steps' own measure; the rounds go on from their densities.
        for (System& system : systems.all) system.factored = false;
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
    out.remarks = model.remarks;
    out.sliding_materials = model.sliding_materials;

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
    out.supported = model::NodeTable<bool>(model.node_count);
    out.load = model::NodeTable<double>(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            out.supported(i, k) = model.supported(i, k);
            out.load(i, k) = model.load(i, k);
        }
    }
    return out;
}

}  // namespace mechanics
