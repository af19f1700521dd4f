#include "app/follow.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "mechanics/panels.hpp"
#include "mechanics/pressure_potential.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"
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
Minimised with_potential(model::Model& model, const Options& options, mechanics::Energy& energy,
                         Progress& progress, const Following& following,
                         const model::NodeTable<double>& staying) {
    copy_loads(staying, model.load);
    energy.reload();
    const mechanics::PressurePotential potential(model, following.panels, following.pressures);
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
    std::string headed;
    for (std::size_t at = 0; at < notes.size();) {
        std::size_t end = notes.find('\n', at);
        if (end == std::string::npos) end = notes.size() - 1;
        headed += "Round " + std::to_string(round) + ": " + notes.substr(at, end + 1 - at);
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

namespace {

// The rounds in a row that may leave the net no nearer balance than the best round before them.
constexpr int idle_round_limit = 3;

// model.load as the loads that stay plus turning, node by node: the pressures' loads summed among
// themselves first, so that where those of neighbouring panels cancel, the loads that stay are
// not lost in their rounding. Returns whether every sum is a finite number.
bool join_loads(model::Model& model, const model::NodeTable<double>& staying,
                const model::NodeTable<double>& turning) {
    bool finite_loads = true;
    for (int i = 1; i <= staying.rows(); ++i)
        for (int k = 1; k <= 3; ++k) {
            model.load(i, k) = staying(i, k) + turning(i, k);
            finite_loads = finite_loads && std::isfinite(model.load(i, k));
        }
    return finite_loads;
}

// load_following at a geometry the minimisation reached: false where the positions or the
// loads made on them are beyond the range of a double, a net its pressures blew out.
bool load_reached(model::Model& model, const model::NodeTable<double>& staying,
                  const Following& following) {
    const model::NodeTable<double> positions = mechanics::current_positions(model);
    bool finite_positions = true;
    for (int i = 1; i <= positions.rows(); ++i)
        for (int k = 1; k <= 3; ++k)
            finite_positions = finite_positions && std::isfinite(positions(i, k));
    model::NodeTable<double> turning(model.node_count);
    mechanics::add_panel_loads_unchecked(turning, following.panels, following.pressures,
                                         model::PressureKind::follower, positions);
    const bool finite_loads = join_loads(model, staying, turning);
    return finite_positions && finite_loads;
}

// Gives each minimisation of a run what is left of the model's iteration limit, which bounds
// all of them together, and puts the limit back whatever the end.
class Budget {
  public:
    explicit Budget(model::Model& model) : model_(model), limit_(model.iteration_limit) {}
    ~Budget() { model_.iteration_limit = limit_; }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
    bool left(int used) const { return used < limit_; }
    void spend_at_most_rest(int used) { model_.iteration_limit = limit_ - used; }
    int limit() const { return limit_; }

  private:
    model::Model& model_;
    int limit_;
};

}  // namespace

void load_following(model::Model& model, const model::NodeTable<double>& staying,
                    const Following& following) {
    model::NodeTable<double> turning(model.node_count);
    mechanics::add_panel_loads(turning, following.panels, following.pressures,
                               model::PressureKind::follower, mechanics::current_positions(model));
    if (join_loads(model, staying, turning)) return;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            if (std::isfinite(model.load(i, k))) continue;
            throw model::DataError("cases.txt: the pressures that turn with their panels put " +
                                   model::figure(turning(i, k)) + " on node " + std::to_string(i) +
                                   " in direction " + std::to_string(k) +
                                   ", which with its other loads, " + model::figure(staying(i, k)) +
                                   ", makes a load that is not a finite number");
        }
}

Minimised follow(model::Model& model, const Options& options, mechanics::Energy& energy,
                 Progress& progress, NLP::Cholesky* analysed, const Following& following,
                 const model::NodeTable<double>& staying) {
    const int n = model.variable_count;
    Budget budget(model);
    Minimised method;
    std::string notes;
    int minor = 0;
    int round = 0;
    bool settled = false;
    bool blown = false;
    // The largest out-of-balance force under the loads of the geometry reached, after the
    // latest minimisation.
    double residue = std::numeric_limits<double>::infinity();
    // The loads of the geometry reached, and whether it is an equilibrium under them.
    auto settle = [&] {
        blown = !load_reached(model, staying, following);
        energy.reload();
        method.outcome.value = energy(n, model.variables, model.gradient);
        residue = NLP::norm(n, model.gradient);
        settled = !blown && residue <= model.allowable_residue &&
                  std::isfinite(method.outcome.value) && finite(n, model.gradient);
    };
    const bool potential =
        mechanics::PressurePotential::exact(model, following.panels, following.pressures);
    if (potential) {
        round = 1;
        method = with_potential(model, options, energy, progress, following, staying);
        minor = method.outcome.iterations;
        notes += in_round(method.notes, round);
        if (method.outcome.optimal) {
            // The total potential, the pressures' work included, where nothing else follows.
            const double value = method.outcome.value;
            settle();
            if (settled) method.outcome.value = value;
        }
    }
    // The rounds' matrices are the net's alone: their ordering is made once for all of them.
    std::optional<NLP::Cholesky> analysis;
    if (options.newton && analysed == nullptr && !settled && !blown) {
        mechanics::StiffnessMatrix stiffness(model);
        analysis.emplace(stiffness.pattern());
        analysed = &*analysis;
    }
    // Why the rounds stopped short of an equilibrium, where each minimisation ended Optimal.
    enum class Stop { none, limit, stalled } stop = Stop::none;
    const int first = round + 1;
    // The lowest residue after a round of the rounds scheme, the round that reached it, and
    // the rounds since that left the net no nearer balance.
    double lowest = std::numeric_limits<double>::infinity();
    int lowest_round = 0;
    int idle = 0;
    while (!settled && !blown && (round == 0 || method.outcome.optimal)) {
        if (round >= first) {
            if (residue < lowest) {
                lowest = residue;
                lowest_round = round;
                idle = 0;
            } else {
                ++idle;
            }
        }
        if (round == follow_round_limit) break;
        if (round > 0 && !budget.left(minor)) {
            stop = Stop::limit;
            break;
        }
        // Early rounds of a net that the pressures turn far may overshoot; rounds that do no
        // better, time after time, make no progress (the loads outrun the net, or the point no
        // longer changes), and would spend the rest of the limit for nothing.
        if (idle == idle_round_limit) {
            stop = Stop::stalled;
            break;
        }
        ++round;
        budget.spend_at_most_rest(minor);
        method = minimise(model, options, energy, progress, analysed);
        minor = NLP::checked_add(minor, method.outcome.iterations, "the iterations of the rounds");
        notes += in_round(method.notes, round);
        if (method.outcome.optimal) settle();
    }
    // Whatever the end, the report's loads are those of the geometry it shows.
    blown = !load_reached(model, staying, following) || blown;
    method.outcome.iterations = minor;
    const char* held = potential ? "" : ", as the edge of the loaded panels is not held";
    const std::string heading = "Pressures that turn with their panels: ";
    const auto force = [](double x) { return model::scientific(x, 3); };
    const std::string rounds = std::to_string(round);
    const std::string limit = std::to_string(budget.limit());
    // Where a round ended, with the residue it left and the one allowed.
    const std::string left =
        " (largest out-of-balance force under the loads of the final geometry " + force(residue) +
        ", allowable " + force(model.allowable_residue) + ")\n";
    if (settled && potential && round == 1)
        notes += heading +
                 "a potential, the pressure times the volume the panels sweep (exact as the edge "
                 "of the loaded panels is held); under the loads of the final geometry the "
                 "largest out-of-balance force is " +
                 force(residue) + "\n";
    else if (settled)
        notes += heading + (potential ? "a potential, then " : "followed in ") +
                 std::to_string(potential ? round - 1 : round) + " round" +
                 (round == (potential ? 2 : 1) ? "" : "s") +
                 ", the loads made again on the deformed panels after each (outer iterations)" +
                 held +
                 "; under the loads of the final geometry the largest out-of-balance force is " +
                 force(residue) + "\n";
    else if (blown)
        notes += heading +
                 (potential && round == 1 ? "the minimisation with their potential"
                                          : "round " + rounds) +
                 " ran to positions, or loads on the deformed panels, that are not finite "
                 "numbers: the net blew out (under pressures it cannot carry, or by steps too "
                 "long for the method) and no equilibrium was found\n";
    else if (!method.outcome.optimal && round > 1 && !budget.left(minor))
        notes += heading + "round " + rounds +
                 " did not reach an equilibrium within the iteration limit of " + limit +
                 ", which bounds all the rounds together (" + std::to_string(minor) +
                 " iterations)\n";
    else if (!method.outcome.optimal)
        notes += heading +
                 (potential && round == 1
                      ? "the minimisation with their potential"
                      : "round " + rounds + ", under the loads made on the net where it began,") +
                 " did not reach an equilibrium\n";
    else if (stop == Stop::limit)
        notes += heading +
                 "the loads made again on the deformed panels had not settled when the "
                 "iteration limit of " +
                 limit + ", which bounds all the rounds together, was reached after " + rounds +
                 " rounds" + held + left;
    else if (stop == Stop::stalled)
        notes += heading +
                 "the rounds made no progress: under the loads of the geometry each reached, the "
                 "largest out-of-balance force after rounds " +
                 std::to_string(round - idle_round_limit + 1) + " to " + rounds +
                 " is no less than the " + force(lowest) + " after round " +
                 std::to_string(lowest_round) + " (allowable " + force(model.allowable_residue) +
                 "), so the rounds end there\n";
    else
        notes += heading + "the loads made again on the deformed panels had not settled after " +
                 rounds + " rounds" + held + left;
    method.outcome.optimal = method.outcome.optimal && settled;
    method.notes = notes;
    return method;
}

}  // namespace app
