/*
 * Computes the value and gradient of each objective together, from the same intermediate terms.
 */
#include "support/problems.hpp"

namespace support {

double quadratic(int n, const NLP::Vector& x, NLP::Vector& g) {
    static const double a[3][3] = {{4.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 2.0}};
    static const double b[3] = {3.0, 0.0, 3.0};
    double f = 0.0;
    for (int i = 1; i <= n; ++i) {
        double ax = 0.0;
        for (int j = 1; j <= n; ++j) ax = ax + a[i - 1][j - 1] * x(j);
        g(i) = ax - b[i - 1];
        // Summed over i this gives 1/2 x.A.x - b.x; the gradient is plain ax - b because A is
        // symmetric.
        f = f + (0.5 * ax - b[i - 1]) * x(i);
    }
    return f;
}

double rosenbrock(int n, const NLP::Vector& x, NLP::Vector& g) {
    double f = 0.0;
    // Each term below adds to both g(i) and g(i + 1), so g has to start from zero.
    for (int i = 1; i <= n; ++i) g(i) = 0.0;
    for (int i = 1; i < n; ++i) {
        const double u = x(i + 1) - x(i) * x(i);
        const double v = 1.0 - x(i);
        f = f + (100.0 * (u * u) + v * v);
        g(i) = g(i) - (400.0 * x(i) * u + 2.0 * v);
        g(i + 1) = g(i + 1) + 200.0 * u;
    }
    return f;
}

double bowl(int n, const NLP::Vector& x, NLP::Vector& g) {
    double f = 0.0;
    for (int i = 1; i <= n; ++i) {
        g(i) = x(i) - i;
        f = f + 0.5 * (g(i) * g(i));
    }
    return f;
}

}  // namespace support
