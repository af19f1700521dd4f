// Running any of the library's minimisers on a test problem and keeping what it left.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "nlp/nlp.hpp"
#include "support/vectors.hpp"

namespace support {

enum class Method { lbfgs, bfgs, mbfgs };

inline const char* name_of(Method method) {
    switch (method) {
        case Method::lbfgs:
            return "lbfgs";
        case Method::bfgs:
            return "bfgs";
        case Method::mbfgs:
            return "mbfgs";
    }
    return "?";
}

inline void PrintTo(Method method, std::ostream* os) { *os << name_of(method); }

struct Settings {
    int memory_size = 5;  // lbfgs only
    int iteration_limit = 200;
    int line_search_limit = 20;
    double tolerance = 1e-8;
    double curvature_factor = 0.9;
};

struct Result {
    NLP::Outcome outcome;
    std::vector<double> x;
    std::vector<double> g;
    int calls;  // objective evaluations
};

// One call of the method on qn from the vector x, whatever its contents.
template <class Q>
NLP::Outcome call(Method method, Q& qn, const Settings& settings, NLP::Vector& x, NLP::Vector& g) {
    const int n = x.length();
    switch (method) {
        case Method::lbfgs:
            return qn.lbfgs(settings.memory_size, n, settings.iteration_limit,
                            settings.line_search_limit, settings.tolerance,
                            settings.curvature_factor, x, g);
        case Method::bfgs:
            return qn.bfgs(n, settings.iteration_limit, settings.line_search_limit,
                           settings.tolerance, settings.curvature_factor, x, g);
        case Method::mbfgs:
            return qn.mbfgs(n, settings.iteration_limit, settings.line_search_limit,
                            settings.tolerance, settings.curvature_factor, x, g);
    }
    return NLP::Outcome{};
}

// Minimises function from start, counting the evaluations.
template <class Function>
Result minimise(Method method, Function function, const std::vector<double>& start,
                const Settings& settings) {
    Result result{};
    NLP::Instance qn([&result, function](int n, const NLP::Vector& x, NLP::Vector& g) {
        ++result.calls;
        return function(n, x, g);
    });
    NLP::Vector x = vector_of(start);
    NLP::Vector g(x.length());
    result.outcome = call(method, qn, settings, x, g);
    result.x = values_of(x);
    result.g = values_of(g);
    return result;
}

// Runs the method expecting HALT; returns what it wrote on standard output, or a note that it
// returned or failed otherwise.
template <class Q>
std::string halted(Method method, Q& qn, const Settings& settings, NLP::Vector& x, NLP::Vector& g) {
    testing::internal::CaptureStdout();
    std::string name = "returned";
    try {
        call(method, qn, settings, x, g);
    } catch (const NLP::HALT& halt) {
        name = halt.name();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    return name == "NLP.HALT" ? out : name;
}

}  // namespace support
