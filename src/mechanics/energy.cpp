#include "mechanics/energy.hpp"

#include <string>

#include "mechanics/law.hpp"

namespace mechanics {

namespace {

// The law over a block of elements. Every lane runs the same IEEE operations as a single
// element would, so the vector width changes the speed and nothing else; the processor's widest
// supported lanes are chosen when the program starts.
template <class Lanes>
[[gnu::target_clones("avx2", "default")]] void evaluate(Lanes& in, int count) {
    for (int b = 0; b < count; ++b) {
        const LawOutput out =
            law(LawInput{in.length[b], in.a1[b], in.a2[b], in.a3[b], in.kind[b], in.cut[b],
                         in.modulus[b], in.area[b], in.du1[b], in.du2[b], in.du3[b]});
        in.energy[b] = out.energy;
        in.f1[b] = out.f1;
        in.f2[b] = out.f2;
        in.f3[b] = out.f3;
    }
}

}  // namespace

Energy::Energy(const driver::Model& model) : model_(model), n_(model.variable_count), lanes_(1) {
    const int nodes = model.node_count;
    slot_ = NLP::Array<int>(nodes);
    for (int i = 1; i <= nodes; ++i) {
        const int v = model.dof(i, 1);
        if (v <= n_ && model.dof(i, 2) <= n_ && model.dof(i, 3) <= n_) {
            slot_(i) = v - 1;  // free dofs are numbered node by node: v, v + 1, v + 2
        } else {
            slot_(i) = -1 - static_cast<int>(others_.size());
            others_.push_back(
                Other{{model.dof(i, 1), model.dof(i, 2), model.dof(i, 3)},
                      {model.prescribed(i, 1), model.prescribed(i, 2), model.prescribed(i, 3)}});
        }
    }
    free_load_ = NLP::Vector(n_);
    for (int i = 1; i <= nodes; ++i)
        for (int k = 1; k <= 3; ++k)
            if (model.dof(i, k) <= n_) free_load_(model.dof(i, k)) = model.load(i, k);
    // Every end node and material is looked up through the checked tables once here, so that
    // the evaluations may read them directly.
    for (int e = 1; e <= model.element_count; ++e) {
        const driver::Element& element = model.elements(e);
        for (int j = 1; j <= 2; ++j) model.dof(element.end_nodes(j), 1);
        model.materials(element.material);
    }
}

void Energy::gather(int first, int count, const double* x) {
    Lanes& in = lanes_[0];
    const driver::Element* elements = model_.elements.data() + first;
    const driver::Material* materials = model_.materials.data();
    const int* slots = slot_.data();
    const int n = n_;
    for (int b = 0; b < count; ++b) {
        const driver::Element& element = elements[b];
        double u[2][3];
        for (int j = 0; j < 2; ++j) {
            const int slot = slots[element.end_nodes.entries[j] - 1];
            (j == 0 ? in.slot1 : in.slot2)[b] = slot;
            if (slot >= 0) {
                u[j][0] = x[slot];
                u[j][1] = x[slot + 1];
                u[j][2] = x[slot + 2];
            } else {
                const Other& other = others_[-1 - slot];
                for (int k = 0; k < 3; ++k)
                    u[j][k] = other.dof[k] <= n ? x[other.dof[k] - 1] : other.prescribed[k];
            }
        }
        const driver::Material& material = materials[element.material - 1];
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
    const Other& other = others_[-1 - slot];
    const double force[3] = {f1, f2, f3};
    for (int k = 0; k < 3; ++k)
        if (other.dof[k] <= n_) g[other.dof[k] - 1] = g[other.dof[k] - 1] + force[k];
}

// In element order, end 1 before end 2: f and every g(v) receive their terms in the order the
// energy is defined in. End 1 takes -f, end 2 f.
void Energy::scatter(int count, double* g, double& f) const {
    const Lanes& out = lanes_[0];
    for (int b = 0; b < count; ++b) {
        f = f + out.energy[b];
        add(g, out.slot1[b], -out.f1[b], -out.f2[b], -out.f3[b]);
        add(g, out.slot2[b], out.f1[b], out.f2[b], out.f3[b]);
    }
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

    // Load terms in node-major order, which for the free dofs is their numbering order.
    double f = 0.0;
    const double* load = free_load_.upto(n);
    for (int v = 0; v < n; ++v) {
        f = f - load[v] * xs[v];
        gs[v] = -load[v];
    }

    const int elements = model_.element_count;
    for (int first = 0; first < elements; first += block) {
        const int count = elements - first < block ? elements - first : block;
        gather(first, count, xs);
        evaluate(lanes_[0], count);
        scatter(count, gs, f);
    }
    return f;
}

}  // namespace mechanics
