#include "nlp/modes.hpp"

#include <Spectra/SymEigsSolver.h>

#include <Eigen/Core>
#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "nlp/cholesky.hpp"
#include "nlp/index.hpp"
#include "nlp/lu.hpp"
#include "nlp/vector.hpp"

namespace NLP {

namespace {

// x = (K - shift M)^-1 b by whichever factor took the matrix.
class ShiftedSolve {
  public:
    ShiftedSolve(const Sparse& shifted) : n_(shifted.n), b_(shifted.n), x_(shifted.n) {
        cholesky_ = std::make_unique<Cholesky>(shifted);
        if (cholesky_->factor(shifted, 0.0)) return;
        cholesky_.reset();
        lu_ = std::make_unique<LU>(shifted);
        if (!lu_->factor(shifted)) lu_.reset();
    }
    bool factored() const { return cholesky_ || lu_; }
    bool indefinite() const { return static_cast<bool>(lu_); }

    // out = M^1/2 (K - shift M)^-1 M^1/2 in, of the square roots of the masses root.
    void apply(const std::vector<double>& root, const double* in, double* out) {
        for (int i = 0; i < n_; ++i) b_(i + 1) = root[to_size(i)] * in[i];
        solve();
        for (int i = 0; i < n_; ++i) out[i] = root[to_size(i)] * x_(i + 1);
    }
    // (K - shift M)^-1 M^1/2 y / nu: the vector whose M^1/2 image is y.
    std::vector<double> vector(const std::vector<double>& root, const double* y, double nu) {
        for (int i = 0; i < n_; ++i) b_(i + 1) = root[to_size(i)] * y[i];
        solve();
        std::vector<double> phi(to_size(n_));
        for (int i = 0; i < n_; ++i) phi[to_size(i)] = x_(i + 1) / nu;
        return phi;
    }

  private:
    void solve() {
        if (cholesky_)
            cholesky_->solve(b_, x_);
        else
            lu_->solve(b_, x_);
    }
    int n_;
    Vector b_, x_;
    std::unique_ptr<Cholesky> cholesky_;
    std::unique_ptr<LU> lu_;
};

// S as Spectra asks for it.
struct Operator {
    using Scalar = double;
    ShiftedSolve* solve;
    const std::vector<double>* root;
    int n;
    Eigen::Index rows() const { return n; }
    Eigen::Index cols() const { return n; }
    void perform_op(const double* in, double* out) const { solve->apply(*root, in, out); }
};

}  // namespace

Eigenpairs lowest_eigenpairs(const Sparse& k, const std::vector<double>& mass, int count,
                             double shift) {
    Eigenpairs pairs;
    const int n = k.n;
    Sparse shifted = k;
    int massed = 0;
    for (int j = 0; j < n; ++j) {
        const int first = k.start[to_size(j)];
        const int last = k.start[to_size(j + 1)];
        const double m = mass[to_size(j)];
        if (m > 0.0) massed = massed + 1;
        // The diagonal leads its column.
        if (first == last || k.row[to_size(first)] != j) continue;
        bool empty = m == 0.0;
        for (int p = first; p < last && empty; ++p) empty = k.value[to_size(p)] == 0.0;
        if (empty) {
            pairs.held.push_back(j);
            shifted.value[to_size(first)] = 1.0;
        } else {
            shifted.value[to_size(first)] = k.value[to_size(first)] - shift * m;
        }
    }
    // An empty column may still be met by a row of another: that entry is 0, so held stays.
    // Many pairs of a net of some thousands are still had densely (its matrix of tens of
    // megabytes); beyond, the iteration finds half the directions with mass at most.
    const bool whole = n < dense_from || (2 * count + 1 > massed && n <= dense_most);
    count = std::min(count, whole ? massed : (massed - 1) / 2);
    if (count <= 0) {
        pairs.found = true;
        return pairs;
    }
    ShiftedSolve solve(shifted);
    if (!solve.factored()) return pairs;
    pairs.indefinite = solve.indefinite();
    std::vector<double> root(to_size(n));
    for (int j = 0; j < n; ++j) root[to_size(j)] = std::sqrt(mass[to_size(j)]);

    std::vector<double> nus;
    Eigen::MatrixXd ys;  // the eigenvectors of S, as columns
    if (whole) {
        Eigen::MatrixXd s(n, n);
        std::vector<double> unit(to_size(n), 0.0);
        for (int j = 0; j < n; ++j) {
            unit[to_size(j)] = 1.0;
            solve.apply(root, unit.data(), s.col(j).data());
            unit[to_size(j)] = 0.0;
        }
        const Eigen::MatrixXd symmetric = 0.5 * (s + s.transpose());
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> dense(symmetric);
        if (dense.info() != Eigen::Success) return pairs;
        // The largest in size, of which the massless directions' zeros are never among the
        // first massed.
        std::vector<int> order(to_size(n));
        std::iota(order.begin(), order.end(), 0);
        const Eigen::VectorXd& values = dense.eigenvalues();
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return std::abs(values(a)) > std::abs(values(b)); });
        ys.resize(n, count);
        for (int i = 0; i < count; ++i) {
            nus.push_back(values(order[to_size(i)]));
            ys.col(i) = dense.eigenvectors().col(order[to_size(i)]);
        }
    } else {
        Operator op{&solve, &root, n};
        const int subspace = std::min(massed, std::max(2 * count + 1, 20));
        Spectra::SymEigsSolver<Operator> lanczos(op, count, subspace);
        lanczos.init();
        lanczos.compute(Spectra::SortRule::LargestMagn, 1000, 1e-13);
        if (lanczos.info() != Spectra::CompInfo::Successful) return pairs;
        const Eigen::VectorXd values = lanczos.eigenvalues();
        ys = lanczos.eigenvectors();
        for (Eigen::Index i = 0; i < values.size(); ++i) nus.push_back(values(i));
    }
    std::vector<int> order(nus.size());
    std::iota(order.begin(), order.end(), 0);
    auto lambda = [&](int i) { return shift + 1.0 / nus[to_size(i)]; };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return lambda(a) < lambda(b); });
    for (int i : order) {
        pairs.values.push_back(lambda(i));
        if (massed < n) {
            // The directions without mass move as K demands of the others: one more solve.
            pairs.vectors.push_back(solve.vector(root, ys.col(i).data(), nus[to_size(i)]));
        } else {
            // M^1/2 phi = y, where every direction has a mass.
            std::vector<double> phi(to_size(n));
            for (int j = 0; j < n; ++j) phi[to_size(j)] = ys(j, i) / root[to_size(j)];
            pairs.vectors.push_back(std::move(phi));
        }
    }
    pairs.found = true;
    return pairs;
}

}  // namespace NLP
