// The eigen-analysis of a dense symmetric matrix: all its eigenvalues, and unit eigenvectors for
// those near zero. What the mechanism search of a whole part of a net needs, no more.
#pragma once

#include <cstddef>
#include <vector>

namespace check {

// A symmetric matrix of size rows and columns, numbered from 0, of which only the lower
// triangle is read: entry (i, j), j <= i, at i * size + j.
struct Symmetric {
    int size = 0;
    std::vector<double> entries;

    explicit Symmetric(int n)
        : size(n), entries(static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {}
    double& operator()(int i, int j) {
        return entries[static_cast<std::size_t>(i) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(j)];
    }
    double operator()(int i, int j) const {
        return entries[static_cast<std::size_t>(i) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(j)];
    }
};

struct Eigen {
    bool found = false;          // false when an entry is not finite or the iteration stalled
    std::vector<double> values;  // all of them, in increasing order
    double largest = 0.0;        // in size
    // Unit eigenvectors, mutually orthogonal, for the eigenvalues at most small * largest in
    // size; each of length size.
    std::vector<std::vector<double>> null;
};

// The eigenvalues of the matrix, and a basis of the eigenvectors whose eigenvalues are at most
// small times the largest in size. The matrix is overwritten. Householder reduction to a
// tridiagonal matrix (about 4/3 n^3 operations), implicit QL on that, then inverse iteration for
// the few vectors wanted.
Eigen eigen(Symmetric& matrix, double small);

// The sum of the products of the entries, in their order.
double dot(const std::vector<double>& a, const std::vector<double>& b);

// All eigenvalues and unit eigenvectors of a small symmetric matrix (Jacobi rotations), the
// vectors as columns: vectors[i][j] is component i of vector j. Values in increasing order, or
// in the places where the rotations left them on the diagonal.
struct Small {
    std::vector<double> values;
    std::vector<std::vector<double>> vectors;
};
enum class Order { increasing, as_rotated };
Small jacobi(std::vector<std::vector<double>> matrix, Order order = Order::increasing);

}  // namespace check
