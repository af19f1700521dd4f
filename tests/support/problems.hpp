// Smooth test problems for the minimisers, written as objectives of the library: each returns
// the value at x(1..n) and overwrites g(1..n) with the gradient.
#pragma once

#include "nlp/vector.hpp"

namespace support {

// f = 1/2 x.A.x - b.x with A = [4 1 0; 1 3 1; 0 1 2] (positive definite) and b = (3, 0, 3):
// minimiser (1, -1, 2), minimum -4.5. Three variables only.
double quadratic(int n, const NLP::Vector& x, NLP::Vector& g);

// The chained Rosenbrock function, sum over i < n of 100 (x(i+1) - x(i)^2)^2 + (1 - x(i))^2:
// minimiser (1, ..., 1), minimum 0.
double rosenbrock(int n, const NLP::Vector& x, NLP::Vector& g);

// f = sum of (x(i) - i)^2 / 2: minimiser (1, 2, ..., n); one unit step along -g from a point
// of small integers lands on it exactly.
double bowl(int n, const NLP::Vector& x, NLP::Vector& g);

}  // namespace support
