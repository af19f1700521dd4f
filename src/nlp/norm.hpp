// The max-norm of a vector, the library's measure of an out-of-balance gradient.
#pragma once

#include <cmath>

#include "nlp/vector.hpp"

namespace NLP {

// Largest absolute value among x(1..n); 0.0 for n <= 0. The strict comparison skips NaN
// entries: a NaN never exceeds the running result.
inline double norm(int n, const Vector& x) {
    const double* xv = x.upto(n);
    double result = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(xv[i]);
        if (a > result) result = a;
    }
    return result;
}

}  // namespace NLP
