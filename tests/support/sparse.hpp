// Building the library's sparse matrices in tests.
#pragma once

#include <vector>

#include "nlp/sparse.hpp"

namespace support {

// The lower triangle of the dense symmetric a, its entries other than 0 and its whole diagonal
// kept.
inline NLP::Sparse lower_triangle(const std::vector<std::vector<double>>& a) {
    NLP::Sparse s;
    s.n = static_cast<int>(a.size());
    s.start.push_back(0);
    for (std::size_t j = 0; j < a.size(); ++j) {
        for (std::size_t i = j; i < a.size(); ++i) {
            if (i != j && a[i][j] == 0.0) continue;
            s.row.push_back(static_cast<int>(i));
            s.value.push_back(a[i][j]);
        }
        s.start.push_back(static_cast<int>(s.row.size()));
    }
    return s;
}

// The dense symmetric matrix of a lower triangle.
inline std::vector<std::vector<double>> dense(const NLP::Sparse& h) {
    const auto size = static_cast<std::size_t>(h.n);
    std::vector<std::vector<double>> a(size, std::vector<double>(size, 0.0));
    for (int j = 0; j < h.n; ++j)
        for (int p = h.start[static_cast<std::size_t>(j)];
             p < h.start[static_cast<std::size_t>(j) + 1]; ++p) {
            const auto r = static_cast<std::size_t>(h.row[static_cast<std::size_t>(p)]);
            const auto c = static_cast<std::size_t>(j);
            const double value = h.value[static_cast<std::size_t>(p)];
            a[r][c] += value;
            if (r != c) a[c][r] += value;
        }
    return a;
}

}  // namespace support
