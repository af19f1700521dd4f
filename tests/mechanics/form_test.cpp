// Form finding by force densities: found forms checked by hand (a hanging chain is a parabola,
// an unloaded flat net stays flat, a four-point sail is a saddle, a wheel roof keeps its
// compression ring), and the model of the found form in equilibrium. The models that have no
// form are in tests/app/form_test.cpp, with their words.
#include "mechanics/form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <variant>

#include "mechanics/law.hpp"
#include "mechanics/objective.hpp"
#include "mechanics/start.hpp"
#include "nlp/norm.hpp"
#include "support/chain.hpp"
#include "support/guyed.hpp"
#include "support/model_text.hpp"
#include "support/wheel.hpp"

namespace {

using mechanics::Form;
using mechanics::FormOptions;
using support::chain;
using support::parameters;
using support::replaced;
using support::unequal;

struct Read {
    model::Model model;
};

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

void read(Read& r, const std::string& text) { support::read_model(r.model, text); }

Form found(const Read& r, FormOptions options = {}) {
    return std::get<Form>(mechanics::form(r.model, options));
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
    EXPECT_EQ(form.factorisations, 1);  // the three directions have the same free nodes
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
            if (!model.supported(i, k))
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
    // The plan's free nodes and those of the heights: two sets, two factorisations.
    EXPECT_EQ(form.factorisations, 2);
    EXPECT_LE(form.mismatch, mechanics::force_tolerance);
    EXPECT_LT(imbalance(r.model, form), 1e-13 * support::ring_force({}));
}

// Every prescribed force of the found form within the tolerance of its prescribed value.
void expect_prescribed_met(const model::Model& model, const Form& form) {
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 2 || element.cut == 0.0) continue;
        const double prescribed = element.cut * model.materials(element.material).area;
        EXPECT_NEAR(form.force(e), prescribed, 1e-6 * std::fabs(prescribed)) << "element " << e;
    }
}

FormOptions with_forces() {
    FormOptions options;
    options.forces = true;
    return options;
}

// The sail of examples/sail with ten times its weight, its forces prescribed: the weight's
// change with the lengths is in each step, so the steps converge as Newton's method does, in 6
// rounds (12 where they left it out and converged only linearly); its model carries its weight
// in equilibrium by the program's own energy.
TEST(Form, AHeavySailConvergesAsNewtonsMethodDoes) {
    std::ifstream file(std::string(CABLENET_SOURCE_DIR) + "/examples/sail/input.txt");
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    text = replaced(text, "1 1.6E8 1.0E-4 0.008\n", "1 1.6E8 1.0E-4 0.08\n");
    text = replaced(text, "2 1.6E8 4.0E-4 0.032\n", "2 1.6E8 4.0E-4 0.32\n");
    Read r;
    read(r, text);
    FormOptions options = with_forces();
    options.self_weight = true;
    options.rounds = 8;
    const Form form = found(r, options);
    expect_prescribed_met(r.model, form);
    EXPECT_LT(imbalance_of_formed(r.model, form, false), 1e-9);
}

// A single mast, its foot at the origin, held back by two guys to (-10, +-10, 0), its head
// pulled by (10, 0, -2). With the head at (0, 0, 10), its balance by hand: the guys along
// (-1, +-1, -1) / sqrt 3 carry 10 sqrt 3 / 2 each, and the mast pushes with 10 + 2. Those forces
// prescribed, the head drawn elsewhere, the form puts it back there.
TEST(Form, AGuyedMastHeadFindsItsHandBalance) {
    const double guy = 10.0 * std::sqrt(3.0) / 2.0;
    const std::string text =
        "A guyed mast\n:Run\n0.9 20 1.0E-3 1 500 5\n:Nodes\n4\nNo. X Y Z\n1 0 0 0\n"
        "2 1.5 -0.5 8\n3 -10 10 0\n4 -10 -10 0\n:Materials\n2\nNo. E A W\n1 1.6E8 1.0E-4 0\n"
        "2 2.1E8 1.0E-2 0 bar, the mast\n:Elements\n3\nNo. 1 2 M\n1 1 2 2\n2 2 3 1\n"
        "3 2 4 1\n:States\n3\nNo. State Cut\n1 2 -1200\n2 2 " +
        std::to_string(guy * 1.0e4) + "\n3 2 " + std::to_string(guy * 1.0e4) +
        "\n:Supports\n9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n"
        "4 1 0\n4 2 0\n4 3 0\n:Loads\n2\nNode Dir Force\n2 1 10\n2 3 -2\n";
    Read r;
    read(r, text);
    const Form form = found(r, with_forces());
    // The guys' stresses are written to 6 decimals: the head lies within their rounding.
    EXPECT_NEAR(form.x(2), 0.0, 1e-6);
    EXPECT_NEAR(form.y(2), 0.0, 1e-6);
    EXPECT_NEAR(form.z(2), 10.0, 1e-6);
    expect_prescribed_met(r.model, form);
    EXPECT_LT(form.density(1), 0.0);
    EXPECT_LT(imbalance(r.model, form), 1e-10);
}

// The guyed hypar, checked against the way round that engineers take by hand: the net found
// with the heads held at chosen places, each head balanced by its mast and guys (a 3 x 3
// solution), and those forces prescribed with the heads free. From the flat drawing and from
// the found form the heads come to the places chosen.
TEST(Form, AGuyedHyparFromItsFlatDrawingPutsItsHeadsWhereTheyBalance) {
    const std::array<double, 3> chosen[2] = {{10.5, -0.5, 7.0}, {-0.5, 10.5, 7.0}};
    const int heads[2] = {6, 31};
    support::Guyed held;
    held.heads_held = true;
    {
        Read flat;
        read(flat, support::guyed({}));
        for (int i = 1; i <= flat.model.node_count; ++i)
            held.at.push_back(
                {flat.model.coord_x(i), flat.model.coord_y(i), flat.model.coord_z(i)});
    }
    for (int h = 0; h < 2; ++h) held.at[std::size_t(heads[h] - 1)] = chosen[h];
    Read r;
    read(r, support::guyed(held));
    const Form net = found(r, with_forces());
    expect_prescribed_met(r.model, net);

    // The pull of the net on head 6, and the unit vectors from it to the mast foot and anchors.
    std::array<double, 3> pull{};
    for (int e = 1; e <= r.model.element_count; ++e) {
        const int a = r.model.elements(e).end_nodes(1);
        const int b = r.model.elements(e).end_nodes(2);
        if (net.density(e) == 0.0 || (a != 6 && b != 6)) continue;
        const int other = a == 6 ? b : a;
        pull[0] += net.density(e) * (net.x(other) - net.x(6));
        pull[1] += net.density(e) * (net.y(other) - net.y(6));
        pull[2] += net.density(e) * (net.z(other) - net.z(6));
    }
    std::array<std::array<double, 3>, 3> toward{};
    const int ends[3] = {37, 39, 40};
    for (int m = 0; m < 3; ++m) {
        const double d[3] = {held.at[std::size_t(ends[m] - 1)][0] - chosen[0][0],
                             held.at[std::size_t(ends[m] - 1)][1] - chosen[0][1],
                             held.at[std::size_t(ends[m] - 1)][2] - chosen[0][2]};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k) toward[std::size_t(m)][std::size_t(k)] = d[k] / length;
    }
    const std::array<double, 3> f = support::balance(pull, toward);
    ASSERT_LT(f[0], 0.0);  // the mast pushes
    ASSERT_GT(f[1], 0.0);
    ASSERT_GT(f[2], 0.0);

    support::Guyed free;
    free.mast = f[0];
    free.guys[0] = f[1];
    free.guys[1] = f[2];
    Read flat;
    read(flat, support::guyed(free));
    const Form from_flat = found(flat, with_forces());
    // The found form drawn: the model of the form, its prescribed elements prescribed again.
    model::Model at_form = mechanics::formed(flat.model, from_flat);
    for (int e = 1; e <= flat.model.element_count; ++e)
        if (flat.model.elements(e).state == 2) at_form.elements(e) = flat.model.elements(e);
    // At the form the densities give no first form: every support and no load in Z, the
    // heights scale freely under them. With the heads held the net is found where it is, and
    // no step is needed.
    ASSERT_TRUE(std::holds_alternative<mechanics::FormFailure>(mechanics::form(at_form, {})));
    const Form from_form = std::get<Form>(mechanics::form(at_form, with_forces()));
    EXPECT_EQ(from_form.rounds, 2);
    EXPECT_LE(from_flat.rounds, 12);
    for (const Form* form : {&from_flat, &from_form}) {
        for (int h = 0; h < 2; ++h) {
            EXPECT_NEAR(form->x(heads[h]), chosen[h][0], 1e-3) << "head " << heads[h];
            EXPECT_NEAR(form->y(heads[h]), chosen[h][1], 1e-3) << "head " << heads[h];
            EXPECT_NEAR(form->z(heads[h]), chosen[h][2], 1e-3) << "head " << heads[h];
        }
        for (int i = 1; i <= 36; ++i) {
            EXPECT_NEAR(form->x(i), net.x(i), 1e-3) << "node " << i;
            EXPECT_NEAR(form->y(i), net.y(i), 1e-3) << "node " << i;
            EXPECT_NEAR(form->z(i), net.z(i), 1e-3) << "node " << i;
        }
        expect_prescribed_met(flat.model, *form);
        EXPECT_LT(imbalance(flat.model, *form), 1e-9);
        EXPECT_LT(imbalance_of_formed(flat.model, *form, true), 1e-9);
    }
}

// A wheel roof whose rings are prescribed 10 where the radials, at the density they have as
// drawn (state 1, about 10 / 8), balance 13.07 as drawn: the rings take their forces, the
// radials keep their density, and the hub hangs load / q below the outer ring whatever its
// plan (the heights are a system of their own for the found densities). The plan is not the
// regular one: a ring of prescribed forces held at three nodes has more than one, and the
// steps find the one nearest the drawing.
TEST(Form, AWheelRoofTakesThePrescribedForceOfItsRings) {
    support::Wheel wheel;
    wheel.hub_load = -2.0;
    wheel.rings = 10.0;
    wheel.radial_cut = 5.0e-4;
    Read r;
    read(r, support::wheel(wheel));
    const Form form = found(r, with_forces());
    const int n = wheel.n;
    const double q = form.density(2 * n + 1);
    expect_prescribed_met(r.model, form);
    for (int e = 1; e <= n; ++e) {
        EXPECT_NEAR(form.force(e), -10.0, 1e-6 * 10.0) << "element " << e;
        EXPECT_NEAR(form.force(n + e), 10.0, 1e-6 * 10.0) << "element " << n + e;
        EXPECT_EQ(form.density(2 * n + e), q) << "element " << 2 * n + e;
    }
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(form.z(i), 0.0) << "node " << i;
        EXPECT_NEAR(form.z(n + i), -2.0 / q, 1e-9) << "node " << n + i;
    }
    EXPECT_LT(imbalance(r.model, form), 1e-10);
    EXPECT_LT(imbalance_of_formed(r.model, form, true), 1e-10);
}

// The wheel of two layers with posts, held in the plane of its outer ring: its densities as
// drawn leave the hubs free to stretch or shear away from that plane (their equations are
// singular), but its prescribed forces fix them, and the drawing has those forces.
TEST(Form, APostedWheelMeetsItsForcesWhereItsDensitiesAreSingular) {
    support::Wheel wheel;
    wheel.posts = true;
    Read r;
    read(r, support::wheel(wheel));
    ASSERT_TRUE(std::holds_alternative<mechanics::FormFailure>(mechanics::form(r.model, {})));
    const Form form = found(r, with_forces());
    expect_prescribed_met(r.model, form);
    for (int i = 1; i <= r.model.node_count; ++i) {
        EXPECT_NEAR(form.x(i), r.model.coord_x(i), 1e-9) << "node " << i;
        EXPECT_NEAR(form.y(i), r.model.coord_y(i), 1e-9) << "node " << i;
        EXPECT_NEAR(form.z(i), r.model.coord_z(i), 1e-9) << "node " << i;
    }
}

// The edge cable of support::sliding_edge under the load that puts node 2 at x = -1/6 by hand:
// along X, 1 - (5/6) / L = 1.5 / 6 gives L = 10/9, so z = -sqrt(L^2 - 25/36) = -5 sqrt 7 / 18;
// along Z the load is -z (1 / L + 1.5) = 2 sqrt 7 / 3. The inner nodes slide a sixth towards
// each other from where they are drawn.
TEST(Form, AnEdgeCableOfPrescribedForceSlidesAlongItselfUnderItsLoad) {
    Read r;
    read(r, support::sliding_edge(2.0 * std::sqrt(7.0) / 3.0));
    const Form form = found(r, with_forces());
    const double z = -5.0 * std::sqrt(7.0) / 18.0;
    EXPECT_NEAR(form.x(2), -1.0 / 6.0, 1e-12);
    EXPECT_NEAR(form.z(2), z, 1e-12);
    EXPECT_NEAR(form.x(3), 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(form.z(3), z, 1e-12);
    expect_prescribed_met(r.model, form);
}

struct Past {
    const char* name;
    double load;
    bool found_none;  // the search ends at half the load, finding no form there
};

void PrintTo(const Past& past, std::ostream* out) { *out << past.name; }

class PastTheLastForm : public ::testing::TestWithParam<Past> {};

// Past the load 2 sqrt 3 at which the inner nodes of support::sliding_edge meet, no form has
// them apart: the steps are refused with the middle segment drawn together (to a millionth of
// its length, or to a hundredth where they stall as it closes), and the fraction
// of the load at which the forms cease, 2 sqrt 3 / p by hand, lies between the largest found
// to have a form and the least found to have none, a 32nd apart. Far past it (at 0.029 of
// the load) no form is found at half the load, and the search stops there.
TEST_P(PastTheLastForm, IsRefusedWithTheFractionOfTheLoadWhereTheFormsCease) {
    Read r;
    read(r, support::sliding_edge(GetParam().load));
    const auto found = mechanics::form(r.model, with_forces());
    ASSERT_TRUE(std::holds_alternative<mechanics::FormFailure>(found));
    const mechanics::FormFailure& failure = std::get<mechanics::FormFailure>(found);
    EXPECT_EQ(failure.kind, mechanics::FormFault::ends_meet);
    EXPECT_EQ(failure.element, 2);
    EXPECT_LT(failure.length, 1e-2 * failure.drawn);
    const double limit = 2.0 * std::sqrt(3.0) / GetParam().load;
    EXPECT_LE(failure.carried, limit);
    EXPECT_GE(failure.ceased, limit);
    if (GetParam().found_none) {
        EXPECT_EQ(failure.carried, 0.0);
        return;
    }
    EXPECT_EQ(failure.ceased - failure.carried, 1.0 / 32.0);
}

INSTANTIATE_TEST_SUITE_P(Form, PastTheLastForm,
                         ::testing::Values(Past{"JustPast", 3.5, false},
                                           Past{"WellPast", 4.0, false},
                                           Past{"FarPast", 120.0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
