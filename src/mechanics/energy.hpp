// The total potential energy of one net prepared for many evaluations: what does not change
// from one evaluation to the next (where each node's displacements live, the loads on the free
// dofs) is looked up once, and the elements are evaluated a block at a time so that their
// arithmetic runs in the processor's vector lanes.
#pragma once

#include <vector>

#include "driver/model.hpp"

namespace mechanics {

class Energy {
  public:
    // The model must have been through start; its tables must not change while this lives.
    explicit Energy(const driver::Model& model);

    // Pi(x) = sum of element energies - sum over free dofs of load * x; writes g(1..n), never
    // reading it. n must be the model's variable_count.
    double operator()(int n, const NLP::Vector& x, NLP::Vector& g);

    static constexpr int block = 64;

  private:
    // A node that is not wholly free: its three dof numbers and prescribed displacements.
    struct Other {
        int dof[3];
        double prescribed[3];
    };

    void gather(int first, int count, const double* x);
    void add(double* g, int slot, double f1, double f2, double f3) const;
    void scatter(int count, double* g, double& f) const;

    const driver::Model& model_;
    int n_;
    // Per node: >= 0, the 0-based position of its X dof in x (its three dofs are free and
    // consecutive); < 0, -1 - its place in others_.
    NLP::Array<int> slot_;
    std::vector<Other> others_;
    NLP::Vector free_load_;  // the load on each free dof

    // One block of elements in lanes: the law's inputs, then its outputs.
    struct Lanes {
        alignas(64) double length[block], a1[block], a2[block], a3[block], kind[block], cut[block],
            modulus[block], area[block], du1[block], du2[block], du3[block];
        alignas(64) double energy[block], f1[block], f2[block], f3[block];
        int slot1[block], slot2[block];  // where the two ends' displacements live
    };
    std::vector<Lanes> lanes_;  // one, on the heap
};

}  // namespace mechanics
