// The total potential energy of one net prepared for many evaluations: what does not change
// from one evaluation to the next (where each node's displacements live, the loads on the free
// dofs) is looked up once, and the elements are evaluated a block at a time so that their
// arithmetic runs in the processor's vector lanes.
//
// On a large net a helper thread evaluates the second part of the elements. It adds their
// forces straight into the gradient only at nodes no element of the first part reaches, and
// keeps its energies and its other forces aside; once the caller's thread has added the first
// part, it adds those in element order. Every sum is thus formed in the same order as on one
// thread, and the result is the same to the last bit.
#pragma once

#include <memory>
#include <vector>

#include "mechanics/helper.hpp"
#include "mechanics/law.hpp"
#include "model/model.hpp"

namespace mechanics {

class Energy {
  public:
    // The model must have been through start; its tables must not change while this lives.
    // Its tension_only chooses the law of every evaluation.
    // threads: 1 or 2; 0 chooses two where the machine has them and the net is large enough to
    // repay waking the helper.
    explicit Energy(const model::Model& model, int threads = 0);
    // The helper's task refers to this object: it stays where it was made.
    Energy(const Energy&) = delete;
    Energy& operator=(const Energy&) = delete;

    // Pi(x) = sum of element energies - sum over free dofs of load * x; writes g(1..n), never
    // reading it. n must be the model's variable_count.
    double operator()(int n, const NLP::Vector& x, NLP::Vector& g);

    // Takes the model's loads as they are now: for loads that change with the net's position,
    // made again between two minimisations.
    void reload();

    static constexpr int block = 64;
    // The smallest net given a helper by default. An evaluation of this many elements takes
    // about as long as the helper watches for work (helper.cpp); handing half of them to a
    // helper that watches costs a hundredth of that, and half of it when the helper has to be
    // woken, once an iteration on such nets, so two threads take about a third off (bench/run
    // measures one evaluation on one and on two threads). Smaller nets gain less, nothing at a
    // few thousand elements once the wake-ups are counted, and their whole runs last under a
    // second: not worth a second core. A power of two, as the figure is a rough one.
    static constexpr int threaded_elements = 16384;

    int threads() const { return helper_ ? 2 : 1; }

  private:
    // A node that is not wholly free: its three dof numbers and prescribed displacements.
    struct Other {
        int dof[3];
        double prescribed[3];
    };

    // A force on one end kept aside by the helper, already signed for its end.
    struct Deferred {
        int slot;
        double f[3];
    };
    struct Lanes;

    void share(int split);
    // The law over a block: the bar's, or the tension-only law of a model run with it.
    static void evaluate_bars(Lanes& in, int count);
    static void evaluate_tension_only(Lanes& in, int count);
    template <bool tension_only>
    static void evaluate_lanes(Lanes& in, int count);
    double callers_share(const double* x, double* g);
    void helpers_share();
    void gather(Lanes& in, int first, int count, const double* x) const;
    void add(double* g, int slot, double f1, double f2, double f3) const;
    double scatter(const Lanes& out, int count, double* g, double f) const;
    void scatter_aside(const Lanes& out, int count, double* g, double* energies,
                       Deferred*& deferred) const;
    template <class Take>
    void blocks(Lanes& lanes, int first, int end, const double* x, Take take) const;
    double slide(const double* x, double* g, double f);

    const model::Model& model_;
    // The elements of the lanes: the model's, or with sliding cables its others, the cables
    // being evaluated apart, each as a whole, after them (slide).
    std::vector<model::Element> plain_;
    const model::Element* elements_;
    int count_;
    std::vector<Stretch> stretches_;  // one cable's, reused
    // One of the two laws above, chosen once from the model so that a block runs its law straight.
    void (*evaluate_)(Lanes& in, int count);
    bool tension_only_;
    int n_;
    // Per node: >= 0, the 0-based position of its X dof in x (its three dofs are free and
    // consecutive); < 0, -1 - its place in others_.
    NLP::Array<int> slot_;
    std::vector<Other> others_;
    NLP::Vector free_load_;  // the load on each free dof

    // One block of elements in lanes: the law's inputs, then its outputs.
    struct Lanes {
        alignas(64) double length[block], a1[block], a2[block], a3[block], kind[block], cut[block],
            modulus[block], area[block], du1[block], du2[block], du3[block], pushes[block];
        alignas(64) double energy[block], f1[block], f2[block], f3[block];
        int slot1[block], slot2[block];  // where the two ends' displacements live
    };
    std::vector<Lanes> lanes_;  // the caller's, then the helper's

    // With a helper: it takes elements split_ + 1 .. element_count (0-based: from split_).
    int split_;
    std::vector<unsigned char> helpers_dof_;  // per free dof: 1 where only the helper adds
    // The free dofs 0..n-1 in runs of the same helpers_dof_, in order; one run without a helper.
    struct Span {
        int first, end;
        bool helpers;
    };
    std::vector<Span> spans_;
    std::vector<double> helpers_energies_;  // one per helper's element
    std::vector<Deferred> deferred_;        // exactly as many as the helper keeps aside
    // The evaluation under way, for the helper: written before its start, read by its task.
    const double* x_ = nullptr;
    double* g_ = nullptr;
    std::unique_ptr<Helper> helper_;  // last, so that it stops before what it reads goes
};

}  // namespace mechanics
