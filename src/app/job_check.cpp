/*
 * Compares a run's folder with what the job would put there, and puts the first mismatch into
 * words. The model is compared datum by datum, the kept cases file by its panels and combined
 * pressures, and the status record by its run number, job and file fingerprints. The two
 * difference functions work together: one makes the job's model the run's, the other names the
 * differing part. Checks run in a fixed order, so a caller gets one reason, not a list.
 */
#include "app/job_check.hpp"

#include <unistd.h>

#include <vector>

#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/panels.hpp"
#include "model/cases.hpp"
#include "model/compare.hpp"
#include "reader/cases.hpp"
#include "reader/open.hpp"

namespace app {

std::string difference(const model::Model& a, const model::Model& b) {
    // Everything a model file holds.
    const model::Difference d = model::first_difference(a, b, {true, true, true, true, true});
    // Used for supports and loads alone, the parts held by node and direction: "the load of node 7
    // in direction 3".
    const std::string at =
        " of node " + std::to_string(d.index) + " in direction " + std::to_string(d.direction);
    switch (d.part) {
        case model::Part::none:
            return "";
        case model::Part::parameters:
            return "the run parameters";
        case model::Part::node_count:
            return "the node count";
        case model::Part::material_count:
            return "the material count";
        case model::Part::element_count:
            return "the element count";
        case model::Part::node:
            return "the coordinates of node " + std::to_string(d.index);
        case model::Part::material:
            return "material " + std::to_string(d.index);
        case model::Part::element:
            return "element " + std::to_string(d.index);
        case model::Part::support:
            return "the support" + at;
        case model::Part::load:
            return "the load" + at;
    }
    return "";
}

std::string difference(Job& job, const model::Run& run, const model::Model& there) {
    // as_run has to outlive the comparison below, since job.model is the run's model only while it
    // lives. The words are a string of their own and stay valid after it.
    const loading::AsRun as_run(job.model, job.cases, run, !keeps_pressures(job, run));
    const std::string differs = difference(job.model, there);
    return differs.empty() ? "" : "differs in " + differs;
}

std::string kept_difference(const Job& job, const model::Run& run, const model::Model& there) {
    const std::string path = folder(run) + "/cases.txt";
    const bool present = ::access(path.c_str(), F_OK) == 0;
    // A run that keeps no pressures must have no cases.txt at all, so its presence is a difference
    // whatever it holds.
    if (!keeps_pressures(job, run))
        return present ? "holds cases.txt, which " + run_name(job, run) + " does not keep" : "";
    if (!present) return "has no cases.txt, which keeps the pressures of " + run_name(job, run);
    model::Cases kept;
    const reader::File file = reader::open(path.c_str());
    reader::cases(kept, there, file.get(), path);
    const std::vector<model::Run> runs = model::runs(kept);
    // This must come before the comparison: runs.front() needs a run, and the loop indexes both
    // panel lists with the same number.
    if (runs.size() != 1 || kept.panels.size() != job.cases.panels.size())
        return "differs in its cases.txt";
    const NLP::Array<NLP::Fixed<double, 3>> want = loading::combined_pressures(job.cases, run);
    const NLP::Array<NLP::Fixed<double, 3>> have = loading::combined_pressures(kept, runs.front());
    for (int panel = 1; panel <= want.length(); ++panel) {
        const model::Panel& a = job.cases.panels[static_cast<std::size_t>(panel - 1)];
        const model::Panel& b = kept.panels[static_cast<std::size_t>(panel - 1)];
        for (int k = 1; k <= 3; ++k) {
            // Where the run has no pressure on a panel, or the panel has no line, the kept file
            // must have none there either. The corners do not matter then and are not compared.
            if (a.line == 0 || want(panel)(k) == 0.0) {
                if (b.line != 0 && have(panel)(k) != 0.0) return "differs in its cases.txt";
                continue;
            }
            // Pressures are compared exactly, without a tolerance, so the kept file must give back
            // the same doubles.
            if (b.line == 0 || have(panel)(k) != want(panel)(k))
                return "differs in the pressures of panel " + std::to_string(panel);
            for (int corner = 1; corner <= 4; ++corner)
                if (a.nodes(corner) != b.nodes(corner))
                    return "differs in the nodes of panel " + std::to_string(panel);
        }
    }
    return "";
}

std::string run_difference(Job& job, const model::Run& run, const results::Record& record,
                           const model::Fingerprint* solving) {
    const std::string path = folder(run);
    if (keeps_pressures(job, run) && !record.cases.taken)
        return path +
               " was solved without the pressures its cases.txt keeps (plain cablenet "
               "reads input.txt alone)";
    // A record with combination 0 passes here, and is refused below only when solving is given, as
    // the number must then match.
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

}  // namespace app
