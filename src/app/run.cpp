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
#include <vector>

#include "app/failure.hpp"
#include "app/follow.hpp"
#include "app/methods.hpp"
#include "app/progress.hpp"
#include "check/requirements.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/law.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/number.hpp"
#include "nlp/arithmetic.hpp"
#include "nlp/cholesky.hpp"
#include "nlp/nlp.hpp"
#include "results/autocad.hpp"
#include "results/modes.hpp"
#include "results/output.hpp"
#include "results/status.hpp"

namespace app {

namespace {

// A console line of a count of elements, without its line end: "Slack elements =     3".
std::string counted_line(const char* what, int count) {
    char digits[model::integer_room(5)];
    return std::string(what) + " = " + std::string(digits, model::integer(count, 5, digits));
}

// Removes a file the run's results make stale. One that cannot be removed is told, as the run's
// own files are in place by then.
void remove_beside(const char* name) {
    if (::unlink(name) == 0 || errno == ENOENT) return;
    throw model::UseError(std::string(name) +
                          " cannot be removed, and is of the results before the ones just "
                          "written: " +
                          std::strerror(errno) + "; remove it by hand");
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
    check::require_solvable(model, sharing.lines);

    Ended ended;
    std::FILE* const console = sharing.console;
    auto say = [console](const std::string& text) {
        if (console != nullptr) std::fputs(text.c_str(), console);
    };
    // The helper thread of a large net ends with this block: the files are written by the one
    // thread left, which is where SIGINT and SIGTERM then arrive to remove the temporary files.
    {
        mechanics::Energy energy(model, sharing.threads);
        Progress progress(model.variable_count, model.allowable_residue, sharing.progress);
        // Timed: the minimisation and the first two console lines; reading, the initial state
        // and the files are not.
        const auto start_time = std::chrono::steady_clock::now();
        const Minimised method = [&] {
            try {
                return following != nullptr
                           ? follow(model, options, energy, progress, sharing.analysed, *following,
                                    staying)
                           : minimise(model, options, energy, progress, sharing.analysed);
            } catch (const NLP::HALT&) {
                progress.finish();
                if (sharing.halted != nullptr) {
                    std::fputs("Line Search Failure\n", sharing.halted);
                    std::fflush(sharing.halted);
                }
                throw;
            }
        }();
        progress.finish();
        model.minor_iterations = method.outcome.iterations;
        model.energy = method.outcome.value;
        // The max-norm passes over NaN entries, so a run whose steps ran into NaN can meet the
        // tolerance; a point whose energy or out-of-balance forces are not numbers is no
        // equilibrium.
        const bool optimal = method.outcome.optimal && std::isfinite(method.outcome.value) &&
                             finite(model.variable_count, model.gradient);
        say(std::string(results::ended_word(optimal)) + "\n");
        say(results::minor_line(model.minor_iterations) + "\n");
        const auto stop_time = std::chrono::steady_clock::now();
        ended.nanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(stop_time - start_time).count();
        say("\n" + elapsed_line(ended.nanoseconds) + "\n");
        if (model.tension_only)
            say(counted_line("Slack elements", mechanics::slack_count(model, model.variables)) +
                "\n");
        const bool told = options.newton || model.tension_only;
        if (told || sharing.count_compressed)
            ended.compressed = mechanics::compressed(model, model.variables);
        const std::string compressed = compressed_line(ended.compressed);
        if (told) say(compressed + "\n");
        say(method.notes);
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
           const results::Pressures* pressures, const ModesOfRun* modes) {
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
    std::optional<results::TextFile> frequencies;
    if (modes != nullptr) {
        frequencies.emplace(model::modes_name);
        results::modes(*frequencies, model, modes->modes, modes->masses);
        record.modes = frequencies->fingerprint();
    }
    results::TextFile run_status(model::status_name);
    results::status(run_status, model, recorded);
    std::vector<results::TextFile*> files = {&script, &report, &run_status};
    if (panels) files.push_back(&*panels);
    if (frequencies) files.push_back(&*frequencies);
    results::close(files);
    // Drawings and exports of the results these replace would pass for theirs, and modes of
    // another run too.
    for (const char* name : model::made_of_a_run) remove_beside(name);
    if (!frequencies) remove_beside(model::modes_name);
}

bool run(model::Model& model, const Options& options) {
    const mechanics::Masses masses = masses_as_read(model, options);
    const Ended ended = solve(model, options);
    const std::optional<mechanics::Modes> modes =
        natural_modes(model, options, masses, ended.optimal, stdout);
    if (modes) {
        const ModesOfRun of{*modes, masses};
        write(model, ended.status, nullptr, &of);
    } else {
        write(model, ended.status);
    }
    return ended.optimal;
}

mechanics::Masses masses_as_read(const model::Model& model, const Options& options) {
    mechanics::Masses masses = options.masses;
    if (options.modes > 0 && masses.from_loads) masses.hanging = mechanics::hanging_loads(model);
    return masses;
}

double first_frequency(const mechanics::Modes& modes) {
    for (const mechanics::Mode& mode : modes.modes)
        if (mode.kind == mechanics::ModeKind::vibration) return mode.frequency;
    return 0.0;
}

std::optional<mechanics::Modes> natural_modes(const model::Model& model, const Options& options,
                                              const mechanics::Masses& masses, bool optimal,
                                              std::FILE* console) {
    if (options.modes <= 0) return std::nullopt;
    if (!optimal) {
        if (console != nullptr)
            std::fprintf(console,
                         "Modes refused: the run ended NOT Optimal, and the natural frequencies "
                         "of a net out of balance mean nothing; no modes.txt is written\n");
        return std::nullopt;
    }
    mechanics::Modes modes = mechanics::vibration(model, options.modes, masses);
    if (!modes.found)
        throw NLP::ConstraintError(
            "the natural frequencies cannot be found: the stiffness of the net at its "
            "equilibrium, shifted by its mass, is singular to working precision (a part of the "
            "net free to move with no mass to move); hold it or give its elements a weight");
    if (console != nullptr) {
        std::fprintf(console, "Modes = %5d", static_cast<int>(modes.modes.size()));
        if (modes.rigid + modes.unstable < static_cast<int>(modes.modes.size()))
            std::fprintf(console, ", the lowest vibration at %s Hz",
                         model::short_number(first_frequency(modes)).c_str());
        if (modes.rigid > 0) std::fprintf(console, ", %d rigid", modes.rigid);
        if (modes.unstable > 0) std::fprintf(console, ", %d unstable", modes.unstable);
        std::fprintf(console, "\n");
    }
    return modes;
}

std::string compressed_line(const mechanics::Compressed& compressed) {
    const int count = compressed.bars + compressed.cables;
    std::string text = counted_line("Compressed elements", count);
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

std::string elapsed_line(std::int64_t nanoseconds) {
    char digits[model::integer_room(11)];
    return "Elapsed time = " +
           std::string(digits, model::integer(elapsed_seconds(nanoseconds), 11, digits)) +
           " seconds";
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
