// The factorisations' libraries, opened by the first factorisation: they run on the caller's
// thread, starting none of their own, and leave the environment through which they are told so
// as they found it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

#include "nlp/cholesky.hpp"
#include "nlp/index.hpp"
#include "nlp/lu.hpp"
#include "nlp/vector.hpp"
#include "support/sparse.hpp"

namespace {

long threads() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// Dense and positive definite: one block, which CHOLMOD and UMFPACK hand to the BLAS whole.
std::vector<std::vector<double>> dense(int n) {
    std::vector<std::vector<double>> a(NLP::to_size(n), std::vector<double>(NLP::to_size(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[NLP::to_size(i)][NLP::to_size(j)] = i == j ? n : 1.0 / (1 + (i > j ? i - j : j - i));
    return a;
}

TEST(SuiteSparse, FactorisationsStartNoThread) {
    const long before = threads();
    const NLP::Sparse a = support::lower_triangle(dense(300));
    NLP::Vector b(a.n);
    NLP::Vector x(a.n);
    for (int i = 1; i <= a.n; ++i) b(i) = 1.0;
    NLP::Cholesky cholesky(a);
    ASSERT_TRUE(cholesky.factor(a, 0.0));
    cholesky.solve(b, x);
    NLP::LU lu(a);
    ASSERT_TRUE(lu.factor(a));
    lu.solve(b, x);
    EXPECT_EQ(threads(), before);
}

TEST(SuiteSparse, LeaveTheEnvironmentAsTheyFoundIt) {
    ::setenv("OPENBLAS_NUM_THREADS", "3", 1);
    ::unsetenv("OMP_THREAD_LIMIT");
    const NLP::Sparse a = support::lower_triangle({{2.0}});
    const NLP::Cholesky cholesky(a);
    ASSERT_NE(std::getenv("OPENBLAS_NUM_THREADS"), nullptr);
    EXPECT_STREQ(std::getenv("OPENBLAS_NUM_THREADS"), "3");
    EXPECT_EQ(std::getenv("OMP_THREAD_LIMIT"), nullptr);
    ::unsetenv("OPENBLAS_NUM_THREADS");
}

}  // namespace
