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

}  // namespace support
