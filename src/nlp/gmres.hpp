// GMRES, restarted, preconditioned on the right: the solution of a x = b for a matrix known
// only by its products, near one whose solutions are at hand (a factor of a symmetric part, or
// of an earlier matrix), each iteration one product and one preconditioned solution.
#pragma once

#include <functional>
#include <vector>

namespace NLP {

struct Gmres {
    // y = a v, and y = m^-1 v, both of size n (y is given sized, its values to be written).
    std::function<void(const std::vector<double>& v, std::vector<double>& y)> multiply;
    std::function<void(const std::vector<double>& v, std::vector<double>& y)> precondition;
    int restart = 8;   // the Krylov vectors kept before a restart
    int most = 24;     // the most products in all, the last one of the residue reached
    double tolerance;  // the residue at which it stops, relative to the size of b
};

// x from m^-1 b on, until |b - a x| <= tolerance |b| (Euclidean norms) or the products run
// out. Gives the last relative residue |b - a x| / |b| (0 for b = 0), and in products the
// products made.
double gmres(const Gmres& g, const std::vector<double>& b, std::vector<double>& x, int& products);

}  // namespace NLP
