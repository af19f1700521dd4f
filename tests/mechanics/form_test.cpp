// Form finding by force densities: found forms checked by hand (a hanging chain is a parabola,
// an unloaded flat net stays flat, a four-point sail is a saddle, a wheel roof keeps its
// compression ring), the model of the found form in equilibrium, and the models that have no
// form.
#include "mechanics/form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "mechanics/law.hpp"
#include "mechanics/objective.hpp"
#include "mechanics/start.hpp"
#include "nlp/error.hpp"
#include "nlp/norm.hpp"
#include "support/model_text.hpp"
#include "support/wheel.hpp"

namespace {

using mechanics::Form;
using mechanics::FormOptions;

struct Read {
    model::Model model;
    reader::Sources sources;
};

std::string parameters() { return "title\n:Run\n0.9 20 1.0E-3 0 500 5\n"; }

// A straight cable of n equal segments along X from 0 to n * h, both ends held, every segment
// in state 2 at the given stress (area 0.01: force 0.01 * stress), load p on each inner node in
// Z (downward when negative).
std::string chain(int n, double h, double stress, double p) {
    std::string t = parameters() + ":Nodes\n" + std::to_string(n + 1) + "\nNo. X Y Z\n";
    for (int i = 0; i <= n; ++i)
        t += std::to_string(i + 1) + " " + std::to_string(i * h) + " 0 0\n";
    t += ":Materials\n1\nNo. E A W\n1 1.0E5 0.01 0\n:Elements\n" + std::to_string(n) +
         "\nNo. 1 2 M\n";
    for (int e = 1; e <= n; ++e)
        t += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1\n";
    t += ":States\n" + std::to_string(n) + "\nNo. State Cut\n";
    for (int e = 1; e <= n; ++e) t += std::to_string(e) + " 2 " + std::to_string(stress) + "\n";
    t += ":Supports\n6\nNode Dir Disp\n";
    for (const int node : {1, n + 1})
        for (int k = 1; k <= 3; ++k) t += std::to_string(node) + " " + std::to_string(k) + " 0\n";
    t += ":Loads\n" + std::to_string(n - 1) + "\nNode Dir Force\n";
    for (int i = 2; i <= n; ++i) t += std::to_string(i) + " 3 " + std::to_string(p) + "\n";
    return t;
}

// A square grid of m x m nodes with spacing 1, drawn flat, every element shortened by 0.001
// (E A = 1000): all of one force density. Held along the edges, or at the four corners only,
// two opposite corners (nodes m and m * m - m + 1) lifted by a prescribed displacement.
std::string grid(int m, bool edges_held, double lift) {
    auto node = [m](int i, int j) { return j * m + i + 1; };
    std::string t = parameters() + ":Nodes\n" + std::to_string(m * m) + "\nNo. X Y Z\n";
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            t += std::to_string(node(i, j)) + " " + std::to_string(i) + " " + std::to_string(j) +
                 " 0\n";
    std::string elements;
    int count = 0;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i + 1 < m; ++i)
            elements += std::to_string(++count) + " " + std::to_string(node(i, j)) + " " +
                        std::to_string(node(i + 1, j)) + " 1\n";
    for (int i = 0; i < m; ++i)
        for (int j = 0; j + 1 < m; ++j)
            elements += std::to_string(++count) + " " + std::to_string(node(i, j)) + " " +
                        std::to_string(node(i, j + 1)) + " 1\n";
    t += ":Materials\n1\nNo. E A W\n1 1.0E5 0.01 0\n:Elements\n" + std::to_string(count) +
         "\nNo. 1 2 M\n" + elements;
    t += ":States\n" + std::to_string(count) + "\nNo. State Cut\n";
    for (int e = 1; e <= count; ++e) t += std::to_string(e) + " 1 0.001\n";
    std::string supports;
    int held = 0;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < m; ++i) {
            const bool edge = i == 0 || j == 0 || i == m - 1 || j == m - 1;
            const bool corner = (i == 0 || i == m - 1) && (j == 0 || j == m - 1);
            if (!(edges_held ? edge : corner)) continue;
            const bool high = node(i, j) == node(m - 1, 0) || node(i, j) == node(0, m - 1);
            for (int k = 1; k <= 3; ++k) {
                const double moved = k == 3 && high ? lift : 0.0;
                supports += std::to_string(node(i, j)) + " " + std::to_string(k) + " " +
                            std::to_string(moved) + "\n";
                held = held + 1;
            }
        }
    }
    t += ":Supports\n" + std::to_string(held) + "\nNode Dir Disp\n" + supports + ":Loads\n0\n";
    return t;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

void read(Read& r, const std::string& text) { support::read_model(r.model, text, r.sources); }

Form found(const Read& r, FormOptions options = {}) {
    return mechanics::form(r.model, options, r.sources, "input.txt");
}

// Under a load p downward on each inner node, z_i = p / (2 q) i (i - n): the second difference
// of the heights is p / q at every inner node.
TEST(Form, AChainUnderEqualLoadsIsAParabola) {
    const int n = 8;
    const double h = 1.5;
    const double stress = 200.0;  // force 2, q = 2 / 1.5
    const double p = 0.3;
    Read r;
    read(r, chain(n, h, stress, -p));
    const Form form = found(r);
    const double q = (stress * 0.01) / h;
    for (int i = 0; i <= n; ++i) {
        EXPECT_NEAR(form.z(i + 1), p / (2.0 * q) * i * (i - n), 1e-12) << "node " << i + 1;
        EXPECT_NEAR(form.x(i + 1), i * h, 1e-12) << "node " << i + 1;
        EXPECT_EQ(form.y(i + 1), 0.0);
    }
    EXPECT_EQ(form.rounds, 1);
}

TEST(Form, AFlatNetWithoutLoadStaysFlat) {
    Read r;
    read(r, grid(5, true, 0.0));
    const Form form = found(r);
    for (int i = 1; i <= r.model.node_count; ++i) {
        EXPECT_EQ(form.z(i), 0.0) << "node " << i;
        EXPECT_NEAR(form.x(i), r.model.coord_x(i), 1e-12) << "node " << i;
        EXPECT_NEAR(form.y(i), r.model.coord_y(i), 1e-12) << "node " << i;
    }
}

// Two opposite corners lifted by 4, the edges free: the net sags along the high diagonal and
// rises along the low one, halfway up at the centre by symmetry, and every element pulls with
// its force density times its length.
TEST(Form, AFourPointSailIsASaddle) {
    const int m = 5;
    Read r;
    read(r, grid(m, false, 4.0));
    const Form form = found(r);
    EXPECT_EQ(form.z(m), 4.0);
    EXPECT_EQ(form.z(m * m - m + 1), 4.0);
    const int centre = (m * m + 1) / 2;
    EXPECT_NEAR(form.z(centre), 2.0, 1e-12);
    // A quarter of the way along each diagonal: above the chord of the low corners, below that
    // of the high ones.
    EXPECT_GT(form.z(m + 2), 0.0);
    EXPECT_LT(form.z(2 * m - 1), 4.0);
    EXPECT_LT(form.z(2 * m - 1), form.z(m));
    EXPECT_NEAR(form.z(m + 2) + form.z(2 * m - 1), 4.0, 1e-12);
    for (int e = 1; e <= r.model.element_count; ++e) {
        const model::Element& element = r.model.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        const double dx = form.x(b) - form.x(a);
        const double dy = form.y(b) - form.y(a);
        const double dz = form.z(b) - form.z(a);
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        EXPECT_GT(form.density(e), 0.0);
        EXPECT_DOUBLE_EQ(form.length(e), length) << "element " << e;
        EXPECT_DOUBLE_EQ(form.force(e), form.density(e) * length) << "element " << e;
    }
}

// The found form as a model: each element's cut gives it its force through the element law,
// and the net starts in equilibrium, its out-of-balance forces at rounding scale.
TEST(Form, TheFoundModelStartsInEquilibrium) {
    for (const bool weight : {false, true}) {
        Read r;
        std::string text = grid(5, false, 4.0);
        // A load on one node, and with weight: the cables weigh.
        text.replace(text.find(":Loads\n0\n"), 9, ":Loads\n1\nNode Dir Force\n13 3 -2.5\n");
        if (weight) text.replace(text.find("1 1.0E5 0.01 0\n"), 15, "1 1.0E5 0.01 0.3\n");
        read(r, text);
        FormOptions options;
        options.self_weight = weight;
        const Form form = found(r, options);
        model::Model model = mechanics::formed(r.model, form);
        double largest = 0.0;
        for (int e = 1; e <= model.element_count; ++e) {
            const model::Element& element = model.elements(e);
            ASSERT_EQ(element.state, 1);
            const model::Material& material = model.materials(element.material);
            mechanics::LawInput in{form.length(e),   1.0,           0.0, 0.0, 1.0, element.cut,
                                   material.modulus, material.area, 0.0, 0.0, 0.0};
            EXPECT_NEAR(mechanics::law(in).axial_load, form.force(e), 1e-12 * form.force(e));
            largest = std::max(largest, form.force(e));
        }
        mechanics::start(model);
        mechanics::objective(model, model.variable_count, model.variables, model.gradient);
        EXPECT_LT(NLP::norm(model.variable_count, model.gradient), 1e-12 * largest)
            << (weight ? "with weight" : "without weight");
    }
}

// Two segments prescribed 2 and 2.5 under a load of 2: the load turns the difference of their
// forces (of the two vertical parts, the one of the weaker is 0.4375, of the stronger 1.5625). The
// densities as drawn (equal lengths) miss it; the rounds meet it.
std::string unequal() {
    return replaced(chain(2, 1.0, 200.0, -2.0), "2 2 200.000000\n", "2 2 250\n");
}

TEST(Form, ForcesMeetTheirPrescribedValues) {
    Read r;
    read(r, unequal());
    FormOptions options;
    options.forces = true;
    const Form form = found(r, options);
    EXPECT_GT(form.rounds, 2);
    EXPECT_NEAR(form.force(1), 2.0, 2.0 * mechanics::force_tolerance);
    EXPECT_NEAR(form.force(2), 2.5, 2.5 * mechanics::force_tolerance);
    EXPECT_LE(form.mismatch, mechanics::force_tolerance);
    EXPECT_GT(form.mismatch_element, 0);
}

// The largest out-of-balance force of a free node in the found form, by the force density
// equations: sum over its elements of q (x_i - x_j), less its load.
double imbalance(const model::Model& model, const Form& form) {
    const NLP::Vector* const coordinates[] = {&form.x, &form.y, &form.z};
    double largest = 0.0;
    for (int k = 1; k <= 3; ++k) {
        const NLP::Vector& x = *coordinates[k - 1];
        NLP::Vector sum(model.node_count);
        for (int e = 1; e <= model.element_count; ++e) {
            const int a = model.elements(e).end_nodes(1);
            const int b = model.elements(e).end_nodes(2);
            sum(a) = sum(a) + form.density(e) * (x(a) - x(b));
            sum(b) = sum(b) + form.density(e) * (x(b) - x(a));
        }
        for (int i = 1; i <= model.node_count; ++i)
            if (model.dof(i, k) == 0)
                largest = std::max(largest, std::fabs(sum(i) - model.load(i, k)));
    }
    return largest;
}

// The out-of-balance forces of the model of the found form, by the program's own energy, in
// the standard run or in a tension-only one (where the bars still push).
double imbalance_of_formed(const model::Model& drawn, const Form& form, bool tension_only) {
    model::Model model = mechanics::formed(drawn, form);
    model.tension_only = tension_only;
    mechanics::start(model);
    mechanics::objective(model, model.variable_count, model.variables, model.gradient);
    return NLP::norm(model.variable_count, model.gradient);
}

// A wheel roof: the outer ring of bars pushes, the radials and the hub ring pull, and the hub
// hangs under its load. The plan is as drawn (it balances the forces prescribed), so the ring
// keeps its compression; the hub sinks by load / q of its radial, 2 / (10 / 8).
TEST(Form, AWheelRoofKeepsItsCompressionRing) {
    support::Wheel wheel;
    wheel.hub_load = -2.0;
    Read r;
    read(r, support::wheel(wheel));
    const Form form = found(r);
    const int n = wheel.n;
    const double ring = support::ring_force(wheel);
    EXPECT_LT(imbalance(r.model, form), 1e-13 * ring);
    for (int e = 1; e <= n; ++e) {
        EXPECT_LT(form.density(e), 0.0) << "element " << e;
        EXPECT_NEAR(form.force(e), -ring, 1e-13 * ring) << "element " << e;
        EXPECT_GT(form.force(n + e), 0.0) << "element " << n + e;
        EXPECT_GT(form.force(2 * n + e), 0.0) << "element " << 2 * n + e;
    }
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(form.x(i), r.model.coord_x(i), 1e-13) << "node " << i;
        EXPECT_NEAR(form.y(i), r.model.coord_y(i), 1e-13) << "node " << i;
        EXPECT_NEAR(form.z(n + i), -1.6, 1e-13) << "node " << n + i;
    }
    // The model of the found form: the ring lengthened (a negative cut), in balance as it
    // starts, and a tension-only run does not let the bars go slack.
    const model::Model model = mechanics::formed(r.model, form);
    for (int e = 1; e <= n; ++e) {
        EXPECT_EQ(model.elements(e).state, 1);
        EXPECT_LT(model.elements(e).cut, 0.0);
    }
    EXPECT_LT(imbalance_of_formed(r.model, form, false), 1e-13 * ring);
    EXPECT_LT(imbalance_of_formed(r.model, form, true), 1e-13 * ring);
}

// Unloaded, with the forces matched: the drawn wheel already balances them, in one round.
TEST(Form, AWheelRoofMeetsItsForcesAtOnce) {
    Read r;
    read(r, support::wheel({}));
    FormOptions options;
    options.forces = true;
    const Form form = found(r, options);
    EXPECT_EQ(form.rounds, 1);
    EXPECT_LE(form.mismatch, mechanics::force_tolerance);
    EXPECT_LT(imbalance(r.model, form), 1e-13 * support::ring_force({}));
}

struct Fault {
    const char* name;
    std::string text;
    bool forces;
    int rounds;  // 0: as by default
    const char* message;
    bool self_weight = false;
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) { return out << fault.name; }

const std::string kBothStates = ":States\n2\nNo. State Cut\n1 2 200.000000\n2 2 200.000000\n";
const std::string kSupports =
    ":Supports\n6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n";

// The chain with its second segment a bar (material 2).
std::string with_bar(const std::string& chain_text, const std::string& bar) {
    return replaced(replaced(chain_text, ":Materials\n1\nNo. E A W\n1 1.0E5 0.01 0\n",
                             ":Materials\n2\nNo. E A W\n1 1.0E5 0.01 0\n" + bar + "\n"),
                    "2 2 3 1\n", "2 2 3 2\n");
}

support::Wheel posted() {
    support::Wheel wheel;
    wheel.posts = true;
    return wheel;
}

const Fault kFaults[] = {
    {"UnheldNode", replaced(chain(2, 1.0, 200.0, -0.5), kBothStates, ":States\n0\n"), false, 0,
     "DATA_ERROR : input.txt:8: node 2 is free in X, Y and Z but no chain of elements with a "
     "force density above 0 joins it to a node supported in that direction: its place is not "
     "determined; support it, or give a force to an element that joins it to the held net"},
    // Node 3 held across but not in Z, and joined to the rest only by the stress-free element.
    {"UnheldInOneDirection",
     replaced(
         replaced(chain(2, 1.0, 200.0, -0.5), kBothStates, ":States\n1\nNo. State Cut\n2 2 200\n"),
         kSupports, ":Supports\n5\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n"),
     false, 0,
     "DATA_ERROR : input.txt:8: node 2 is free in Z but no chain of elements with a force "
     "density above 0 joins it to a node supported in that direction (and 1 more node "
     "likewise): its place is not determined; support it, or give a force to an element that "
     "joins it to the held net"},
    {"Pushed", replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 2 -200\n"), false, 0,
     "DATA_ERROR : input.txt:23: element 2 pushes with 2 as drawn: a cable cannot, and form "
     "finding takes pulling elements only (state 1 with a positive cut shorter than the element, "
     "state 2 with a positive stress)"},
    // The ring of a wheel roof whose material is not marked a bar: a cable pushed.
    {"ACableRing",
     replaced(support::wheel({}), "0 bar, the compression ring", "0 the compression ring"), false,
     0,
     "DATA_ERROR : input.txt:58: element 1 pushes with 13.0656 as drawn: a cable cannot, and "
     "form finding takes pulling elements only (state 1 with a positive cut shorter than the "
     "element, state 2 with a positive stress)"},
    // Node 2 between two supports, pulled by the cable as hard as the bar pushes it: no place
    // of it balances them but every one does.
    {"ACompressionCancelsATension",
     with_bar(replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 2 -200\n"),
              "2 1.0E5 0.01 0 bar"),
     false, 0,
     "DATA_ERROR : the force density equations along X are singular to working precision: the "
     "compressions of the bars balance the tensions wherever some nodes are, so their places "
     "are not determined (a mechanism under these force densities); support more nodes, or "
     "change the forces of the bars or of the elements that meet them"},
    // A wheel roof of two layers with posts between its hubs, held only in the plane of its
    // outer ring: any affine map that keeps that plane keeps the balance, so the hubs may shear
    // across it or stretch away from it without end.
    {"APostedWheelHeldInOnePlane", support::wheel(posted()), false, 0,
     "DATA_ERROR : the force density equations along X are singular to working precision: the "
     "compressions of the bars balance the tensions wherever some nodes are, so their places "
     "are not determined (a mechanism under these force densities); support more nodes, or "
     "change the forces of the bars or of the elements that meet them"},
    // The bar pushes node 2 past the support of the cable, to x = -2 (and the load a little
    // down): a compression of about 12 where E A is 0.01.
    {"ABarCompressedBeyondItsStiffness",
     with_bar(replaced(chain(2, 1.0, 600.0, -0.5), "2 2 600.000000\n", "2 2 -300\n"),
              "2 1 0.01 0 bar"),
     false, 0,
     "DATA_ERROR : input.txt:24: element 2 is compressed by 12.0104 in the found form, no less "
     "than "
     "its axial stiffness (modulus x area) 0.01: no rest length gives it that force"},
    {"CutAsLongAsTheElement", replaced(chain(2, 1.0, 200.0, -0.5), "2 2 200.000000\n", "2 1 1.0\n"),
     false, 0,
     "DATA_ERROR : input.txt:23: element 2: its force as drawn is no finite number (a cut of 1 "
     "on a length of 1)"},
    {"NoLength", replaced(chain(2, 1.0, 200.0, -0.5), "3 2.000000 0 0\n", "3 1.000000 0 0\n"),
     false, 0,
     "DATA_ERROR : input.txt:23: element 2 has no length as drawn (its end nodes coincide): its "
     "force has no direction and no force density"},
    {"NoStiffness", replaced(chain(2, 1.0, 200.0, -0.5), "1 1.0E5 0.01 0", "1 0 0.01 0"), false, 0,
     "DATA_ERROR : input.txt:22: element 1 carries a force but its material 1 has no axial "
     "stiffness (modulus x area): the found form gives each force as a shortening, which needs "
     "one"},
    // A straight cable whose two segments are prescribed different forces: no form has them,
    // and the rounds pull the node onto the support of the stronger one.
    {"UnequalForcesAlongAStraightCable",
     replaced(chain(2, 1.0, 200.0, 0.0), "2 2 200.000000\n", "2 2 300\n"), true, 0,
     "DATA_ERROR : input.txt:23: element 2 shrinks to no length in the found form (its end "
     "nodes meet): nothing holds them apart; give a force to the elements that should, or "
     "support an end"},
    {"TooFewRounds", unequal(), true, 2,
     "DATA_ERROR : the forces of the found form do not reach those prescribed in 2 rounds: the "
     "largest mismatch is 8.05731 %, at input.txt:22: element 1 (force 2.16115, prescribed 2): "
     "prescribed forces that no form balances at the supports, or far apart along one cable; "
     "nothing was written"},
    // A node hung from two 2 kN cables that weigh 10 kN/m: the weight lengthens them, the
    // longer cables weigh more, until the lengths are beyond any number. No form is given.
    {"AWeightNoFormCarries",
     replaced(chain(2, 1.0, 200.0, 0.0), "1 1.0E5 0.01 0\n", "1 1.0E5 0.01 10\n"), false, 0,
     "DATA_ERROR : the self-weight of the found form does not settle in 388 rounds: the weight "
     "is too large for the force densities to carry, and the lengths grow round by round past "
     "the range of the arithmetic (input.txt:22: element 1: its length in the found form is no "
     "finite number); nothing was written",
     true},
    // The same in the first round, from loads near the largest number.
    {"LoadsBeyondTheArithmetic", chain(2, 1.0, 200.0, -1.0e308), false, 0,
     "DATA_ERROR : input.txt:22: element 1: its length in the found form is no finite number: "
     "the loads or the force densities are beyond the range of the arithmetic"},
};

class Faults : public ::testing::TestWithParam<Fault> {};

TEST_P(Faults, NameTheirPlace) {
    Read r;
    read(r, GetParam().text);
    FormOptions options;
    options.forces = GetParam().forces;
    options.self_weight = GetParam().self_weight;
    if (GetParam().rounds > 0) options.rounds = GetParam().rounds;
    try {
        found(r, options);
        FAIL() << "no error";
    } catch (const NLP::Error& error) {
        EXPECT_EQ(std::string(error.name()) + " : " + error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Form, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
