// The line search along one variable: x0 = 0 and d = 1, so every trial point is its step t.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "nlp/nlp.hpp"
#include "support/vectors.hpp"

namespace {

using support::values_of;
using support::vector_of;

const double nan = std::numeric_limits<double>::quiet_NaN();

// An instance type through which to reach the static cubic.
using Plain = NLP::Instance<double (*)(int, const NLP::Vector&, NLP::Vector&)>;

// The objective phi(t) along the line, with its slope.
struct Line {
    double (*value)(double);
    double (*slope)(double);
};

// An objective recording the point of every call.
auto recorder(std::vector<double>& trials, Line line) {
    return [&trials, line](int, const NLP::Vector& x, NLP::Vector& g) {
        trials.push_back(x(1));
        g(1) = line.slope(x(1));
        return line.value(x(1));
    };
}

struct Search {
    double value;
    double x;
    double g;
    std::vector<double> trials;
};

// One line search from t = 0 along d = 1.
Search search(Line line, int limit, double curvature_factor) {
    Search result{};
    NLP::Instance qn(recorder(result.trials, line));
    NLP::Vector x = vector_of({0.0});
    NLP::Vector g = vector_of({line.slope(0.0)});
    const NLP::Vector d = vector_of({1.0});
    result.value = qn.linesearch(1, limit, curvature_factor, line.value(0.0), x, g, d);
    result.x = x(1);
    result.g = g(1);
    return result;
}

// phi = (t - 2.5)^2: 2.25 with slope -3 at t = 1, 0.25 with slope -1 at 2, 2.25 with slope 3
// at 4.
const Line kParabola{[](double t) { return (t - 2.5) * (t - 2.5); },
                     [](double t) { return 2.0 * (t - 2.5); }};

TEST(Linesearch, ExpandsTwiceThenInterpolatesExactly) {
    for (double factor : {0.0, 0.1, 0.9}) {
        const Search s = search(kParabola, 10, factor);
        // Unit step, doublings to 2 and 4, then the cubic on [2, 4] (theta = -1, gamma = 2).
        EXPECT_EQ(s.trials, (std::vector<double>{1.0, 2.0, 4.0, 2.5})) << factor;
        EXPECT_EQ(s.value, 0.0);
        EXPECT_EQ(s.x, 2.5);
        EXPECT_EQ(s.g, 0.0);
    }
}

TEST(Linesearch, OvershootingUnitStepBracketsZeroToOne) {
    const Line line{[](double t) { return (t - 0.4) * (t - 0.4); },
                    [](double t) { return 2.0 * (t - 0.4); }};
    const Search s = search(line, 10, 0.9);
    const double t =
        Plain::cubic(0.0, 1.0, line.value(0.0), line.value(1.0), line.slope(0.0), line.slope(1.0));
    EXPECT_EQ(s.trials, (std::vector<double>{1.0, t}));
    EXPECT_NEAR(t, 0.4, 1e-15);
}

// phi = (t - 2.5)^4 brackets [2, 4] like the parabola, but no trial has slope exactly 0, so with
// curvature_factor 0 every trial is rejected and the search runs to its limit.
const Line kQuartic{[](double t) { return ((t - 2.5) * (t - 2.5)) * ((t - 2.5) * (t - 2.5)); },
                    [](double t) { return 4.0 * ((t - 2.5) * (t - 2.5)) * (t - 2.5); }};

struct LimitCase {
    int limit;
    std::size_t trials;  // interpolation trials
};

class LinesearchLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LinesearchLimit, MakesAtLeastOneInterpolationTrial) {
    const Search s = search(kQuartic, GetParam().limit, 0.0);
    // Unit step and two doublings, then the interpolation trials.
    ASSERT_EQ(s.trials.size(), 3u + GetParam().trials);
    EXPECT_EQ(s.trials[1], 2.0);
    EXPECT_EQ(s.trials[2], 4.0);
    // The last trial is returned, not accepted and without complaint.
    EXPECT_EQ(s.x, s.trials.back());
    EXPECT_EQ(s.value, kQuartic.value(s.x));
    EXPECT_EQ(s.g, kQuartic.slope(s.x));
}

void PrintTo(const LimitCase& c, std::ostream* os) { *os << "limit " << c.limit; }

const LimitCase kLimitCases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}};
INSTANTIATE_TEST_SUITE_P(Limits, LinesearchLimit, ::testing::ValuesIn(kLimitCases));

// A start with d.g >= 0 fails before anything is evaluated.
struct FailureCase {
    const char* name;
    int n;
    double g;
    double d;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LinesearchFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LinesearchFailure, WritesLineAndHalts) {
    const FailureCase& c = GetParam();
    int calls = 0;
    NLP::Instance qn([&calls](int, const NLP::Vector&, NLP::Vector&) {
        ++calls;
        return 0.0;
    });
    NLP::Vector x = vector_of({1.5});
    NLP::Vector g = vector_of({c.g});
    const NLP::Vector d = vector_of({c.d});
    std::string name;
    std::string message;
    testing::internal::CaptureStdout();
    try {
        qn.linesearch(c.n, 5, 0.9, 7.0, x, g, d);
    } catch (const NLP::HALT& halt) {
        name = halt.name();
        message = halt.what();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Line Search Failure\n");
    EXPECT_EQ(name, "NLP.HALT");
    EXPECT_EQ(message, "nlp:126 instantiated at quorvane:361");
    EXPECT_EQ(values_of(x), std::vector<double>{1.5});
    EXPECT_EQ(values_of(g), std::vector<double>{c.g});
    EXPECT_EQ(calls, 0);
    // Told to say it nowhere, it halts alike in silence.
    qn.console(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_THROW(qn.linesearch(c.n, 5, 0.9, 7.0, x, g, d), NLP::HALT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

const FailureCase kFailureCases[] = {
    {"ZeroGradient", 1, 0.0, -0.0},
    {"NoVariables", 0, -1.0, 1.0},
    {"Ascent", 1, 2.0, 1.0},
    {"ZeroDirection", 1, -2.0, 0.0},
};
INSTANTIATE_TEST_SUITE_P(Starts, LinesearchFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Linesearch, NaNStartingSlopeDoesNotFail) {
    int calls = 0;
    NLP::Instance qn([&calls](int, const NLP::Vector&, NLP::Vector& g) {
        ++calls;
        g(1) = nan;
        return nan;
    });
    NLP::Vector x = vector_of({0.0});
    NLP::Vector g = vector_of({nan});
    const NLP::Vector d = vector_of({1.0});
    testing::internal::CaptureStdout();
    const double value = qn.linesearch(1, 4, 0.9, 1.0, x, g, d);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // NaN fails every test: no expansion, no acceptance, the limit of 4 trials.
    EXPECT_EQ(calls, 1 + 4);
    EXPECT_TRUE(std::isnan(value));
}

TEST(Linesearch, NaNValueStopsExpansionAndTakesMidpoint) {
    // At t = 1 the value is NaN with a negative slope; elsewhere phi = (t - 0.5)^2.
    const Line line{[](double t) { return t == 1.0 ? nan : (t - 0.5) * (t - 0.5); },
                    [](double t) { return t == 1.0 ? -1.0 : 2.0 * (t - 0.5); }};
    const Search s = search(line, 5, 0.9);
    // The midpoint has slope 0 but is not accepted, as fnew <= NaN fails; it becomes the upper
    // end, cubic returns that end (gb = 0), and the repeated trial is accepted.
    EXPECT_EQ(s.trials, (std::vector<double>{1.0, 0.5, 0.5}));
    EXPECT_EQ(s.value, 0.0);
}

TEST(Linesearch, RejectedZeroSlopeBecomesUpperEndAndRepeats) {
    // After an overshooting unit step every trial is higher than the start with slope exactly 0.
    std::vector<double> trials;
    NLP::Instance qn([&trials](int, const NLP::Vector& x, NLP::Vector& g) {
        trials.push_back(x(1));
        if (trials.size() == 1) {
            g(1) = 1.0;
            return 1.0;
        }
        g(1) = 0.0;
        return 5.0;
    });
    NLP::Vector x = vector_of({0.0});
    NLP::Vector g = vector_of({-1.0});
    const NLP::Vector d = vector_of({1.0});
    const double value = qn.linesearch(1, 4, 0.9, 0.0, x, g, d);
    const double t = Plain::cubic(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    ASSERT_GT(t, 0.0);
    ASSERT_LT(t, 1.0);
    EXPECT_EQ(trials, (std::vector<double>{1.0, t, t, t, t}));
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(x(1), t);
}

}  // namespace
