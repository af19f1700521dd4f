// cablenet --modes as an engineer runs it: the frequencies of a solved hypar against a dense
// generalised eigensolve of the same stiffness and mass by LAPACK, modes.txt written with the
// run's files and recorded in its status, removed by a run without the option, and refused
// after a run that ends NOT Optimal.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/run.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "mechanics/vibration.hpp"
#include "model/model.hpp"
#include "support/chain.hpp"
#include "support/model_text.hpp"
#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kBuilt = fs::path(CABLENET_EXE).parent_path();

using Dsygv = void(const int* itype, const char* jobz, const char* uplo, const int* n, double* a,
                   const int* lda, double* b, const int* ldb, double* w, double* work,
                   const int* lwork, int* info, std::size_t jobz_length, std::size_t uplo_length);

// LAPACK's dense generalised eigensolver, opened when a test asks for it: linked into the tests'
// program, it would bring the BLAS in at the start of every test, before the program sets its
// threads as it opens CHOLMOD, and the factorisations of the tests that compare bits with the
// programs' would be another BLAS's.
Dsygv* lapack_dsygv() {
    void* lapack = dlopen("liblapack.so.3", RTLD_NOW | RTLD_LOCAL);
    if (lapack == nullptr) return nullptr;
    return reinterpret_cast<Dsygv*>(dlsym(lapack, "dsygv_"));
}

// K phi = lambda M phi for dense K and M (column by column, n by n), all the values increasing.
std::vector<double> dense_eigenvalues(std::vector<double> k, std::vector<double> m, int n) {
    Dsygv* dsygv_ = lapack_dsygv();
    EXPECT_NE(dsygv_, nullptr) << "liblapack.so.3: " << dlerror();
    std::vector<double> values(static_cast<std::size_t>(n));
    if (dsygv_ == nullptr) return values;
    const int one = 1;
    int info = 0;
    int lwork = -1;
    double size = 0.0;
    dsygv_(&one, "N", "L", &n, k.data(), &n, m.data(), &n, values.data(), &size, &lwork, &info, 1,
           1);
    lwork = static_cast<int>(size);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsygv_(&one, "N", "L", &n, k.data(), &n, m.data(), &n, values.data(), work.data(), &lwork,
           &info, 1, 1);
    EXPECT_EQ(info, 0);
    return values;
}

// Whether Newton's method, silent, brings the model to an equilibrium.
bool solved(model::Model& model) {
    app::Options options;
    options.newton = true;
    app::Sharing sharing;
    sharing.console = nullptr;
    sharing.progress = false;
    return app::solve(model, options, sharing).optimal;
}

// A hypar of 18 by 18 nodes (768 free directions: the Lanczos iteration's), solved by Newton.
TEST(Frequencies, HyparMatchesADenseGeneralisedEigensolve) {
    support::ScratchFolder folder;
    const support::Run generated =
        support::run_in(folder.path(), (kBuilt / "cablenet-gen").string(), {"hypar", "18"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    model::Model model;
    support::read_model(model, generated.out);
    ASSERT_TRUE(solved(model));
    const int n = model.variable_count;
    ASSERT_GE(n, 600);

    const mechanics::Masses masses{9.81, false, {}};
    const mechanics::Modes modes = mechanics::vibration(model, 10, masses);
    ASSERT_TRUE(modes.found);
    ASSERT_EQ(modes.modes.size(), 10u);

    mechanics::StiffnessMatrix matrix(model);
    NLP::Sparse h = matrix.pattern();
    matrix.hessian(n, model.variables, h, NLP::Curvature::exact, false);
    const auto at = [n](int i, int j) {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(n) +
               static_cast<std::size_t>(i);
    };
    std::vector<double> k(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j)
        for (int p = h.start[static_cast<std::size_t>(j)];
             p < h.start[static_cast<std::size_t>(j + 1)]; ++p)
            k[at(h.row[static_cast<std::size_t>(p)], j)] = h.value[static_cast<std::size_t>(p)];
    std::vector<double> m(k.size(), 0.0);
    const std::vector<double> node_mass = mechanics::lumped_masses(model, masses);
    for (int i = 1; i <= model.node_count; ++i)
        for (int d = 1; d <= 3; ++d)
            if (const int v = model.dof_number(i, d); v <= n)
                m[at(v - 1, v - 1)] = node_mass[static_cast<std::size_t>(i)];
    const std::vector<double> expected = dense_eigenvalues(k, m, n);
    for (std::size_t i = 0; i < 10; ++i) {
        const double omega = 2.0 * std::numbers::pi * modes.modes[i].frequency;
        EXPECT_NEAR(omega * omega / expected[i], 1.0, 1e-8) << "mode " << i + 1;
    }
}

// Irvine's cable: a chain of 100 equal elements between held ends level with each other, span
// l, shortened and hanging under its weight. About its sag its in-plane modes are the
// antisymmetric ones of the string, omega = 2 pi sqrt(H / m) / l, and symmetric ones from
//   tan(x / 2) = x / 2 - (4 / lambda^2) (x / 2)^3,  x = omega l / sqrt(H / m),
//   lambda^2 = (m g l / H)^2 l / (H L_e / (E A)),  L_e = l (1 + 8 (d / l)^2),  d = m g l^2 / (8 H),
// H the horizontal component of the tension and m the mass per length: to 0.5 % at 100
// elements.
std::string irvine(int n, double span, double modulus, double cut) {
    std::string t = "Irvine's cable\n:Run parameters\n0.9 20 1.0E-9 1 5000 5\n:Nodes\n" +
                    std::to_string(n + 1) + "\nNo. X Y Z\n";
    for (int i = 0; i <= n; ++i)
        t += std::to_string(i + 1) + " " + std::to_string(i * span / n) + " 0 0\n";
    t += ":Materials\n1\nNo. E A W\n1 " + std::to_string(modulus) + " 0.01 0.01\n:Elements\n" +
         std::to_string(n) + "\nNo. 1 2 M\n";
    for (int e = 1; e <= n; ++e)
        t += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1\n";
    t += ":States\n" + std::to_string(n) + "\nNo. State Cut\n";
    for (int e = 1; e <= n; ++e) t += std::to_string(e) + " 1 " + std::to_string(cut) + "\n";
    t += ":Supports\n6\nNode Dir Disp\n";
    for (const int node : {1, n + 1})
        for (int k = 1; k <= 3; ++k) t += std::to_string(node) + " " + std::to_string(k) + " 0\n";
    return t + ":Loads\n0\nNode Dir Force\n";
}

// The first root of tan(y) = y - (4 / lambda^2) y^3 above pi / 2, by bisection.
double irvine_root(double lambda2) {
    double low = 0.5 * std::numbers::pi + 1e-12;
    double high = 1.5 * std::numbers::pi - 1e-12;
    const auto f = [lambda2](double y) { return std::tan(y) - y + 4.0 / lambda2 * y * y * y; };
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        (f(middle) < 0.0 ? low : high) = middle;
    }
    return low + high;  // x = 2 y
}

TEST(Frequencies, IrvinesSaggingCable) {
    const int n = 100;
    const double span = 100.0;
    const double gravity = 9.81;
    // E A and the cut of every element: lambda^2 of 7 (taut, near the string), 108 and 779 (above
    // 4 pi^2, where the symmetric mode has passed the antisymmetric one).
    const std::pair<double, double> cables[] = {
        {2.0e6, 5.0e-4}, {2.0e6, -1.0e-3}, {2.0e7, -1.0e-3}};
    for (const auto& [modulus, cut] : cables) {
        model::Model model;
        support::read_model(model, irvine(n, span, modulus, cut));
        ASSERT_TRUE(solved(model));
        mechanics::EndForces ends;
        mechanics::cableobj(model, model.elements(1), model.variables, ends);
        const double h = ends(2, 1);
        const double m = 0.01 / gravity;  // per length, of the cable as drawn along the span
        const double weight = m * gravity * span;
        const double sag = weight * span / (8.0 * h);
        const double effective = span * (1.0 + 8.0 * (sag / span) * (sag / span));
        const double lambda2 =
            (weight / h) * (weight / h) * span / (h * effective / (modulus * 0.01));
        const double string = std::sqrt(h / m) / span;  // omega of x = 1
        const double symmetric = irvine_root(lambda2) * string;
        const double antisymmetric = 2.0 * std::numbers::pi * string;

        const mechanics::Modes modes = mechanics::vibration(model, 8, {gravity, false, {}});
        ASSERT_TRUE(modes.found);
        // In-plane: no component across (Y); symmetric: the middle node moves vertically.
        double first_symmetric = 0.0, first_antisymmetric = 0.0;
        for (const mechanics::Mode& mode : modes.modes) {
            double across = 0.0;
            for (int i = 0; i <= n; ++i)
                across =
                    std::max(across, std::abs(mode.shape[3 * static_cast<std::size_t>(i) + 1]));
            if (across > 1e-6) continue;
            const double middle = mode.shape[3 * static_cast<std::size_t>(n / 2) + 2];
            const double omega = 2.0 * std::numbers::pi * mode.frequency;
            if (std::abs(middle) > 0.1 && first_symmetric == 0.0) first_symmetric = omega;
            if (std::abs(middle) < 1e-6 && first_antisymmetric == 0.0) first_antisymmetric = omega;
        }
        EXPECT_NEAR(first_symmetric / symmetric, 1.0, 0.005) << "lambda^2 " << lambda2;
        EXPECT_NEAR(first_antisymmetric / antisymmetric, 1.0, 0.005) << "lambda^2 " << lambda2;
    }
}

const char* const kCable =
    "A cable of two elements\n"
    ":Run parameters\n0.9 20 1.0E-6 1 500 5\n"
    ":Nodes\n3\nNo. X Y Z\n1 0 0 0\n2 10 0 0\n3 5 0 -1\n"
    ":Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n"
    ":Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n"
    ":States\n1\nNo. State Cut\n2 1 0.05\n"
    ":Supports\n6\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n"
    ":Loads\n0\nNode Dir Force\n";

std::string status_line(const std::string& status, const std::string& key) {
    const std::size_t at = status.find(key + " = ");
    if (at == std::string::npos) return "";
    return status.substr(at, status.find("\r\n", at) - at);
}

// The modes take their place with the run's files, recorded in its status as the others are;
// the export reads that status; a run without the option leaves none behind.
TEST(Frequencies, WrittenWithTheRunAndRecorded) {
    support::ScratchFolder folder;
    support::write_file("input.txt", kCable);
    const support::Run plain = support::run_in(folder.path(), CABLENET_EXE, {});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string plain_status = support::contents("status.txt");
    const std::string plain_report = support::contents("output.txt");
    EXPECT_EQ(status_line(plain_status, "modes.txt"), "");

    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, {"--modes", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Modes =     3, the lowest vibration at "), std::string::npos)
        << run.out;
    ASSERT_TRUE(fs::exists("modes.txt"));
    EXPECT_EQ(support::contents("output.txt"), plain_report);
    const std::string status = support::contents("status.txt");
    EXPECT_EQ(status_line(status, "modes.txt").rfind("modes.txt = xxh3-128:", 0), 0u) << status;
    const std::string modes = support::contents("modes.txt");
    EXPECT_NE(modes.find("Modes =     3\r\n"), std::string::npos) << modes;
    EXPECT_NE(modes.find("Mode 3 shape\r\n"), std::string::npos);
    const support::Run exported =
        support::run_in(folder.path(), (kBuilt / "cablenet-export").string(), {});
    EXPECT_EQ(exported.status, 0) << exported.err;

    const support::Run again = support::run_in(folder.path(), CABLENET_EXE, {});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(fs::exists("modes.txt"));
    EXPECT_EQ(support::contents("status.txt"), plain_status);
}

// Two iterations are too few for the cable: the run ends NOT Optimal and the modes are refused.
TEST(Frequencies, RefusedAfterARunNotOptimal) {
    support::ScratchFolder folder;
    support::write_file("input.txt",
                        support::replaced(kCable, "0.9 20 1.0E-6 1 500 5", "0.9 20 1.0E-12 0 2 5"));
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE, {"--modes", "3"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.out.find("Modes refused: the run ended NOT Optimal"), std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::exists("output.txt"));
    EXPECT_FALSE(fs::exists("modes.txt"));
}

// Under --cases every combination has its modes, in its folder, and the job's console gives each
// combination's first frequency, that of its modes.txt; the heavier load pulls the cable tauter
// and its first frequency higher.
TEST(Frequencies, EveryCombinationOfAJob) {
    support::ScratchFolder folder;
    support::write_file("input.txt", kCable);
    support::write_file("cases.txt",
                        "Two cases\n:Load cases\n2\nNo. Title\n1 Light\n2 Heavy\n:Case loads\n2\n"
                        "Case Node Direction Force\n1 3 3 -0.1\n2 3 3 -1\n");
    const support::Run run =
        support::run_in(folder.path(), CABLENET_EXE, {"--cases", "--modes", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    double first[2] = {0.0, 0.0};
    for (int k = 1; k <= 2; ++k) {
        // The combinations end in either order; each one's lines come together.
        std::size_t at = run.out.find("\n   " + std::to_string(k) + "  Optimal");
        ASSERT_NE(at, std::string::npos) << run.out;
        at = run.out.find("\n", at + 1);
        ASSERT_EQ(run.out.compare(at, 25, "\n      First frequency = "), 0) << run.out;
        at += 25;
        const std::string told = run.out.substr(at, 15);
        first[k - 1] = std::stod(told);
        const std::string modes = support::contents("cases/" + std::to_string(k) + "/modes.txt");
        EXPECT_NE(modes.find("    1     " + told), std::string::npos) << told << "\n" << modes;
    }
    EXPECT_GT(first[1], first[0]);
}

// The options of the masses come with --modes only, and each takes only what it can use.
TEST(Frequencies, OptionsRefusedAsUseErrors) {
    support::ScratchFolder folder;
    support::write_file("input.txt", kCable);
    const std::vector<std::vector<std::string>> refused = {{"--mass-from-loads"},
                                                           {"--gravity=10"},
                                                           {"--modes", "0"},
                                                           {"--modes", "2", "--gravity", "0"},
                                                           {"--modes", "2", "--envelope"}};
    for (const std::vector<std::string>& arguments : refused) {
        const support::Run run = support::run_in(folder.path(), CABLENET_EXE, arguments);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_NE(run.err.find("raised USE_ERROR : cablenet: --"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("output.txt"));
    }
}

}  // namespace
