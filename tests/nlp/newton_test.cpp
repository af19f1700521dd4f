// Newton's method over an objective that gives its Hessian: the chained quartic
//   f(x) = sum_i (x_i^4 / 4 + a x_i^2 / 2 - b x_i) + c / 2 sum_i (x_{i+1} - x_i)^2,
// whose Hessian is tridiagonal, positive definite for a >= 0 and indefinite near 0 for a < 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"
#include "support/vectors.hpp"

namespace {

struct Quartic {
    double a = 1.0;
    double b = 1.0;
    double c = 2.0;
    double scale = 1.0;   // of the whole objective
    bool broken = false;  // a Hessian that is not a number, as a degenerate element gives
    int patterns = 0;     // how often the pattern was asked for
    int matrices = 0;

    double operator()(int n, const NLP::Vector& x, NLP::Vector& g) {
        double f = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double v = x(i);
            f = f + (v * v * v * v / 4.0 + a * v * v / 2.0 - b * v);
            g(i) = v * v * v + a * v - b;
        }
        for (int i = 1; i < n; ++i) {
            const double d = x(i + 1) - x(i);
            f = f + c / 2.0 * d * d;
            g(i) = g(i) - c * d;
            g(i + 1) = g(i + 1) + c * d;
        }
        for (int i = 1; i <= n; ++i) g(i) = scale * g(i);
        return scale * f;
    }
    NLP::Sparse pattern() {
        patterns = patterns + 1;
        NLP::Sparse h;
        return h;
    }
    // The convex part leaves out a negative a, the one term that can make it indefinite.
    int hessian(int n, const NLP::Vector& x, NLP::Sparse& h,
                NLP::Curvature curvature = NLP::Curvature::exact) {
        matrices = matrices + 1;
        const double own = curvature == NLP::Curvature::convex && a < 0.0 ? 0.0 : a;
        h.n = n;
        h.start.assign(1, 0);
        h.row.clear();
        h.value.clear();
        for (int j = 1; j <= n; ++j) {
            const double ends = (j > 1 ? c : 0.0) + (j < n ? c : 0.0);
            h.row.push_back(j - 1);
            h.value.push_back(broken ? std::nan("") : scale * (3.0 * x(j) * x(j) + own + ends));
            if (j < n) {
                h.row.push_back(j);
                h.value.push_back(scale * -c);
            }
            h.start.push_back(static_cast<int>(h.row.size()));
        }
        return a < 0.0 ? n : 0;
    }
};

// The pattern is the one the first matrix has, so that the factorisation can be analysed once.
struct Tridiagonal : Quartic {
    int n;
    explicit Tridiagonal(int size) : n(size) {}
    NLP::Sparse pattern() {
        NLP::Sparse h;
        NLP::Vector zero(n);
        Quartic::hessian(n, zero, h);
        matrices = matrices - 1;
        patterns = patterns + 1;
        return h;
    }
};

static_assert(NLP::SecondOrder<Tridiagonal>);

struct Solved {
    NLP::NewtonOutcome result;
    NLP::Vector x;
    NLP::Vector g;
    int patterns;
    int matrices;
};

Solved newton(Tridiagonal problem, double start, int iteration_limit = 50, double tolerance = 1e-10,
              NLP::NewtonOptions options = {}) {
    const int n = problem.n;
    NLP::Instance solver(problem);
    solver.newton_options(options);
    Solved run{{}, NLP::Vector(n), NLP::Vector(n), 0, 0};
    for (int i = 1; i <= n; ++i) run.x(i) = start;
    run.result = solver.newton(n, iteration_limit, 20, tolerance, 0.9, run.x, run.g);
    run.patterns = solver.objective().patterns;
    run.matrices = solver.objective().matrices;
    return run;
}

TEST(Newton, ConvergesInAFewFactorisationsOnAConvexObjective) {
    const Solved run = newton(Tridiagonal(30), 2.0);
    EXPECT_TRUE(run.result.outcome.optimal);
    EXPECT_LE(run.result.outcome.iterations, 14);
    EXPECT_LE(run.result.factorisations, 8);
    EXPECT_LE(NLP::norm(30, run.g), 1e-10);
    EXPECT_EQ(run.result.shifted, 0);
    EXPECT_EQ(run.patterns, 1);
    EXPECT_EQ(run.matrices, run.result.factorisations);
    EXPECT_LE(run.result.factorisations, run.result.outcome.iterations);
    // x^3 + x = 1 at the same x everywhere: the chain terms vanish.
    for (int i = 1; i <= 30; ++i) EXPECT_NEAR(run.x(i), 0.6823278038280193, 1e-10);
}

// The ordering and analysis depend on the pattern alone: one made beforehand serves problem
// after problem, each solved to the same bits as with a factorisation of its own.
TEST(Newton, AFactorisationAnalysedOnceServesManyProblemsToTheBit) {
    const int n = 30;
    NLP::Cholesky analysed(Tridiagonal(n).pattern());
    for (const double start : {2.0, -1.5, 0.25}) {
        const Solved alone = newton(Tridiagonal(n), start);
        NLP::Instance solver(Tridiagonal{n});
        solver.analysed(analysed);
        NLP::Vector x(n);
        NLP::Vector g(n);
        for (int i = 1; i <= n; ++i) x(i) = start;
        const NLP::NewtonOutcome result = solver.newton(n, 50, 20, 1e-10, 0.9, x, g);
        EXPECT_EQ(result.outcome.iterations, alone.result.outcome.iterations) << start;
        EXPECT_EQ(result.factorisations, alone.result.factorisations) << start;
        EXPECT_EQ(solver.objective().matrices, alone.matrices) << start;
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(x(i), alone.x(i)) << start << ", x(" << i << ")";
            EXPECT_EQ(g(i), alone.g(i)) << start << ", g(" << i << ")";
        }
    }
}

TEST(Newton, AStartWithinToleranceTakesNoStep) {
    const Solved run = newton(Tridiagonal(3), 0.6823278038280193, 50, 1e-6);
    EXPECT_TRUE(run.result.outcome.optimal);
    EXPECT_EQ(run.result.outcome.iterations, 0);
    EXPECT_EQ(run.patterns, 0);
}

TEST(Newton, ShiftsAnIndefiniteMatrixAndStillDescends) {
    Tridiagonal problem(10);
    problem.a = -1.0;  // x^3 - x = b: Hessian 3x^2 - 1 < 0 near 0
    problem.b = 0.1;
    const Solved run = newton(problem, 0.05);
    EXPECT_TRUE(run.result.outcome.optimal);
    // The exact matrix is indefinite at the start: its convex part serves there.
    EXPECT_GT(run.result.convex, 0);
    // The minimiser on the positive side: x^3 - x - 0.1 = 0.
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(run.x(i), 1.0466805318046022, 1e-9);
}

TEST(Newton, StopsAtAMatrixThatIsNotANumber) {
    Tridiagonal problem(4);
    problem.broken = true;
    const Solved run = newton(problem, 2.0);
    EXPECT_FALSE(run.result.outcome.optimal);
    EXPECT_TRUE(run.result.unfactorable);
    EXPECT_EQ(run.result.outcome.iterations, 0);
}

TEST(Newton, TheIterationLimitBoundsTheSteps) {
    const Solved run = newton(Tridiagonal(5), 50.0, 2);
    EXPECT_FALSE(run.result.outcome.optimal);
    EXPECT_EQ(run.result.outcome.iterations, 2);
}

TEST(Newton, WatchSeesEveryStep) {
    Tridiagonal problem(5);
    NLP::Instance solver(problem);
    NLP::Vector x = support::vector_of({2.0, 2.0, 2.0, 2.0, 2.0});
    NLP::Vector g(5);
    std::string seen;
    solver.watch([&seen](int k, const NLP::Vector&) { seen += std::to_string(k); });
    const NLP::NewtonOutcome result = solver.newton(5, 50, 20, 1e-10, 0.9, x, g);
    std::string expected;
    for (int k = 1; k <= result.outcome.iterations; ++k) expected += std::to_string(k);
    EXPECT_EQ(seen, expected);
}

// Hard starts: each must end Optimal at the known minimiser. x^3 + a x = b with the chain
// terms vanishing at the answer.
struct Start {
    const char* name;
    double a, b, c;
    double start;
    double answer;
};

const Start kStarts[] = {
    // x^4 / 4 - x: the Hessian 3 x^2 is 0 at the start, a mechanism in every direction.
    {"Singular", 0.0, 1.0, 0.0, 0.0, 1.0},
    // A start a thousand times the answer away: the quartic's Newton steps are far too short
    // at first, and the line search must keep every one of them.
    {"Far", 1.0, 1.0, 2.0, 1.0e3, 0.6823278038280193},
    // Indefinite near the start, with a chain that couples the unknowns.
    {"Indefinite", -1.0, 0.1, 2.0, 0.05, 1.0466805318046022},
    // Without the chain and with a Hessian of 0 in every direction far below the answer.
    {"SingularFarBelow", 0.0, 8.0, 0.0, -1.0e-30, 2.0},
};

void PrintTo(const Start& start, std::ostream* os) { *os << start.name; }

class HardStart : public testing::TestWithParam<Start> {};

TEST_P(HardStart, EndsOptimalAtTheMinimiser) {
    const Start& s = GetParam();
    Tridiagonal problem(6);
    problem.a = s.a;
    problem.b = s.b;
    problem.c = s.c;
    const Solved run = newton(problem, s.start, 100, 1e-10);
    EXPECT_TRUE(run.result.outcome.optimal) << run.result.outcome.iterations;
    EXPECT_FALSE(run.result.stalled);
    EXPECT_LE(run.result.outcome.iterations, 60);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(run.x(i), s.answer, 1e-9) << "x(" << i << ")";
}

INSTANTIATE_TEST_SUITE_P(Newton, HardStart, testing::ValuesIn(kStarts),
                         [](const auto& test) { return std::string(test.param.name); });

// The strategies are shortcuts, not different answers: without reuse, and with the convex part
// only, the method ends at the same point; reuse saves factorisations.
TEST(Newton, EveryStrategyReachesTheSamePoint) {
    const Solved both = newton(Tridiagonal(30), 2.0);
    NLP::NewtonOptions fresh;
    fresh.reuse = false;
    const Solved fresh_only = newton(Tridiagonal(30), 2.0, 50, 1e-10, fresh);
    NLP::NewtonOptions convex;
    convex.exact_first = false;
    const Solved convex_only = newton(Tridiagonal(30), 2.0, 50, 1e-10, convex);
    for (const Solved* run : {&both, &fresh_only, &convex_only}) {
        EXPECT_TRUE(run->result.outcome.optimal);
        for (int i = 1; i <= 30; ++i) EXPECT_NEAR(run->x(i), 0.6823278038280193, 1e-10);
    }
    EXPECT_EQ(fresh_only.result.factorisations, fresh_only.result.outcome.iterations);
    EXPECT_LT(both.result.factorisations, both.result.outcome.iterations);
}

// A tolerance below what rounding lets the forces reach: the method stops as soon as no step
// moves the point, rather than at the iteration limit.
TEST(Newton, StopsAtOnceWhereNoStepMovesThePoint) {
    const Solved run = newton(Tridiagonal(30), 2.0, 10000, 0.0);
    EXPECT_FALSE(run.result.outcome.optimal);
    EXPECT_TRUE(run.result.stalled);
    EXPECT_LT(run.result.outcome.iterations, 40);
    EXPECT_LE(NLP::norm(30, run.g), 1e-14);
}

// An objective whose every value is subnormal: the shift cannot underflow to 0 and grow
// forever; the method ends.
TEST(Newton, EndsOnAnObjectiveOfSubnormalSize) {
    Tridiagonal problem(4);
    problem.a = 0.0;
    problem.c = 0.0;
    problem.scale = 1e-310;
    const Solved run = newton(problem, 0.0, 1000, 1e-320);
    EXPECT_LE(run.result.outcome.iterations, 1000);
    EXPECT_TRUE(std::isfinite(run.result.outcome.value));
}

}  // namespace
