#include "app/folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "loading/as_run.hpp"
#include "mechanics/panels.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/cases.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "reader/references.hpp"

namespace app {

void read_model(model::Model& model, const char* name) {
    reader::References references(model, name);
    const reader::File file = reader::open(name);
    reader::input(model, file.get(), name, references);
    references.require();
}

results::Pressures pressures_report(const std::string& title, int node_count,
                                    const model::Cases& cases, const model::Run& run,
                                    const model::NodeTable<double>& drawn,
                                    const model::NodeTable<double>& current) {
    results::Pressures report;
    report.title = title.empty() ? "Pressures on the panels" : "Pressures on the panels: " + title;
    report.records = model::panel_pressures(cases, run, drawn, current);
    report.load = model::NodeTable<double>(node_count);
    // Those of a net its pressures blew out are reported as they are, numbers or not.
    model::add_panel_loads_unchecked(report.load, cases, run, model::PressureKind::follower,
                                     current);
    model::add_panel_loads(report.load, cases, run, model::PressureKind::plan, drawn);
    model::add_panel_loads(report.load, cases, run, model::PressureKind::fixed, drawn);
    return report;
}

Ended solve_folder(model::Model& model, const Options& options, const Sharing& sharing,
                   const results::Record& job, const std::function<void()>& before_writing) {
    const auto of_job = [&job](Ended& ended) {
        ended.status.record.job = job.job;
        ended.status.record.combination = job.combination;
    };
    read_model(model, model::input_name);
    if (::access(model::cases_name, F_OK) != 0 && errno == ENOENT) {
        Ended ended = solve(model, options, sharing);
        of_job(ended);
        if (before_writing) before_writing();
        write(model, ended.status);
        return ended;
    }
    model::Cases cases;
    reader::cases(cases, model);
    const std::vector<model::Run> runs = model::runs(cases);
    if (runs.size() != 1)
        throw model::DataError(
            "cases.txt holds " + std::to_string(runs.size()) +
            (cases.combinations.empty() ? " load cases" : " combinations") +
            ": a folder solved on its own holds one (cablenet --cases solves many, each in a "
            "folder of its own)");
    const model::Run& run = runs.front();
    apply_run(model, cases, run);
    const model::NodeTable<double> drawn = model::drawn_positions(model);
    const Following following{cases, run};
    const bool follows = model::carries(cases, run, model::PressureKind::follower);
    Ended ended = solve(model, options, sharing, follows ? &following : nullptr);
    of_job(ended);
    ended.status.record.cases = cases.source;
    results::Pressures report = pressures_report(model.title, model.node_count, cases, run, drawn,
                                                 model::current_positions(model));
    report.input = model.source;
    report.cases = cases.source;
    if (before_writing) before_writing();
    write(model, ended.status, report.records.empty() ? nullptr : &report);
    return ended;
}

}  // namespace app
