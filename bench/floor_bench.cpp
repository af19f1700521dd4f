// The floor the program's speed is read against: the least one evaluation of the energy and one
// L-BFGS direction can cost on this machine, on the same saddle nets as the program's own
// benchmarks. Free to rearrange the arithmetic, as the program is not (its results are fixed to
// the bit), it touches only what an evaluation must: per element two node offsets and four
// constants, per node its coordinates, the displacements straight from x and the gradient
// straight into g; one square root and one division per element. A floor to approach, not a
// figure to reach.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "net.hpp"

namespace {

// The leanest element: offsets of its ends' X dofs in the dof-ordered tables, 1 / L0, and the
// shortened element's law rewritten as T = alpha * strain + beta, W = gamma * T * T.
struct Lean {
    int i, j;
    double inverse_length, alpha, beta, gamma;
};

struct Floor {
    std::vector<Lean> elements;
    std::vector<double> coordinates;  // 3 per node, in dof order
    std::vector<double> u;            // x for the free dofs, then the prescribed displacements
    std::vector<double> g;            // the gradient, then scratch for the fixed dofs
    std::vector<double> load;         // on the free dofs
    int n = 0;
};

// The net's nodes must be wholly free or wholly fixed, so that each has three consecutive dofs,
// and its elements shortened (state 1): what the saddle nets are.
Floor lean(const model::Model& model) {
    Floor f;
    f.n = model.variable_count;
    const std::size_t dofs = 3 * static_cast<std::size_t>(model.node_count);
    f.coordinates.resize(dofs);
    f.u.assign(dofs, 0.0);
    f.g.assign(dofs, 0.0);
    f.load.resize(static_cast<std::size_t>(f.n));
    std::vector<int> base(static_cast<std::size_t>(model.node_count) + 1);
    for (int i = 1; i <= model.node_count; ++i) {
        const int b = model.dof_number(i, 1) - 1;
        if (model.dof_number(i, 2) != b + 2 || model.dof_number(i, 3) != b + 3)
            throw std::runtime_error("the floor needs nodes wholly free or wholly fixed");
        base[static_cast<std::size_t>(i)] = b;
        const double xyz[3] = {model.coord_x(i), model.coord_y(i), model.coord_z(i)};
        for (int k = 0; k < 3; ++k) {
            const auto at = static_cast<std::size_t>(b + k);
            f.coordinates[at] = xyz[k];
            if (b + k < f.n) {
                f.u[at] = 1e-3 * std::sin(0.7 * (b + k + 1));
                f.load[at] = model.load(i, k + 1);
            } else {
                f.u[at] = model.prescribed(i, k + 1);
            }
        }
    }
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 1) throw std::runtime_error("the floor needs shortened elements");
        const model::Material& material = model.materials(element.material);
        const double stiffness = material.modulus * material.area;
        const double length = element.initial_length;
        const double r = element.cut / length;
        f.elements.push_back(Lean{base[static_cast<std::size_t>(element.end_nodes(1))],
                                  base[static_cast<std::size_t>(element.end_nodes(2))],
                                  1.0 / length, stiffness / (1.0 - r), stiffness * r / (1.0 - r),
                                  0.5 * (length - element.cut) / stiffness});
    }
    return f;
}

double evaluate(Floor& f) {
    double energy = 0.0;
    const double* __restrict u = f.u.data();
    const double* __restrict c = f.coordinates.data();
    double* __restrict g = f.g.data();
    for (int v = 0; v < f.n; ++v) {
        energy -= f.load[static_cast<std::size_t>(v)] * u[v];
        g[v] = -f.load[static_cast<std::size_t>(v)];
    }
    double elastic = 0.0;
    for (const Lean& q : f.elements) {
        const int i = q.i, j = q.j;
        const double c0 = c[j] - c[i], c1 = c[j + 1] - c[i + 1], c2 = c[j + 2] - c[i + 2];
        const double d0 = u[j] - u[i], d1 = u[j + 1] - u[i + 1], d2 = u[j + 2] - u[i + 2];
        const double e0 = c0 + d0, e1 = c1 + d1, e2 = c2 + d2;
        const double chord = std::sqrt(e0 * e0 + e1 * e1 + e2 * e2);
        const double stretch = chord * q.inverse_length;
        // strain = (S^2 - 1) / (1 + S), with S^2 - 1 = (2c + d).d / L0^2 free of cancellation.
        const double rise = ((c0 + c0 + d0) * d0 + (c1 + c1 + d1) * d1 + (c2 + c2 + d2) * d2) *
                            (q.inverse_length * q.inverse_length);
        const double shared = 1.0 / ((1.0 + stretch) * chord);  // the one division
        const double strain = rise * chord * shared;
        const double tension = q.alpha * strain + q.beta;
        elastic += q.gamma * tension * tension;
        const double per_length = tension * (1.0 + stretch) * shared;  // T / chord
        const double f0 = per_length * e0, f1 = per_length * e1, f2 = per_length * e2;
        g[i] -= f0;
        g[i + 1] -= f1;
        g[i + 2] -= f2;
        g[j] += f0;
        g[j + 1] += f1;
        g[j + 2] += f2;
    }
    return energy + elastic;
}

void floor_energy(benchmark::State& state) {
    model::Model model;
    bench::hypar(model, static_cast<int>(state.range(0)));
    Floor f = lean(model);
    for (auto _ : state) {
        double value = evaluate(f);
        benchmark::DoNotOptimize(value);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_element"] = benchmark::Counter(
        static_cast<double>(f.elements.size()) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The two-loop recursion over plain arrays for 10 pairs, on as many variables as the program's
// direction benchmark.
void floor_direction(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto n = static_cast<std::size_t>(3 * (side - 2) * (side - 2));
    const int pairs = 10;
    std::vector<double> s(n * pairs), y(n * pairs), sy(pairs), alpha(pairs), g(n), d(n);
    for (int p = 0; p < pairs; ++p) {
        const std::size_t first = static_cast<std::size_t>(p) * n;
        double dot = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            s[first + i] = 1e-3 * static_cast<double>((i + 1 + static_cast<std::size_t>(p)) % 97);
            y[first + i] =
                1e-3 * static_cast<double>((i + 1 + 3 * static_cast<std::size_t>(p)) % 89) + 1.0;
            dot += s[first + i] * y[first + i];
        }
        sy[static_cast<std::size_t>(p)] = dot;
    }
    for (std::size_t i = 0; i < n; ++i) g[i] = 1e-2 * static_cast<double>((i + 1) % 13) - 0.06;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) d[i] = g[i];
        for (int p = pairs - 1; p >= 0; --p) {
            const double* sp = &s[static_cast<std::size_t>(p) * n];
            const double* yp = &y[static_cast<std::size_t>(p) * n];
            double dot = 0.0;
            for (std::size_t i = 0; i < n; ++i) dot += sp[i] * d[i];
            const double a = dot / sy[static_cast<std::size_t>(p)];
            alpha[static_cast<std::size_t>(p)] = a;
            for (std::size_t i = 0; i < n; ++i) d[i] -= a * yp[i];
        }
        const double* last = &y[static_cast<std::size_t>(pairs - 1) * n];
        double yy = 0.0;
        for (std::size_t i = 0; i < n; ++i) yy += last[i] * last[i];
        const double scale = sy[pairs - 1] / yy;
        for (std::size_t i = 0; i < n; ++i) d[i] *= scale;
        for (int p = 0; p < pairs; ++p) {
            const double* sp = &s[static_cast<std::size_t>(p) * n];
            const double* yp = &y[static_cast<std::size_t>(p) * n];
            double dot = 0.0;
            for (std::size_t i = 0; i < n; ++i) dot += yp[i] * d[i];
            const double b =
                alpha[static_cast<std::size_t>(p)] - dot / sy[static_cast<std::size_t>(p)];
            for (std::size_t i = 0; i < n; ++i) d[i] += b * sp[i];
        }
        for (std::size_t i = 0; i < n; ++i) d[i] = -d[i];
        benchmark::DoNotOptimize(d.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_variable"] = benchmark::Counter(
        static_cast<double>(n) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(floor_energy)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(floor_direction)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
