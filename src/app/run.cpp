// The run after the model has been read: initial state, minimisation, console summary, then
// the drawing script and the report.
#include "app/run.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/failure.hpp"
#include "app/follow.hpp"
#include "app/methods.hpp"
#include "app/progress.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/law.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "nlp/arithmetic.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"
#include "reader/input.hpp"
#include "reader/sources.hpp"
#include "results/autocad.hpp"
#include "results/output.hpp"
#include "results/status.hpp"

namespace app {

namespace {

// Removes a file the run's results make stale. One that cannot be removed is told, as the run's
// own files are in place by then.
void remove_beside(const char* name) {
    if (::unlink(name) == 0 || errno == ENOENT) return;
    throw model::UseError(std::string(name) +
                          " cannot be removed, and is of the results before the ones just "
                          "written: " +
                          std::strerror(errno) + "; remove it by hand");
}

// The lines of input.txt, read again on failing paths alone: the run keeps none.
reader::Sources lines_again() {
    reader::Sources sources;
    model::Model again;
    reader::input(again, sources);
    return sources;
}

// "input.txt:LINE: ", or "" where no line tells it (LINE 0).
std::string at_line(long long line) {
    return line > 0 ? "input.txt:" + std::to_string(line) + ": " : "";
}

// "input.txt:LINE: " of the line that gives element e its state, or of its element line in
// state 0; "" when no line tells it.
std::string state_line(const model::Model& model, int e) {
    const reader::Sources sources = lines_again();
    return at_line(model.elements(e).state != 0 ? sources.state_lines(e)
                                                : sources.element_lines(e));
}

// The report gives a state-2 element the cut of the rest length that its stress stretches to
// the found length, through the elastic strain stress / modulus. With a modulus of 0, or a
// stress of minus the modulus, no rest length does: the report would hold no number where the
// run still ends in equilibrium. Refused before the run, at the element's state line.
void require_stress_strains(const model::Model& model) {
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 2) continue;
        const double modulus = model.materials(element.material).modulus;
        // The law's own strain of the stress, which ignores the ends' positions.
        const double strain =
            mechanics::cableobj(model, element, model.variables, ends).elastic_strain;
        if (std::isfinite(strain) && 1.0 + strain != 0.0) continue;
        char numbers[160];
        std::snprintf(numbers, sizeof numbers,
                      "a stress of %.8E with the modulus %.8E of material %d", element.cut, modulus,
                      element.material);
        throw model::DataError(state_line(model, e) + "element " + std::to_string(e) +
                               " is in state 2 at " + numbers +
                               ": no rest length gives it that stress (its elastic strain, stress "
                               "/ modulus, is " +
                               (std::isfinite(strain) ? "-1" : "not a finite number") +
                               "), so its cut has no value; give the material a modulus above 0 "
                               "and more than the stress pushes");
    }
}

// An allowable residue beyond every number would call any point, however far from balance, an
// equilibrium. Refused at what makes it: relative to the start, an element cut by its whole
// length pulls there with no finite force; else the run parameters.
void require_finite_residue(const model::Model& model) {
    if (!std::isinf(model.allowable_residue)) return;
    const bool relative = !(model.force_scale > 0.0);
    for (int e = 1; e <= model.element_count && relative; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 1 ||
            mechanics::rest_length(element.state, element.initial_length, element.cut) != 0.0)
            continue;
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%.8E", element.cut);
        throw model::DataError(state_line(model, e) + "element " + std::to_string(e) +
                               " is cut by " + numbers +
                               ", its whole length: with no rest length it pulls with no finite "
                               "force, and the allowable residue, relative to the largest "
                               "out-of-balance force at the start, is infinite: every point "
                               "would pass for an equilibrium");
    }
    const long long at = lines_again().parameters.count;
    char numbers[160];
    if (relative)
        std::snprintf(numbers, sizeof numbers,
                      "the tolerance factor %.8E times the largest out-of-balance force at the "
                      "start %.8E",
                      model.tolerance_factor, NLP::norm(model.variable_count, model.gradient));
    else
        std::snprintf(numbers, sizeof numbers,
                      "the tolerance factor %.8E times the force scale %.8E",
                      model.tolerance_factor, model.force_scale);
    throw model::DataError(at_line(at) + "the allowable residue, " + numbers +
                           ", is beyond the range of the arithmetic: every point would pass for "
                           "an equilibrium; give a smaller tolerance factor");
}

// Under the tension-only law an element of no positive rest length can be neither slack nor
// taut in any sense: a fault of the model, told at the line that gives the element its cut
// (the file is read again for that line, on this path alone).
void require_rest_lengths(const model::Model& model) {
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state == 2) continue;
        const double length = element.initial_length;
        if (mechanics::rest_length(element.state, length, element.cut) > 0.0) continue;
        const std::string where = state_line(model, e);
        char numbers[128];
        if (element.state == 1)
            std::snprintf(numbers, sizeof numbers, "is cut by %.8E, not less than its length %.8E",
                          element.cut, length);
        else
            std::snprintf(numbers, sizeof numbers, "has no length (its end nodes coincide)");
        throw NLP::ConstraintError(where + "element " + std::to_string(e) + " " + numbers +
                                   ": its rest length is not positive, which a cable that goes "
                                   "slack cannot have");
    }
}

}  // namespace

std::string option_words(const Options& options) {
    std::string words = options.newton ? results::newton_option : "";
    if (options.tension_only)
        words += std::string(words.empty() ? "" : " ") + results::tension_only_option;
    return words;
}

Ended solve(model::Model& model, const Options& options, const Sharing& sharing,
            const Following* following) {
    model.tension_only = options.tension_only;
    mechanics::start(model);
    // The loads that stay, self-weight among them, beside those that pressures make where the
    // net stands; the allowable residue is that of both at the start.
    model::NodeTable<double> staying;
    if (following != nullptr) {
        staying = model::NodeTable<double>(model.node_count);
        copy_loads(model.load, staying);
        load_following(model, staying, *following);
        mechanics::tolerate(model);
    }
    if (model.tension_only) require_rest_lengths(model);
    require_stress_strains(model);
    require_finite_residue(model);

    Ended ended;
    std::FILE* const console = sharing.console;
    auto say = [console](const char* format, auto... values) {
        if (console != nullptr) std::fprintf(console, format, values...);
    };
    // The helper thread of a large net ends with this block: the files are written by the one
    // thread left, which is where SIGINT and SIGTERM then arrive to remove the temporary files.
    {
        mechanics::Energy energy(model, sharing.threads);
        Progress progress(model.variable_count, model.allowable_residue, sharing.progress);
        // Timed: the minimisation and the first two console lines; reading, the initial state
        // and the files are not.
        const auto start_time = std::chrono::steady_clock::now();
        const Minimised method =
            following != nullptr
                ? follow(model, options, energy, progress, sharing.analysed, *following, staying)
                : minimise(model, options, energy, progress, sharing.analysed);
        progress.finish();
        model.minor_iterations = method.outcome.iterations;
        model.energy = method.outcome.value;
        // The max-norm passes over NaN entries, so a run whose steps ran into NaN can meet the
        // tolerance; a point whose energy or out-of-balance forces are not numbers is no
        // equilibrium.
        const bool optimal = method.outcome.optimal && std::isfinite(method.outcome.value) &&
                             finite(model.variable_count, model.gradient);
        say("%s\n", results::ended_word(optimal));
        say("Minor = %5d\n", model.minor_iterations);
        const auto stop_time = std::chrono::steady_clock::now();
        ended.nanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(stop_time - start_time).count();
        say("\nElapsed time = %11d seconds\n", elapsed_seconds(ended.nanoseconds));
        if (model.tension_only)
            say("Slack elements = %5d\n", mechanics::slack_count(model, model.variables));
        const bool told = options.newton || model.tension_only;
        if (told || sharing.count_compressed)
            ended.compressed = mechanics::compressed(model, model.variables);
        const std::string compressed = compressed_line(ended.compressed);
        if (told) say("%s\n", compressed.c_str());
        say("%s", method.notes.c_str());
        // The summary is what the engineer reads first: a run that lost it fails before its files
        // replace the earlier ones, as any failure does.
        if (console != nullptr && lost(console))
            throw model::UseError(std::string(lost_output) +
                                  ": the console summary is lost, and no result file was written "
                                  "(those of an earlier run are as they were)");
        ended.optimal = optimal;
        results::RunStatus& status = ended.status;
        status.optimal = optimal;
        status.method = options.newton ? "Newton" : "L-BFGS";
        status.options = option_words(options);
        if (ended.compressed.cables > 0) status.notes.push_back(compressed);
        for (std::size_t at = 0; at < method.notes.size();) {
            const std::size_t end = method.notes.find('\n', at);
            status.notes.push_back(method.notes.substr(at, end - at));
            at = end == std::string::npos ? method.notes.size() : end + 1;
        }
    }
    return ended;
}

void write(const model::Model& model, const results::RunStatus& status,
           const results::Pressures* pressures) {
    results::TextFile script(model::script_name);
    results::autocad(script, model);
    results::TextFile report(model::report_name);
    results::output(report, model);
    // The status records the others' fingerprints, taken as they were written.
    results::RunStatus recorded = status;
    results::Record& record = recorded.record;
    record.program = "cablenet " CABLENET_VERSION;
    record.input = model.source;
    record.script = script.fingerprint();
    record.report = report.fingerprint();
    std::optional<results::TextFile> panels;
    if (pressures != nullptr) {
        panels.emplace(model::pressures_name);
        results::pressures(*panels, *pressures);
        record.pressures = panels->fingerprint();
    }
    results::TextFile run_status(model::status_name);
    results::status(run_status, model, recorded);
    if (panels)
        results::close({&script, &report, &run_status, &*panels});
    else
        results::close({&script, &report, &run_status});
    // Drawings and exports of the results these replace would pass for theirs.
    for (const char* name : model::made_of_a_run) remove_beside(name);
}

bool run(model::Model& model, const Options& options) {
    const Ended ended = solve(model, options);
    write(model, ended.status);
    return ended.optimal;
}

std::string compressed_line(const mechanics::Compressed& compressed) {
    const int count = compressed.bars + compressed.cables;
    char line[160];
    std::snprintf(line, sizeof line, "Compressed elements = %5d", count);
    std::string text = line;
    if (compressed.cables == 0) return count > 0 ? text + " (bars)" : text;
    text += " (";
    if (compressed.bars > 0)
        text += std::to_string(compressed.bars) +
                (compressed.bars == 1 ? " bar and " : " bars and ") +
                std::to_string(compressed.cables) +
                (compressed.cables == 1 ? " cable that pushes" : " cables that push");
    else
        text += "cables that push";
    return text + ": the equilibrium found may be one of several)";
}

int elapsed_seconds(std::int64_t nanoseconds) {
    const std::int64_t second = 1000000000;
    std::int64_t q = nanoseconds / second;  // truncated toward zero
    const std::int64_t r = nanoseconds % second;
    const std::int64_t twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= second) q += nanoseconds >= 0 ? 1 : -1;
    return NLP::checked_narrow(q, "the elapsed seconds");
}

}  // namespace app
