/*
 * Writes the model text of a square net on two guyed masts, and solves the 3 x 3 system for three
 * member forces that balance a force at a node. The net's text is gathered section by section,
 * nodes, elements with their states, then supports, because each section is headed by a count
 * known only once its lines are made. Node and element numbers follow from the order in which
 * lines are added, so that order must stay.
 */
#include "support/guyed.hpp"

#include "support/figure.hpp"

namespace support {

namespace {

// Expands along the first row, c[m][k] being row k of column m.
double determinant(const std::array<std::array<double, 3>, 3>& c) {
    return c[0][0] * (c[1][1] * c[2][2] - c[2][1] * c[1][2]) -
           c[1][0] * (c[0][1] * c[2][2] - c[2][1] * c[0][2]) +
           c[2][0] * (c[0][1] * c[1][2] - c[1][1] * c[0][2]);
}

}  // namespace

std::array<double, 3> balance(const std::array<double, 3>& r,
                              const std::array<std::array<double, 3>, 3>& u) {
    // Columns u[m]: the matrix is given by its columns.
    const double d = determinant(u);
    // Each f[m] is the determinant with column m replaced by -r, over that of u. For u along the
    // axes and r = (0, 0, -2), d = 1 and the last column becomes (0, 0, 2), so f = (0, 0, 2). The
    // three directions must not lie in one plane, or d is zero.
    std::array<double, 3> f{};
    for (std::size_t m = 0; m < 3; ++m) {
        std::array<std::array<double, 3>, 3> c = u;
        for (std::size_t k = 0; k < 3; ++k) c[m][k] = -r[k];
        f[m] = determinant(c) / d;
    }
    return f;
}

std::string guyed(const Guyed& g) {
    const int m = 6;
    auto node = [](int i, int j) { return j * 6 + i + 1; };
    std::vector<std::array<double, 3>> at = g.at;
    // Given coordinates must cover all 42 nodes, since the elements and supports below refer to
    // nodes up to 42.
    if (at.empty()) {
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) at.push_back({2.0 * i, 2.0 * j, 0.0});
        at[5][2] = 6.0;
        at[30][2] = 6.0;
        at.push_back({12.0, -2.0, 0.0});
        at.push_back({-2.0, 12.0, 0.0});
        at.push_back({20.0, -4.0, 0.0});
        at.push_back({14.0, -10.0, 0.0});
        at.push_back({-4.0, 20.0, 0.0});
        at.push_back({-10.0, 14.0, 0.0});
    }
    std::string nodes;
    for (std::size_t i = 0; i < at.size(); ++i)
        nodes += std::to_string(i + 1) + " " + figure(at[i][0]) + " " + figure(at[i][1]) + " " +
                 figure(at[i][2]) + "\n";
    std::string elements;
    std::string states;
    int count = 0;
    // Writes an element and its state under one number, so both sections have count lines, those
    // in state 0 included.
    auto add = [&](int a, int b, int material, int state, double cut) {
        count = count + 1;
        elements += std::to_string(count) + " " + std::to_string(a) + " " + std::to_string(b) +
                    " " + std::to_string(material) + "\n";
        states += std::to_string(count) + " " + std::to_string(state) + " " + figure(cut) + "\n";
    };
    const double areas[] = {1.0e-4, 4.0e-4, 1.0e-2, 4.0e-4};
    // The edges, round the square, then the net cables inside, 5 kN as drawn flat.
    for (int i = 0; i + 1 < m; ++i) add(node(i, 0), node(i + 1, 0), 2, 2, g.edge / areas[1]);
    for (int j = 0; j + 1 < m; ++j) add(node(5, j), node(5, j + 1), 2, 2, g.edge / areas[1]);
    for (int i = m - 1; i > 0; --i) add(node(i, 5), node(i - 1, 5), 2, 2, g.edge / areas[1]);
    for (int j = m - 1; j > 0; --j) add(node(0, j), node(0, j - 1), 2, 2, g.edge / areas[1]);
    // The cut is the shortening of a length of 2: 6.248e-4 / (2 - 6.248e-4) * 16000 gives a force
    // of 5.
    for (int j = 1; j + 1 < m; ++j)
        for (int i = 0; i + 1 < m; ++i) add(node(i, j), node(i + 1, j), 1, 1, 6.248e-4);
    for (int i = 1; i + 1 < m; ++i)
        for (int j = 0; j + 1 < m; ++j) add(node(i, j), node(i, j + 1), 1, 1, 6.248e-4);
    const int state = g.heads_held ? 0 : 2;
    // State 2 takes a stress, hence force over area: -60 / 1.0e-2 = -6000. The areas must agree
    // with those in the Materials text below.
    const double mast = g.heads_held ? 0.0 : g.mast / areas[2];
    add(37, 6, 3, state, mast);
    add(38, 31, 3, state, mast);
    for (const int head : {6, 31}) {
        for (int k = 0; k < 2; ++k) {
            const int anchor = (head == 6 ? 39 : 41) + k;
            add(head, anchor, 4, state, g.heads_held ? 0.0 : g.guys[k] / areas[3]);
        }
    }
    std::string supports;
    int held = 0;
    // The heads stand last and are passed over when free, which leaves 8 * 3 = 24 supports, or 30
    // with the heads held.
    for (const int i : {1, 36, 37, 38, 39, 40, 41, 42, 6, 31}) {
        if ((i == 6 || i == 31) && !g.heads_held) continue;
        for (int k = 1; k <= 3; ++k) {
            supports += std::to_string(i) + " " + std::to_string(k) + " 0\n";
            held = held + 1;
        }
    }
    const char* w = g.weighs ? "0.008" : "0";
    return std::string("Guyed hypar\n:Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n") +
           std::to_string(at.size()) + "\nNo. X Y Z\n" + nodes +
           ":Materials\n4\nNo. E A W\n1 1.6E8 1.0E-4 " + w + " net\n2 1.6E8 4.0E-4 " + w +
           " edge\n3 2.1E8 1.0E-2 " + (g.weighs ? "0.8" : "0") +
           " bar, the masts\n4 1.6E8 4.0E-4 " + w + " guys\n:Elements\n" + std::to_string(count) +
           "\nNo. 1 2 M\n" + elements + ":States\n" + std::to_string(count) + "\nNo. State Cut\n" +
           states + ":Supports\n" + std::to_string(held) + "\nNode Dir Disp\n" + supports +
           ":Loads\n0\n";
}

}  // namespace support
