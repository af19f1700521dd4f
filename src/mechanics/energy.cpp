#include "mechanics/energy.hpp"

#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "mechanics/law.hpp"
#include "mechanics/sliding.hpp"
#include "model/references.hpp"
#include "nlp/index.hpp"

namespace mechanics {

using NLP::to_size;

// On x86-64 the processor's widest supported lanes are chosen while the program is loaded, by a
// function the compiler writes; other processors (arm64, ppc64el) have no avx2 and keep to the
// default lanes. ThreadSanitizer instruments that function too, and it would run before
// ThreadSanitizer is set up: its builds keep to the default lanes as well.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define CABLENET_WIDEST_LANES [[gnu::target_clones("avx2", "default")]]
#else
#define CABLENET_WIDEST_LANES
#endif

// The law over a block of elements. Every lane runs the same IEEE operations as a single
// element would, so the vector width changes the speed and nothing else. Only the tension-only
// law reads pushes: the standard run's lanes need it unfilled. Written once, and made part of
// each of the two functions below (and so of each of their clones): a template may not carry
// clones of its own on every compiler.
template <bool tension_only>
[[gnu::always_inline]] inline void Energy::evaluate_lanes(Lanes& in, int count) {
    for (int b = 0; b < count; ++b) {
        const LawOutput out = law<tension_only>(LawInput{
            in.length[b], in.a1[b], in.a2[b], in.a3[b], in.kind[b], in.cut[b], in.modulus[b],
            in.area[b], in.du1[b], in.du2[b], in.du3[b], tension_only ? in.pushes[b] : 0.0});
        in.energy[b] = out.energy;
        in.f1[b] = out.f1;
        in.f2[b] = out.f2;
        in.f3[b] = out.f3;
    }
}

CABLENET_WIDEST_LANES void Energy::evaluate_bars(Lanes& in, int count) {
    evaluate_lanes<false>(in, count);
}

CABLENET_WIDEST_LANES void Energy::evaluate_tension_only(Lanes& in, int count) {
    evaluate_lanes<true>(in, count);
}

namespace {

// A helper is given its part only where it keeps aside at most one of its element ends in this
// many. An end kept aside costs the helper a record and the caller an add after the wait, when
// the helper has no work left; an element costs tens of operations. At one end in eight the
// caller's tail is a few per cent of its share. A net numbered row by row keeps aside only the
// ends on the row where the halves meet, far fewer; one numbered so that an eighth of the ends
// cross would gain little from the helper anyway.
constexpr std::size_t kept_aside_one_in = 8;
// ... and only where the free dofs the helper alone adds fall in runs of this many on average
// (with one run of the caller's and one of its own whatever the size). The caller's thread
// walks the loads run by run, and the two threads write the gradient side by side: in short
// runs the loops would restart every few dofs, and both threads would write into the same
// cache lines (eight dofs each) and take them from each other.
constexpr std::size_t dofs_per_run = 64;

}  // namespace

Energy::Energy(const model::Model& model, int threads)
    : model_(model),
      elements_(model.elements.data()),
      count_(model.element_count),
      evaluate_(model.tension_only ? evaluate_tension_only : evaluate_bars),
      tension_only_(model.tension_only),
      n_(model.variable_count),
      lanes_(2),
      split_(model.element_count),
      spans_{Span{0, n_, false}} {
    const int nodes = model.node_count;
    slot_ = NLP::Array<int>(nodes);
    for (int i = 1; i <= nodes; ++i) {
        const int v = model.dof_number(i, 1);
        if (v <= n_ && model.dof_number(i, 2) <= n_ && model.dof_number(i, 3) <= n_) {
            slot_(i) = v - 1;  // free dofs are numbered node by node: v, v + 1, v + 2
        } else {
            slot_(i) = -1 - static_cast<int>(others_.size());
            others_.push_back(
                Other{{model.dof_number(i, 1), model.dof_number(i, 2), model.dof_number(i, 3)},
                      {model.prescribed(i, 1), model.prescribed(i, 2), model.prescribed(i, 3)}});
        }
    }
    free_load_ = NLP::Vector(n_);
    reload();
    // Every end node and material is checked once here, so that the evaluations may read them
    // directly.
    for (int e = 1; e <= model.element_count; ++e) model::require_references(model, e);
    if (!model.sliding.empty()) {
        // The cables' elements leave the lanes; the others keep their order, and are shared
        // with a helper as a net's elements are. The cables come after both shares.
        for (int e = 1; e <= model.element_count; ++e)
            if (model.sliding_of[to_size(e - 1)] == 0) plain_.push_back(model.elements(e));
        elements_ = plain_.data();
        count_ = static_cast<int>(plain_.size());
        split_ = count_;
    }
    if (threads == 0)
        threads = std::thread::hardware_concurrency() >= 2 && count_ >= threaded_elements ? 2 : 1;
    // Half each: the caller's thread also runs the load terms and adds what the helper kept
    // aside, about as much as the helper's writing the start of its part of the gradient.
    if (threads >= 2) share(count_ / 2 / block * block);
}

// Gives the elements from `split` on to a helper thread, unless the numbering of the net
// scatters them so that most of the helper's work would have to be kept aside and added again:
// then, and where no thread is to be had, the caller's thread does all the work.
void Energy::share(int split) {
    const model::Model& model = model_;
    std::vector<unsigned char> callers_node(static_cast<std::size_t>(model.node_count) + 1);
    for (int e = 1; e <= split; ++e)
        for (int j = 1; j <= 2; ++j) callers_node[to_size(elements_[e - 1].end_nodes(j))] = 1;
    std::vector<unsigned char> helpers_dof(static_cast<std::size_t>(n_));
    for (int i = 1; i <= model.node_count; ++i)
        if (const int slot = slot_(i); slot >= 0 && !callers_node[to_size(i)])
            for (int k = 0; k < 3; ++k) helpers_dof[to_size(slot + k)] = 1;
    std::size_t aside = 0;
    for (int e = split + 1; e <= count_; ++e)
        for (int j = 1; j <= 2; ++j) {
            const int slot = slot_(elements_[e - 1].end_nodes(j));
            aside += slot < 0 || !helpers_dof[to_size(slot)];
        }
    std::vector<Span> spans;
    for (int v = 0; v < n_; ++v)
        if (spans.empty() || spans.back().helpers != (helpers_dof[to_size(v)] != 0))
            spans.push_back(Span{v, v + 1, helpers_dof[to_size(v)] != 0});
        else
            spans.back().end = v + 1;
    const std::size_t ends = 2 * static_cast<std::size_t>(count_ - split);
    if (aside > ends / kept_aside_one_in ||
        spans.size() > static_cast<std::size_t>(n_) / dofs_per_run + 2)
        return;
    try {
        helper_ = std::make_unique<Helper>([this] { helpers_share(); });
    } catch (const std::system_error&) {
        return;
    }
    split_ = split;
    helpers_dof_ = std::move(helpers_dof);
    spans_ = std::move(spans);
    deferred_.resize(aside);
    helpers_energies_.resize(static_cast<std::size_t>(count_ - split));
}

void Energy::gather(Lanes& in, int first, int count, const double* x) const {
    const model::Element* elements = elements_ + first;
    const model::Material* materials = model_.materials.data();
    const int* slots = slot_.data();
    const int n = n_;
    for (int b = 0; b < count; ++b) {
        const model::Element& element = elements[b];
        double u[2][3];
        for (int j = 0; j < 2; ++j) {
            const int slot = slots[element.end_nodes.entries[j] - 1];
            (j == 0 ? in.slot1 : in.slot2)[b] = slot;
            if (slot >= 0) {
                u[j][0] = x[slot];
                u[j][1] = x[slot + 1];
                u[j][2] = x[slot + 2];
            } else {
                const Other& other = others_[to_size(-1 - slot)];
                for (int k = 0; k < 3; ++k)
                    u[j][k] = other.dof[k] <= n ? x[other.dof[k] - 1] : other.prescribed[k];
            }
        }
        const model::Material& material = materials[element.material - 1];
        in.length[b] = element.initial_length;
        in.a1[b] = element.initial_direction.entries[0];
        in.a2[b] = element.initial_direction.entries[1];
        in.a3[b] = element.initial_direction.entries[2];
        in.kind[b] = element.state;
        in.cut[b] = element.cut;
        in.modulus[b] = material.modulus;
        in.area[b] = material.area;
        in.du1[b] = u[1][0] - u[0][0];
        in.du2[b] = u[1][1] - u[0][1];
        in.du3[b] = u[1][2] - u[0][2];
        // Only the tension-only law reads it: the standard run's gather stays as it was.
        if (tension_only_) in.pushes[b] = material.bar ? 1.0 : 0.0;
    }
}

// Adds the force on one end to the gradient: at a wholly free node straight into its three
// entries, elsewhere only into the free ones.
inline void Energy::add(double* g, int slot, double f1, double f2, double f3) const {
    if (slot >= 0) [[likely]] {
        g[slot] = g[slot] + f1;
        g[slot + 1] = g[slot + 1] + f2;
        g[slot + 2] = g[slot + 2] + f3;
        return;
    }
    const Other& other = others_[to_size(-1 - slot)];
    const double force[3] = {f1, f2, f3};
    for (int k = 0; k < 3; ++k)
        if (other.dof[k] <= n_) g[other.dof[k] - 1] = g[other.dof[k] - 1] + force[k];
}

// In element order, end 1 before end 2: f and every g(v) receive their terms in the order the
// energy is defined in. End 1 takes -f, end 2 f.
double Energy::scatter(const Lanes& out, int count, double* g, double f) const {
    for (int b = 0; b < count; ++b) {
        f = f + out.energy[b];
        add(g, out.slot1[b], -out.f1[b], -out.f2[b], -out.f3[b]);
        add(g, out.slot2[b], out.f1[b], out.f2[b], out.f3[b]);
    }
    return f;
}

// The helper's scatter: into g only where it alone adds; everything else aside, in order.
void Energy::scatter_aside(const Lanes& out, int count, double* g, double* energies,
                           Deferred*& deferred) const {
    const unsigned char* alone = helpers_dof_.data();
    auto end = [&](int slot, double f1, double f2, double f3) {
        if (slot >= 0 && alone[slot])
            add(g, slot, f1, f2, f3);
        else
            *deferred++ = Deferred{slot, {f1, f2, f3}};
    };
    std::memcpy(energies, out.energy, sizeof(double) * static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
        const double f1 = out.f1[b], f2 = out.f2[b], f3 = out.f3[b];
        end(out.slot1[b], -f1, -f2, -f3);
        end(out.slot2[b], f1, f2, f3);
    }
}

// Elements first + 1 .. end, a block at a time through the lanes, each block then handed to
// take(lanes, count).
template <class Take>
void Energy::blocks(Lanes& lanes, int first, int end, const double* x, Take take) const {
    for (; first < end; first += block) {
        const int count = end - first < block ? end - first : block;
        gather(lanes, first, count, x);
        evaluate_(lanes, count);
        take(lanes, count);
    }
}

// Both shares start with their load terms on the gradient: every free dof receives -load first,
// from the one thread that then adds the forces on it.
void Energy::helpers_share() {
    const double* x = x_;
    double* g = g_;
    const double* load = free_load_.data();
    for (const Span& span : spans_)
        if (span.helpers)
            for (int v = span.first; v < span.end; ++v) g[v] = -load[v];
    double* energies = helpers_energies_.data();
    Deferred* deferred = deferred_.data();
    blocks(lanes_[1], split_, count_, x, [&](const Lanes& out, int count) {
        scatter_aside(out, count, g, energies, deferred);
        energies += count;
    });
}

// The load terms of f in node-major order, which for the free dofs is their numbering order,
// then the caller's elements.
double Energy::callers_share(const double* x, double* g) {
    double f = 0.0;
    const double* load = free_load_.data();
    for (const Span& span : spans_) {
        if (span.helpers) {
            for (int v = span.first; v < span.end; ++v) f = f - load[v] * x[v];
        } else {
            for (int v = span.first; v < span.end; ++v) {
                f = f - load[v] * x[v];
                g[v] = -load[v];
            }
        }
    }
    blocks(lanes_[0], 0, split_, x,
           [&](const Lanes& out, int count) { f = scatter(out, count, g, f); });
    return f;
}

// The sliding cables after the other elements, in their order, each stretch end 1 before end 2.
double Energy::slide(const double* x, double* g, double f) {
    auto u = [&](int node, int k) {
        const int slot = slot_(node);
        if (slot >= 0) return x[slot + k - 1];
        const Other& other = others_[to_size(-1 - slot)];
        return other.dof[k - 1] <= n_ ? x[other.dof[k - 1] - 1] : other.prescribed[k - 1];
    };
    for (const model::SlidingCable& cable : model_.sliding) {
        const LawOutput out = cable_law(model_, cable, u, stretches_);
        f = f + out.energy;
        for (std::size_t i = 0; i < cable.elements.size(); ++i) {
            const model::Element& element = model_.elements(cable.elements[i]);
            const Stretch& s = stretches_[i];
            const double f1 = out.f1 * s.n1, f2 = out.f1 * s.n2, f3 = out.f1 * s.n3;
            add(g, slot_(element.end_nodes(1)), -f1, -f2, -f3);
            add(g, slot_(element.end_nodes(2)), f1, f2, f3);
        }
    }
    return f;
}

void Energy::reload() {
    const model::Model& model = model_;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (model.dof_number(i, k) <= n_) free_load_(model.dof_number(i, k)) = model.load(i, k);
}

double Energy::operator()(int n, const NLP::Vector& x, NLP::Vector& g) {
    if (n != n_)
        throw NLP::ConstraintError("the energy of a net of " + std::to_string(n_) +
                                   " free dofs evaluated for " + std::to_string(n));
    // The whole range of both vectors is checked here, once, instead of at every access.
    if (n > 0) {
        x(n);
        g(n);
    }
    const double* xs = x.data();
    double* gs = g.data();
    if (!helper_) {
        const double f = callers_share(xs, gs);
        return model_.sliding.empty() ? f : slide(xs, gs, f);
    }

    // While both run, they read x and the tables and write disjoint memory: the helper its own
    // lanes, energies and records, and g only at the dofs it alone adds; the caller its lanes
    // and g everywhere else. The start publishes x_ and g_ to the helper, the end of its Running
    // (which waits) the helper's writes to this thread (helper.hpp).
    x_ = xs;
    g_ = gs;
    // The helper's results are added once its Running has ended, rather than after an explicit
    // wait with the Running still alive: the call that ends it would then follow the serial sum
    // below and keep f out of the floating-point registers through it, some 6 % of an
    // evaluation on two threads at 100 x 100 nodes.
    double f;
    {
        const Helper::Running running = helper_->start();
        f = callers_share(xs, gs);
    }
    for (const double term : helpers_energies_) f = f + term;
    for (const Deferred& d : deferred_) add(gs, d.slot, d.f[0], d.f[1], d.f[2]);
    return model_.sliding.empty() ? f : slide(xs, gs, f);
}

}  // namespace mechanics
