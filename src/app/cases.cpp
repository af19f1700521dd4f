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

#include "app/as_run.hpp"
#include "app/failure.hpp"
#include "app/folder.hpp"
#include "app/job_folder.hpp"
#include "app/methods.hpp"
#include "app/processes.hpp"
#include "drawing/envelope.hpp"
#include "drawing/envelope_file.hpp"
#include "drawing/envelope_svg.hpp"
#include "drawing/export.hpp"
#include "drawing/run_status.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/energy.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "mechanics/temperatures.hpp"
#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/panels.hpp"
#include "model/settlements.hpp"
#include "nlp/cholesky.hpp"
#include "reader/cases.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "reader/references.hpp"
#include "results/cases_file.hpp"
#include "results/model_file.hpp"
#include "results/pressures.hpp"
#include "results/textfile.hpp"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// input.txt and cases.txt as they stand, and the solutions they ask for.
struct Job {
    model::Model model;
    model::Cases cases;
    std::vector<model::Run> runs;
};

void read(Job& job) {
    read_model(job.model, "input.txt");
    reader::cases(job.cases, job.model);
    job.runs = model::runs(job.cases);
    if (job.runs.empty())
        throw model::DataError(
            "cases.txt holds no load case: there is nothing to solve (give at least one in the "
            ":Load cases section)");
}

bool combinations(const Job& job) { return !job.cases.combinations.empty(); }

std::string folder(const model::Run& run) { return "cases/" + std::to_string(run.number); }

// How the messages name a run: "combination 3", or where there are no combinations "load
// case 3".
std::string run_name(const Job& job, const model::Run& run) {
    return (combinations(job) ? "combination " : "load case ") + std::to_string(run.number);
}

// The title line of a run's model file: the model's own title, and the run's.
std::string title(const Job& job, const model::Run& run) {
    std::string what = run_name(job, run);
    if (!run.title.empty()) what += ", " + run.title;
    return job.model.title.empty() ? what : job.model.title + ": " + what;
}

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

// The first datum in which two models as read differ, in words; "" where they are the same
// model (their titles apart).
std::string difference(const model::Model& a, const model::Model& b) {
    if (a.curvature_factor != b.curvature_factor || a.line_search_limit != b.line_search_limit ||
        a.tolerance_factor != b.tolerance_factor || a.force_scale != b.force_scale ||
        a.iteration_limit != b.iteration_limit || a.memory_size != b.memory_size)
        return "the run parameters";
    if (a.node_count != b.node_count) return "the node count";
    for (int i = 1; i <= a.node_count; ++i)
        if (a.coord_x(i) != b.coord_x(i) || a.coord_y(i) != b.coord_y(i) ||
            a.coord_z(i) != b.coord_z(i))
            return "the coordinates of node " + std::to_string(i);
    if (a.materials.length() != b.materials.length()) return "the material count";
    for (int m = 1; m <= a.materials.length(); ++m) {
        const model::Material& x = a.materials(m);
        const model::Material& y = b.materials(m);
        if (x.modulus != y.modulus || x.area != y.area || x.weight != y.weight || x.bar != y.bar)
            return "material " + std::to_string(m);
    }
    if (a.element_count != b.element_count) return "the element count";
    for (int e = 1; e <= a.element_count; ++e) {
        const model::Element& x = a.elements(e);
        const model::Element& y = b.elements(e);
        // The cut of an element stress-free as drawn is no datum of it: its folder's model
        // leaves it out.
        if (x.state != y.state || x.material != y.material || (x.state != 0 && x.cut != y.cut) ||
            x.end_nodes(1) != y.end_nodes(1) || x.end_nodes(2) != y.end_nodes(2))
            return "element " + std::to_string(e);
    }
    for (int i = 1; i <= a.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            const std::string where =
                " of node " + std::to_string(i) + " in direction " + std::to_string(k);
            if (a.dof(i, k) != b.dof(i, k) || a.prescribed(i, k) != b.prescribed(i, k))
                return "the support" + where;
            if (a.load(i, k) != b.load(i, k)) return "the load" + where;
        }
    return "";
}

// Whether a run's folder keeps its pressures in a cases file of its own: where some turn with
// their panels, which no nodal load can stand for.
bool keeps_pressures(const Job& job, const model::Run& run) {
    return model::carries(job.cases, run, model::PressureKind::follower);
}

// How the model of a run's folder, as read, differs from the run's: "" for not at all.
std::string difference(Job& job, const model::Run& run, const model::Model& there) {
    const AsRun as_run(job.model, job.cases, run, !keeps_pressures(job, run));
    const std::string differs = difference(job.model, there);
    return differs.empty() ? "" : "differs in " + differs;
}

// How the cases file of a run's folder differs from what the run keeps there: "" for not at
// all. Only its panels and the pressures of its one run count: the rest was written with them.
std::string kept_difference(const Job& job, const model::Run& run, const model::Model& there) {
    const std::string path = folder(run) + "/cases.txt";
    const bool present = ::access(path.c_str(), F_OK) == 0;
    if (!keeps_pressures(job, run))
        return present ? "holds cases.txt, which " + run_name(job, run) + " does not keep" : "";
    if (!present) return "has no cases.txt, which keeps the pressures of " + run_name(job, run);
    model::Cases kept;
    const reader::File file = reader::open(path.c_str());
    reader::cases(kept, there, file.get(), path);
    const std::vector<model::Run> runs = model::runs(kept);
    if (runs.size() != 1 || kept.panels.size() != job.cases.panels.size())
        return "differs in its cases.txt";
    const NLP::Array<NLP::Fixed<double, 3>> want = model::combined_pressures(job.cases, run);
    const NLP::Array<NLP::Fixed<double, 3>> have = model::combined_pressures(kept, runs.front());
    for (int panel = 1; panel <= want.length(); ++panel) {
        const model::Panel& a = job.cases.panels[static_cast<std::size_t>(panel - 1)];
        const model::Panel& b = kept.panels[static_cast<std::size_t>(panel - 1)];
        for (int k = 1; k <= 3; ++k) {
            if (a.line == 0 || want(panel)(k) == 0.0) {
                if (b.line != 0 && have(panel)(k) != 0.0) return "differs in its cases.txt";
                continue;
            }
            if (b.line == 0 || have(panel)(k) != want(panel)(k))
                return "differs in the pressures of panel " + std::to_string(panel);
            for (int corner = 1; corner <= 4; ++corner)
                if (a.nodes(corner) != b.nodes(corner))
                    return "differs in the nodes of panel " + std::to_string(panel);
        }
    }
    return "";
}

// The fingerprint of the job under the options, which every run of it records.
model::Fingerprint job_fingerprint(const Job& job, const std::string& options) {
    return results::job_fingerprint(job.model.source, job.cases.source, options);
}

// What a run of the job records of it: the job's fingerprint and the run's number.
results::Record of_job(const model::Fingerprint& job, const model::Run& run) {
    results::Record record;
    record.job = job;
    record.combination = run.number;
    return record;
}

// The fingerprints of the files the folder of a run is written with: its model file, and its
// cases file where it keeps its pressures (not taken where it keeps none). Nothing is written.
struct FolderFiles {
    model::Fingerprint input, cases;
};

FolderFiles folder_files(Job& job, const model::Run& run) {
    const bool keeps = keeps_pressures(job, run);
    const AsRun as_run(job.model, job.cases, run, !keeps);
    FolderFiles files;
    results::TextFile input{results::TextFile::Unwritten{}};
    results::model_file(input, job.model, title(job, run));
    files.input = input.fingerprint();
    if (keeps) {
        results::TextFile kept{results::TextFile::Unwritten{}};
        results::cases_file(kept, title(job, run), job.cases, run.title,
                            model::combined_pressures(job.cases, run));
        files.cases = kept.fingerprint();
    }
    return files;
}

// How the run recorded in a folder's status is not the run of this job's combination: "" for
// not at all. A folder that keeps its pressures must have been solved with them, from the files
// the job writes there; solving, where given, is the fingerprint of the job that solved them all
// (cablenet --cases), which each of its runs must record.
std::string run_difference(Job& job, const model::Run& run, const results::Record& record,
                           const model::Fingerprint* solving) {
    const std::string path = folder(run);
    if (keeps_pressures(job, run) && !record.cases.taken)
        return path +
               " was solved without the pressures its cases.txt keeps (plain cablenet "
               "reads input.txt alone)";
    if (record.combination > 0 && record.combination != run.number)
        return path + " holds the run of combination " + std::to_string(record.combination);
    if (solving != nullptr && (record.combination != run.number || record.job != *solving))
        return path + " holds the run of another job (its status records " +
               model::text(record.job) + ", this job is " + model::text(*solving) + ")";
    const FolderFiles files = folder_files(job, run);
    if (record.input != files.input)
        return path + "/input.txt, as its run read it, is not the one the job writes for " +
               run_name(job, run);
    if (record.cases != files.cases)
        return path + "/cases.txt, as its run read it, is not the one the job writes for " +
               run_name(job, run);
    return "";
}

// The results a run's folder may hold, of the model it held before, with their drawing and
// exports. The folder's own cases file goes with them: only a folder that keeps its pressures
// has one.
constexpr const char* results_of_a_run[] = {
    "output.txt",    "autocad.scr", "status.txt",   "net.svg",      "cases.txt",
    "pressures.txt", "nodes.csv",   "elements.csv", "results.json", "cutting.csv"};

// Writes the folder of a run in the working directory: its model file, with the cases file of a
// run that keeps its pressures or else the report of its pressures.
void write_folder(Job& job, const model::Run& run) {
    const bool keeps = keeps_pressures(job, run);
    const AsRun as_run(job.model, job.cases, run, !keeps);
    results::TextFile file("input.txt");
    results::model_file(file, job.model, title(job, run));
    if (keeps) {
        results::TextFile kept("cases.txt");
        results::cases_file(kept, title(job, run), job.cases, run.title,
                            model::combined_pressures(job.cases, run));
        results::close({&file, &kept});
        return;
    }
    // Pressures that stay as drawn are in input.txt's loads; their report is written with the
    // folder, as nothing in it depends on the equilibrium.
    const model::NodeTable<double> drawn = model::drawn_positions(job.model);
    results::Pressures report =
        pressures_report(title(job, run), job.model.node_count, job.cases, run, drawn, drawn);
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
    for (const char* gathered : {drawing::envelope_name, drawing::envelope_drawing_name,
                                 drawing::envelope_exports[0], drawing::envelope_exports[1]})
        if (::unlink(gathered) != 0 && errno != ENOENT)
            throw model::UseError(std::string(gathered) +
                                  " cannot be removed, and is the envelope of the combinations "
                                  "as they were before: " +
                                  std::strerror(errno));
    if (!folders.cases.open()) folders.cases = own_folder(folders.job, "cases", "cases", true);
    for (const model::Run& run : job.runs) {
        const std::string path = folder(run);
        const Folder here = run_folder(folders, run, true);
        for (const char* result : results_of_a_run)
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

// What a run's console line tells of its results.
struct Extremes {
    double largest_load = 0.0;
    double smallest_load = 0.0;
    double displacement = 0.0;  // the largest length of a node's displacement
};

Extremes extremes(const model::Model& model) {
    Extremes found;
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const double load =
            mechanics::cableobj(model, model.elements(e), model.variables, ends).axial_load;
        if (e == 1 || load > found.largest_load) found.largest_load = load;
        if (e == 1 || load < found.smallest_load) found.smallest_load = load;
    }
    for (int i = 1; i <= model.node_count; ++i) {
        double squares = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const int d = model.dof(i, k);
            const double u =
                d <= model.variable_count ? model.variables(d) : model.prescribed(i, k);
            squares = squares + u * u;
        }
        const double length = std::sqrt(squares);
        if (length > found.displacement) found.displacement = length;
    }
    return found;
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
    const Extremes found = extremes(model);
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    char text[512];
    std::snprintf(text, sizeof text, "%4d  %-11s %5d  %15.8E  %15.8E  %15.8E  %7.1f  %s\n",
                  run.number, ended.optimal ? "Optimal" : "NOT Optimal", model.minor_iterations,
                  found.largest_load, found.smallest_load, found.displacement, seconds,
                  run.title.c_str());
    std::string lines = text;
    // Cables that push, under the run's own words: the plain run's console says so too.
    if (ended.compressed.cables > 0) lines += "      " + compressed_line(ended.compressed) + "\n";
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

std::vector<drawing::Solved> solved_folders(const Job& job) {
    std::vector<drawing::Solved> solved;
    for (const model::Run& run : job.runs) solved.push_back({run.number, run.title, folder(run)});
    return solved;
}

// The runs whose cables push, as the summary's last word before the file: each run's own line
// said so as it ended, and an envelope over them may hold one of several equilibria.
void tell_cables_pushing(const Job& job, const drawing::Envelope& found) {
    std::string runs;
    for (const drawing::Combined& combined : found.combinations) {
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
bool envelope(const Job& job, const drawing::FolderCheck& check = {},
              const drawing::StatusCheck& checked = {}) {
    drawing::Envelope found = drawing::gather(job.model, solved_folders(job), check, checked);
    found.program = "cablenet " CABLENET_VERSION;
    found.input = job.model.source;
    found.cases = job.cases.source;
    results::TextFile file(drawing::envelope_name);
    drawing::write_envelope(file, job.model, found);
    file.close();
    const std::vector<std::string> lines =
        drawing::envelope_lines(job.model, drawing::read_envelope(job.model));
    // The model's title, its first line where it has one, is the engineer's own.
    for (std::size_t at = job.model.title.empty() ? 0 : 1; at < lines.size(); ++at)
        std::printf("%s\n", lines[at].c_str());
    tell_cables_pushing(job, found);
    std::printf("Envelope written to %s\n", drawing::envelope_name);
    require_console(true, "envelope.txt was written, but its summary is lost");
    for (const drawing::Combined& combined : found.combinations)
        if (combined.ended != drawing::Ended::optimal) return false;
    return true;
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
    read(job);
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
        read_model(net, "input.txt");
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
    std::printf("\nElapsed time = %11d seconds\n", elapsed_seconds(nanoseconds));
    require_console(told,
                    "the lines of the combinations are lost, and no envelope was written; their "
                    "folders hold their results: gather them with cablenet --envelope");
    // Every folder must hold the run this job made of it, and no other's.
    return envelope(job, {}, [&](const drawing::Solved& solved, const drawing::RunStatus& status) {
        const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
        const std::string differs = run_difference(job, run, status.record, &solving);
        if (!differs.empty())
            throw model::DataError(differs +
                                   ": another job ran in this folder meanwhile? run "
                                   "cablenet --cases again");
    });
}

bool gather_cases() {
    const Folder held = lock_job_folder(Hold::exclusive);
    Job job;
    read(job);
    auto refuse = [&job](const model::Run& run, const std::string& differs) {
        throw model::DataError(differs + ": it must be " + run_name(job, run) +
                               " of input.txt and cases.txt as they stand; write the folders "
                               "again with cablenet --cases --prepare and solve them, or run "
                               "cablenet --cases");
    };
    for (const model::Run& run : job.runs)
        if (::access((folder(run) + "/input.txt").c_str(), F_OK) != 0)
            refuse(run, folder(run) + "/input.txt is missing");
    // Each folder's model is read once, by the gathering, and compared there with its run's.
    // The job's model, which the gathering holds as the net, is the run's for the comparison
    // alone and is put back before the gathering goes on.
    return envelope(
        job,
        [&](const drawing::Solved& solved, const model::Model& there) {
            // Runs are numbered 1..count in their order.
            const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
            const std::string differs = difference(job, run, there);
            if (!differs.empty()) refuse(run, folder(run) + "/input.txt " + differs);
            const std::string kept = kept_difference(job, run, there);
            if (!kept.empty()) refuse(run, folder(run) + " " + kept);
        },
        [&](const drawing::Solved& solved, const drawing::RunStatus& status) {
            const model::Run& run = job.runs[static_cast<std::size_t>(solved.number - 1)];
            const std::string differs = run_difference(job, run, status.record, nullptr);
            if (differs.empty()) return;
            throw model::DataError(
                differs + ": solve it with cablenet --cases --only " + std::to_string(run.number) +
                " in this folder, which writes its folder and solves it with all "
                "its loads, then gather again");
        });
}

}  // namespace app
