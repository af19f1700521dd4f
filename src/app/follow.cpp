/*
 * Finds the equilibrium of a net whose pressure loads turn with the panels they act on. Where the
 * pressures have an exact potential, a first round minimises the energy and that potential
 * together. If that does not apply, or its result does not settle, rounds follow that minimise
 * under frozen loads and then remake the loads on the geometry reached. Both ways pass the same
 * test: the gradient under the remade loads must be within the allowable residue. The rounds share
 * model.load, model.variables and model.gradient, and the energy has to be reloaded after the
 * loads change and before it is evaluated.
 */
#include "app/follow.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "mechanics/pressure_potential.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/panels.hpp"
#include "nlp/arithmetic.hpp"

namespace app {

namespace {

// The energy with the pressures' potential, and Newton's matrix of both.
struct PressureProblem {
    mechanics::Energy& energy;
    const mechanics::PressurePotential& potential;
    mechanics::PressureStiffness& stiffness;

    // The energy is evaluated first and fills g; the potential then adds its own part to that
    // value and to the same g.
    double operator()(int n, const NLP::Vector& x, NLP::Vector& g) {
        return potential.add(energy(n, x, g), n, x, g);
    }
    NLP::Sparse pattern() { return stiffness.pattern(); }
    int hessian(int n, const NLP::Vector& x, NLP::Sparse& h, NLP::Curvature curvature) {
        return stiffness.hessian(n, x, h, curvature);
    }
};

// Minimises the energy with the pressures' potential; the energy then holds the loads that stay.
Method with_potential(model::Model& model, const Options& options, mechanics::Energy& energy,
                      Progress& progress, const Following& following,
                      const model::NodeTable<double>& staying) {
    // The follower loads must be out of model.load here, since the potential accounts for them and
    // they would otherwise count twice.
    copy_loads(staying, model.load);
    energy.reload();
    const mechanics::PressurePotential potential(model, following.cases, following.run);
    if (!options.newton)
        return standard(
            model,
            [&](int n, const NLP::Vector& x, NLP::Vector& g) {
                return potential.add(energy(n, x, g), n, x, g);
            },
            progress);
    mechanics::StiffnessMatrix stiffness(model);
    mechanics::PressureStiffness joined(stiffness, potential);
    // The joined pattern is this run's own: an analysis made for the net alone does not serve.
    return newton(model, PressureProblem{energy, potential, joined}, progress, nullptr,
                  LeftOut{"elements in compression and panels under pressure",
                          "their negative geometric stiffness and the pressures' second "
                          "derivatives"});
}

// The lines of a minimisation's notes, each headed by its round.
std::string in_round(const std::string& notes, int round) {
    // The last line may lack its line end: with "a\nb", the second search finds none, end becomes
    // 2, the last index, and "b" is still taken whole. Empty notes stay empty.
    std::string headed;
    for (std::size_t at = 0; at < notes.size();) {
        std::size_t end = notes.find('\n', at);
        if (end == std::string::npos) end = notes.size() - 1;
        headed += line("Round %d: ", round) + notes.substr(at, end + 1 - at);
        at = end + 1;
    }
    return headed;
}

}  // namespace

// Rows count from 1 and the bound is that of the source, so the target needs at least as many
// rows.
void copy_loads(const model::NodeTable<double>& from, model::NodeTable<double>& to) {
    for (int i = 1; i <= from.rows(); ++i)
        for (int k = 1; k <= 3; ++k) to(i, k) = from(i, k);
}

// Starts again from the staying loads each time, so that rounds do not pile up: with 2 staying and
// follower loads of 5, then 5.2, the second call leaves 7.2 and not 12.2. For this, staying must
// be a table apart from model.load.
void load_following(model::Model& model, const model::NodeTable<double>& staying,
                    const Following& following) {
    copy_loads(staying, model.load);
    model::add_panel_loads(model.load, following.cases, following.run,
                           model::PressureKind::follower, model::current_positions(model));
}

Method follow(model::Model& model, const Options& options, mechanics::Energy& energy,
              Progress& progress, NLP::Cholesky* analysed, const Following& following,
              const model::NodeTable<double>& staying) {
    const int n = model.variable_count;
    Method method;
    std::string notes;
    int minor = 0;
    int round = 0;
    bool settled = false;
    // The loads of the geometry reached, and whether it is an equilibrium under them.
    auto settle = [&] {
        // The order matters: loads from the present positions, then the reload, then the
        // evaluation, so that the gradient measures the imbalance under the new loads and not
        // under those just minimised. The variables are not moved.
        load_following(model, staying, following);
        energy.reload();
        method.outcome.value = energy(n, model.variables, model.gradient);
        settled = NLP::norm(n, model.gradient) <= model.allowable_residue &&
                  std::isfinite(method.outcome.value) && finite(n, model.gradient);
    };
    const bool potential =
        mechanics::PressurePotential::exact(model, following.cases, following.run);
    if (potential) {
        round = 1;
        method = with_potential(model, options, energy, progress, following, staying);
        minor = method.outcome.iterations;
        notes += in_round(method.notes, round);
        if (method.outcome.optimal) {
            // The total potential, the pressures' work included, where nothing else follows.
            const double value = method.outcome.value;
            // settle overwrites the value with the energy under frozen loads. The total potential
            // is put back only when settled; otherwise further rounds replace it.
            settle();
            if (settled) method.outcome.value = value;
        }
    }
    // The rounds' matrices are the net's alone: their ordering is made once for all of them.
    std::optional<NLP::Cholesky> analysis;
    // The local analysis is made only if Newton's method needs one and the caller gave none;
    // analysed then points into it, so it must outlive the loop.
    if (options.newton && analysed == nullptr && !settled) {
        mechanics::StiffnessMatrix stiffness(model);
        analysis.emplace(stiffness.pattern());
        analysed = &*analysis;
    }
    // Without a potential, round is 0 and the first minimisation uses the loads found in the model
    // on entry. A round that does not end optimal stops the loop, and its geometry is not tested.
    // The potential's round counts towards the limit: were that 5, four rounds could follow it.
    while (!settled && (round == 0 || method.outcome.optimal) && round < follow_round_limit) {
        ++round;
        method = minimise(model, options, energy, progress, analysed);
        minor = NLP::checked_add(minor, method.outcome.iterations, "the iterations of the rounds");
        notes += in_round(method.notes, round);
        if (method.outcome.optimal) settle();
    }
    // Whatever the end, the report's loads are those of the geometry it shows.
    load_following(model, staying, following);
    method.outcome.iterations = minor;
    const double residue = NLP::norm(n, model.gradient);
    // The notes below count the potential apart from the rounds: settled at round 3 after a
    // potential, they say "a potential, then 2 rounds".
    const char* held = potential ? "" : ", as the edge of the loaded panels is not held";
    if (settled && potential && round == 1)
        notes += line(
            "Pressures that turn with their panels: a potential, the pressure times the volume "
            "the panels sweep (exact as the edge of the loaded panels is held); under the loads "
            "of the final geometry the largest out-of-balance force is %.3e\n",
            residue);
    else if (settled)
        notes += line(
            "Pressures that turn with their panels: %s%d round%s, the loads made again on the "
            "deformed panels after each (outer iterations)%s; under the loads of the final "
            "geometry the largest out-of-balance force is %.3e\n",
            potential ? "a potential, then " : "followed in ", potential ? round - 1 : round,
            round == (potential ? 2 : 1) ? "" : "s", held, residue);
    else if (!method.outcome.optimal)
        notes += line(
            "Pressures that turn with their panels: %s did not reach an equilibrium\n",
            potential && round == 1
                ? "the minimisation with their potential"
                : line("round %d, under the loads made on the net where it began,", round).c_str());
    else
        notes += line(
            "Pressures that turn with their panels: the loads made again on the deformed panels "
            "had not settled after %d rounds%s (largest out-of-balance force under the loads of "
            "the final geometry %.3e, allowable %.3e)\n",
            round, held, residue, model.allowable_residue);
    // An optimal last minimisation is not enough: if the remade loads never settled, the run as a
    // whole is not optimal.
    method.outcome.optimal = method.outcome.optimal && settled;
    method.notes = notes;
    return method;
}

}  // namespace app
