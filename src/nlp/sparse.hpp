// A sparse symmetric matrix, the form in which an objective gives its second derivatives.
#pragma once

#include <vector>

namespace NLP {

// The lower triangle, column by column (compressed sparse columns, 0-based): the rows of column
// j, in increasing order and each at least j, are row[start[j] .. start[j + 1] - 1], with their
// values in value at the same places. The pattern is made once; the values change.
struct Sparse {
    int n = 0;
    std::vector<int> start;  // n + 1 entries
    std::vector<int> row;
    std::vector<double> value;
};

}  // namespace NLP
