#include "app/cases.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/failure.hpp"
#include "app/folder.hpp"
#include "app/job.hpp"
#include "app/job_check.hpp"
#include "app/job_folder.hpp"
#include "app/methods.hpp"
#include "app/processes.hpp"
#include "drawing/envelope_svg.hpp"
#include "export/reactions_csv.hpp"
#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/panels.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/number.hpp"
#include "nlp/cholesky.hpp"
#include "post/envelope.hpp"
#include "post/extremes.hpp"
#include "reader/references.hpp"
#include "results/cases_file.hpp"
#include "results/envelope_file.hpp"
#include "results/model_file.hpp"
#include "results/pressures.hpp"
#include "results/run_status.hpp"
#include "results/textfile.hpp"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The job folder, locked for the whole job, its cases/ and what the job wrote in the folder of
// each run, in the order of the runs.
struct Folders {
    Folder job;
    Folder cases;
    std::vector<Inputs> wrote;
};

// The folder of a run, one of the job's own, in cases/; made when missing and make is set, and
// otherwise not open when missing.
Folder run_folder(const Folders& folders, const model::Run& run, bool make) {
    return own_folder(folders.cases, std::to_string(run.number), folder(run), make);
}

// Writes the folder of a run in the working directory: its model file, with the cases file of a
// run that keeps its pressures or else the report of its pressures.
void write_folder(Job& job, const model::Run& run) {
    results::TextFile file(model::input_name);
    if (keeps_pressures(job, run)) {
        results::TextFile kept(model::cases_name);
        write_inputs(job, run, file, &kept);
        results::close({&file, &kept});
        return;
    }
    write_inputs(job, run, file, nullptr);
    // Pressures that stay as drawn are in input.txt's loads; their report is written with the
    // folder, as nothing in it depends on the equilibrium.
    const model::NodeTable<double> drawn = mechanics::drawn_positions(job.model);
    results::Pressures report =
        results::pressures_report(title(job, run), job.model.node_count, job.cases.panels,
                                  loading::combined_pressures(job.cases, run), drawn, drawn);
    report.input = file.fingerprint();
    if (report.records.empty()) {
        file.close();
        return;
    }
    results::TextFile pressures(model::pressures_name);
    results::pressures(pressures, report);
    results::close({&file, &pressures});
}

// Writes the folder of every run: its model file, which plain cablenet solves, with the cases
// file of a run that keeps its pressures (cablenet --pressures solves both) or else the report
// of its pressures. The results of the model a folder held before are removed, and the envelope
// of them, so that none is ever taken for the new one's (where a run fails, say, or the folders
// are solved elsewhere). Every folder is one of the job's own, checked before anything is
// removed or written, and written through its descriptor; what the job wrote in each is kept in
// folders.wrote.
void write_folders(Job& job, Folders& folders) {
    folders.cases = own_folder(folders.job, "cases", "cases", false);
    if (folders.cases.open())
        for (const model::Run& run : job.runs) run_folder(folders, run, false);
    // The envelope of the folders as they were is no longer theirs.
    for (const char* gathered : model::made_of_a_job)
        if (::unlink(gathered) != 0 && errno != ENOENT)
            throw model::UseError(std::string(gathered) +
                                  " cannot be removed, and is the envelope of the combinations "
                                  "as they were before: " +
                                  std::strerror(errno));
    if (!folders.cases.open()) folders.cases = own_folder(folders.job, "cases", "cases", true);
    for (const model::Run& run : job.runs) {
        const std::string path = folder(run);
        const Folder here = run_folder(folders, run, true);
        for (const char* result : model::results_of_a_run)
            if (::unlinkat(here.descriptor(), result, 0) != 0 && errno != ENOENT)
                throw model::UseError(path + "/" + result +
                                      " cannot be removed, and belongs to the model that " + path +
                                      "/input.txt held before: " + std::strerror(errno));
        // The files are written by their names in the folder, and named from the job folder.
        enter(here, path);
        try {
            write_folder(job, run);
        } catch (const model::UseError& error) {
            enter(folders.job, "the job folder");
            throw model::UseError(path + "/" + error.what());
        } catch (...) {
            enter(folders.job, "the job folder");
            throw;
        }
        enter(folders.job, "the job folder");
        folders.wrote.push_back(inputs(here, path));
    }
}

void heading() {
    std::printf("%4s  %-11s %5s  %15s  %15s  %15s  %7s  %s\n", "No.", "Status", "Minor",
                "Largest load", "Smallest load", "Displacement", "Seconds", "Title");
}

// Solves one run in its folder, as plain cablenet would there, and prints its console line. The
// folder is entered by its descriptor, and its results are written only while it holds the
// inputs the job wrote there. Its status records the job (of: the job's fingerprint and the
// run's number). Returns whether it ended Optimal.
bool solve_one(const model::Run& run, const Options& options, const Sharing& sharing,
               const Folders& folders, const Inputs& wrote, const results::Record& of) {
    const Clock::time_point begun = Clock::now();
    const std::string path = folder(run);
    const Folder here = run_folder(folders, run, false);
    if (!here.open())
        throw model::UseError(path +
                              " has been removed since the job wrote it; run the job "
                              "again, and change nothing in cases/ while it runs");
    expect_unchanged(here, path, wrote);
    enter(here, path);
    model::Model model;
    const Ended ended = solve_folder(model, options, sharing, of, [&] {
        if (before_last_check != nullptr) before_last_check();
        expect_unchanged(here, path, wrote);
    });
    const post::Extremes found = post::extremes(model);
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    // Number, status, iterations, the extremes, seconds and title, in the columns of the head.
    std::string ended_as = results::ended_word(ended.optimal);
    ended_as.resize(std::max<std::size_t>(ended_as.size(), 11), ' ');
    char number[model::integer_room(5)];
    std::string lines = std::string(number, model::integer(run.number, 4, number)) + "  " +
                        ended_as + " " +
                        std::string(number, model::integer(model.minor_iterations, 5, number));
    for (const double value : {found.largest_load, found.smallest_load, found.displacement})
        lines += "  " + model::right_aligned(model::figure(value), 15);
    lines += "  " + model::right_aligned(model::fixed(seconds, 1), 7) + "  " + run.title + "\n";
    // Cables that push, under the run's own words: the plain run's console says so too.
    if (ended.compressed.cables > 0) lines += "      " + compressed_line(ended.compressed) + "\n";
    if (ended.first_frequency)
        lines += "      First frequency = " +
                 model::right_aligned(model::figure(*ended.first_frequency), 15) +
                 " Hz (modes.txt)\n";
    // Which way the pressures that turn with their panels were followed, as the run's console
    // would say, and a stop where rounding let no step lower the forces, which says what
    // tolerance the net allows.
    for (const std::string& note : ended.status.notes)
        if (note.starts_with("Pressures that turn with their panels:") ||
            note.find(lowers_nothing) != std::string::npos)
            lines += "      " + note + "\n";
    // One write for the whole line, so that the lines of two runs ending together never mix.
    std::fputs(lines.c_str(), stdout);
    std::fflush(stdout);
    return ended.optimal;
}

// A console lost once files were written ends the job through the failure path, saying what
// stands written.
void require_console(bool told, const char* written) {
    if (told && !lost(stdout)) return;
    throw model::UseError(std::string(lost_output) + ": " + written);
}

std::vector<post::Solved> solved_folders(const Job& job) {
    std::vector<post::Solved> solved;
    for (const model::Run& run : job.runs) solved.push_back({run.number, run.title, folder(run)});
    return solved;
}

// The runs whose cables push, as the summary's last word before the file: each run's own line
// said so as it ended, and an envelope over them may hold one of several equilibria.
void tell_cables_pushing(const Job& job, const results::Envelope& found) {
    std::string runs;
    for (const results::Combined& combined : found.combinations) {
        if (combined.cables_pushing == 0) continue;
        const model::Run& run = job.runs[static_cast<std::size_t>(combined.number - 1)];
        const int count = combined.cables_pushing;
        runs += (runs.empty() ? "" : ", ") + run_name(job, run) + " (" + std::to_string(count) +
                (count == 1 ? " element)" : " elements)");
    }
    if (!runs.empty())
        std::printf("Cables push in %s: the equilibrium found there may be one of several\n",
                    runs.c_str());
}

// Gathers the solved folders into envelope.txt, and prints its summary as cablenet-svg
// --envelope does, from the file as written. check, where given, is shown each folder's model.
// Returns whether every run ended Optimal.
bool envelope(const Job& job, const post::FolderCheck& check = {},
              const post::StatusCheck& checked = {}) {
    // The utilisations are gathered where design.txt stands beside the job's input.txt.
    results::Envelope found =
        post::gather(job.model, solved_folders(job), check, checked, job.design);
    found.program = "cablenet " CABLENET_VERSION;
    found.input = job.model.source;
    found.cases = job.cases.source;
    // The reactions of every combination beside the envelope of them, the two taking their
    // places together.
    results::TextFile file(model::envelope_name);
    results::write_envelope(file, job.model, found);
    results::TextFile reactions(model::reactions_name);
    exporting::write_reactions_csv(reactions, found);
    results::close({&file, &reactions});
    const std::vector<std::string> lines =
        drawing::envelope_lines(job.model, results::read_envelope(job.model));
    // The model's title, its first line where it has one, is the engineer's own.
    for (std::size_t at = job.model.title.empty() ? 0 : 1; at < lines.size(); ++at)
        std::printf("%s\n", lines[at].c_str());
    tell_cables_pushing(job, found);
    std::printf("Envelope written to %s, the reactions of every combination to %s\n",
                model::envelope_name, model::reactions_name);
    require_console(true, "envelope.txt and reactions.csv were written, but the summary is lost");
    return post::all_optimal(found);
}

void tell_how_to_solve(const Job& job, const Options& options) {
    // One command solves any combination from the job's folder, with the pressures its folder
    // keeps, so that none is solved without them.
    const std::string words = option_words(options);
    const std::string command = "cablenet --cases --only K" + (words.empty() ? "" : " " + words);
    const std::string each = "cablenet --cases --only {}" + (words.empty() ? "" : " " + words);
    const std::size_t count = job.runs.size();
    std::printf(
        "%zu folders written, cases/1 to cases/%zu: solve each K from this folder with\n"
        "  %s\n"
        "as\n"
        "  seq %zu | parallel '%s >cases/{}/console.txt'\n"
        "or as a Slurm job array (docs/cases-slurm.sh), then gather them here with\n"
        "  cablenet --envelope\n",
        count, count, command.c_str(), count, each.c_str());
    require_console(true, "the folders of the job were written, but how to solve them is lost");
}

// cablenet --cases --only K: writes the folder of run K alone and solves it there, recording
// the job, as cablenet --cases would. Many run side by side in one job folder, each holding it
// shared and its own folder exclusive.
bool solve_only(Job& job, Folders& folders, const Options& options, int number) {
    if (number > static_cast<int>(job.runs.size()))
        throw model::UseError("--only " + std::to_string(number) + ": cases.txt makes " +
                              std::to_string(job.runs.size()) + " " +
                              (combinations(job) ? "combinations" : "load cases") + ", 1 to " +
                              std::to_string(job.runs.size()));
    const model::Run run = job.runs[static_cast<std::size_t>(number - 1)];
    const std::string path = folder(run);
    // Held from before the folder is written until its results have taken their place.
    folders.cases = own_folder(folders.job, "cases", "cases", true);
    const Folder held = run_folder(folders, run, true);
    lock(held, Hold::exclusive, path,
         path + " is being solved by another cablenet --cases --only " +
             std::to_string(run.number) + ": wait until it has ended");
    // The folders of the other runs stay as they are.
    std::vector<model::Run> all = std::exchange(job.runs, {run});
    write_folders(job, folders);
    job.runs = std::move(all);
    Sharing sharing;
    sharing.console = nullptr;
    sharing.progress = false;
    sharing.count_compressed = true;
    heading();
    return solve_one(run, options, sharing, folders, folders.wrote.front(),
                     of_job(job_fingerprint(job, option_words(options)), run));
}

}  // namespace

bool solve_cases(const Options& options, bool prepare, int only) {
    // A whole job is alone in its folder; the runs of --only share it with each other.
    Folders folders{lock_job_folder(only > 0 ? Hold::shared : Hold::exclusive), {}, {}};
    Job job;
    read_job(job);
    if (only > 0) return solve_only(job, folders, options, only);
    write_folders(job, folders);
    if (prepare) {
        tell_how_to_solve(job, options);
        return true;
    }

    const Clock::time_point begun = Clock::now();
    Sharing sharing;
    sharing.console = nullptr;
    sharing.progress = false;
    sharing.count_compressed = true;
    // Two runs at a time where there are two cores, each on one thread; a large net solved by
    // L-BFGS, whose energy is most of the work, keeps its helper thread instead and runs alone.
    int at_once = std::thread::hardware_concurrency() >= 2 && job.runs.size() >= 2 ? 2 : 1;
    if (job.model.element_count >= mechanics::Energy::threaded_elements && !options.newton)
        at_once = 1;
    if (at_once > 1) sharing.threads = 1;
    // Newton's ordering and analysis depend on the net alone: made once, here, and inherited by
    // every run.
    std::optional<NLP::Cholesky> analysed;
    if (options.newton) {
        model::Model net;
        reader::read_checked_model(net);
        net.tension_only = options.tension_only;
        mechanics::start(net);
        mechanics::StiffnessMatrix stiffness(net);
        analysed.emplace(stiffness.pattern());
        sharing.analysed = &*analysed;
    }

    heading();
    const std::vector<model::Run>& runs = job.runs;
    const model::Fingerprint solving = job_fingerprint(job, option_words(options));
    const bool told = in_processes(
        static_cast<int>(runs.size()), at_once,
        [&](int k) {
            const std::size_t at = static_cast<std::size_t>(k - 1);
            solve_one(runs[at], options, sharing, folders, folders.wrote[at],
                      of_job(solving, runs[at]));
        },
        [&](int k) {
            const model::Run& run = runs[static_cast<std::size_t>(k - 1)];
            return run_name(job, run) + " (" + folder(run) + ")";
        });
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begun).count();
    std::printf("\n%s\n", elapsed_line(nanoseconds).c_str());
    require_console(told,
                    "the lines of the combinations are lost, and no envelope was written; their "
                    "folders hold their results: gather them with cablenet --envelope");
    // Every folder must hold the run this job made of it, and no other's.
    return envelope(job, {}, [&](const post::Solved& solved, const results::RunStatusRead& status) {
        const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
        const std::string differs = run_difference(job, run, status.record, &solving);
        if (!differs.empty())
            throw model::DataError(differs +
                                   ": another job ran in this folder meanwhile? run "
                                   "cablenet --cases again");
    });
}

Gathering job_gathering(Job& job) {
    auto refuse = [&job](const model::Run& run, const std::string& differs) {
        throw model::DataError(differs + ": it must be " + run_name(job, run) +
                               " of input.txt and cases.txt as they stand; write the folders "
                               "again with cablenet --cases --prepare and solve them, or run "
                               "cablenet --cases");
    };
    for (const model::Run& run : job.runs)
        if (::access((folder(run) + "/input.txt").c_str(), F_OK) != 0)
            refuse(run, folder(run) + "/input.txt is missing");
    Gathering gathering;
    gathering.runs = solved_folders(job);
    // Each folder's model is read once, by the gathering, and compared there with its run's.
    // The job's model, which the gathering holds as the net, is the run's for the comparison
    // alone and is put back before the gathering goes on.
    gathering.check = [&job, refuse](const post::Solved& solved, const model::Model& there) {
        // Runs are numbered 1..count in their order.
        const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
        const std::string differs = difference(job, run, there);
        if (!differs.empty()) refuse(run, folder(run) + "/input.txt " + differs);
        const std::string kept = kept_difference(job, run, there);
        if (!kept.empty()) refuse(run, folder(run) + " " + kept);
    };
    gathering.checked = [&job](const post::Solved& solved, const results::RunStatusRead& status) {
        const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
        const std::string differs = run_difference(job, run, status.record, nullptr);
        if (differs.empty()) return;
        throw model::DataError(differs + ": solve it with cablenet --cases --only " +
                               std::to_string(run.number) +
                               " in this folder, which writes its folder and solves it with all "
                               "its loads, then gather again");
    };
    return gathering;
}

bool gather_cases() {
    const Folder held = lock_job_folder(Hold::exclusive);
    Job job;
    read_job(job);
    const Gathering gathering = job_gathering(job);
    return envelope(job, gathering.check, gathering.checked);
}

}  // namespace app
