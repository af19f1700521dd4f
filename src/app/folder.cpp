/*
 * Solves the model of one folder along one of two paths, chosen by whether the cases file exists.
 * Without it the model is solved as read; with it the file's one run is first applied to the
 * model, and pressures that turn with their panels are handed to the solver. Both paths end in
 * finish, which takes the frequencies, calls before_writing and only then writes.
 */
#include "app/folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/panels.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/cases.hpp"
#include "reader/references.hpp"

namespace app {

Ended solve_folder(model::Model& model, const Options& options, const Sharing& sharing,
                   const results::Record& job, const std::function<void()>& before_writing) {
    // Has to run before finish, which writes ended.status with the job's record in it.
    const auto of_job = [&job](Ended& ended) {
        ended.status.record.job = job.job;
        ended.status.record.combination = job.combination;
    };
    reader::read_checked_model(model);
    // Taken before apply_run changes the model, so a run's additions are not in what it reads.
    const mechanics::Masses masses = masses_as_read(model, options);
    // The natural frequencies where asked for, and the results written with them.
    const auto finish = [&](Ended& ended, const results::Pressures* pressures) {
        const std::optional<mechanics::Modes> modes =
            natural_modes(model, options, masses, ended.optimal, sharing.console);
        if (modes) ended.first_frequency = first_frequency(*modes);
        if (before_writing) before_writing();
        if (modes) {
            const ModesOfRun of{*modes, masses};
            write(model, ended.status, pressures, &of);
        } else {
            write(model, ended.status, pressures);
        }
    };
    // Only ENOENT means there is no file; after another failure, such as a denied directory, the
    // reader path is taken instead of leaving the cases out unnoticed.
    if (::access(model::cases_name, F_OK) != 0 && errno == ENOENT) {
        Ended ended = solve(model, options, sharing);
        of_job(ended);
        finish(ended, nullptr);
        return ended;
    }
    model::Cases cases;
    reader::cases(cases, model);
    const std::vector<model::Run> runs = model::runs(cases);
    // Zero runs are refused too, so front() below has an element.
    if (runs.size() != 1)
        throw model::DataError(
            "cases.txt holds " + std::to_string(runs.size()) +
            (cases.combinations.empty() ? " load cases" : " combinations") +
            ": a folder solved on its own holds one (cablenet --cases solves many, each in a "
            "folder of its own)");
    const model::Run& run = runs.front();
    loading::apply_run(model, cases, run);
    const model::NodeTable<double> drawn = mechanics::drawn_positions(model);
    const mechanics::CombinedPressures pressures = loading::combined_pressures(cases, run);
    const Following following{cases.panels, pressures};
    const bool follows = mechanics::carries(cases.panels, pressures, model::PressureKind::follower);
    Ended ended = solve(model, options, sharing, follows ? &following : nullptr);
    of_job(ended);
    ended.status.record.cases = cases.source;
    results::Pressures report =
        results::pressures_report(model.title, model.node_count, cases.panels, pressures, drawn,
                                  mechanics::current_positions(model));
    report.input = model.source;
    report.cases = cases.source;
    // A report without records is passed as null, as on the path without cases.
    finish(ended, report.records.empty() ? nullptr : &report);
    return ended;
}

}  // namespace app
