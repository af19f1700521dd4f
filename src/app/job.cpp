/*
 * Loads a job once and derives from it what is named, written and recorded of each run. read_job
 * fills the Job that the other functions read, and title builds on run_name, which builds on
 * combinations. write_inputs is the one place where a run's files are rendered, so folder_files
 * calls it too and takes fingerprints of the text that a real write would give.
 */
#include "app/job.hpp"

#include <unistd.h>

#include "app/folder.hpp"
#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/panels.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/cases.hpp"
#include "reader/design.hpp"
#include "reader/references.hpp"
#include "results/cases_file.hpp"
#include "results/model_file.hpp"
#include "results/textfile.hpp"

namespace app {

void read_job(Job& job) {
    // The model comes first, as the cases and the design are read against it; the runs come last,
    // as they follow from the cases.
    reader::read_checked_model(job.model);
    reader::cases(job.cases, job.model);
    reader::design(job.design, job.model);
    job.runs = job_runs(job.cases);
}

std::vector<model::Run> job_runs(const model::Cases& cases) {
    std::vector<model::Run> runs = model::runs(cases);
    if (runs.empty())
        throw model::DataError(
            "cases.txt holds no load case: there is nothing to solve (give at least one in the "
            ":Load cases section)");
    return runs;
}

bool job_folder_here() {
    const auto present = [](const char* name) { return ::access(name, F_OK) == 0; };
    return present(model::cases_name) && !present(model::pressures_name);
}

bool combinations(const Job& job) { return !job.cases.combinations.empty(); }

std::string folder(const model::Run& run) { return "cases/" + std::to_string(run.number); }

std::string run_name(const Job& job, const model::Run& run) {
    return (combinations(job) ? "combination " : "load case ") + std::to_string(run.number);
}

// With the model title "Roof", combination 3 titled "Wind" gives "Roof: combination 3, Wind";
// without either title it is just "combination 3".
std::string title(const Job& job, const model::Run& run) {
    std::string what = run_name(job, run);
    if (!run.title.empty()) what += ", " + run.title;
    return job.model.title.empty() ? what : job.model.title + ": " + what;
}

bool keeps_pressures(const Job& job, const model::Run& run) {
    return mechanics::carries(job.cases.panels, loading::combined_pressures(job.cases, run),
                              model::PressureKind::follower);
}

model::Fingerprint job_fingerprint(const Job& job, const std::string& options) {
    return results::job_fingerprint(job.model.source, job.cases.source, options);
}

results::Record of_job(const model::Fingerprint& job, const model::Run& run) {
    results::Record record;
    record.job = job;
    record.combination = run.number;
    return record;
}

void write_inputs(Job& job, const model::Run& run, results::TextFile& input,
                  results::TextFile* kept) {
    // The model is the run's for as long as as_run lives, so both files are written within its
    // scope. Its last argument is true where no cases file is kept, the same condition that
    // difference in job_check.cpp passes.
    const loading::AsRun as_run(job.model, job.cases, run, kept == nullptr);
    results::model_file(input, job.model, title(job, run));
    if (kept != nullptr)
        results::cases_file(*kept, title(job, run), job.cases, run.title,
                            loading::combined_pressures(job.cases, run));
}

FolderFiles folder_files(Job& job, const model::Run& run) {
    results::TextFile input{results::TextFile::Unwritten{}};
    results::TextFile kept{results::TextFile::Unwritten{}};
    const bool keeps = keeps_pressures(job, run);
    write_inputs(job, run, input, keeps ? &kept : nullptr);
    FolderFiles files;
    files.input = input.fingerprint();
    if (keeps) files.cases = kept.fingerprint();
    return files;
}

}  // namespace app
