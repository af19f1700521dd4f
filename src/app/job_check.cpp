#include "app/job_check.hpp"

#include <unistd.h>

#include <vector>

#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/panels.hpp"
#include "model/cases.hpp"
#include "reader/cases.hpp"
#include "reader/open.hpp"

namespace app {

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
            if (a.supported(i, k) != b.supported(i, k) || a.prescribed(i, k) != b.prescribed(i, k))
                return "the support" + where;
            if (a.load(i, k) != b.load(i, k)) return "the load" + where;
        }
    return "";
}

std::string difference(Job& job, const model::Run& run, const model::Model& there) {
    const loading::AsRun as_run(job.model, job.cases, run, !keeps_pressures(job, run));
    const std::string differs = difference(job.model, there);
    return differs.empty() ? "" : "differs in " + differs;
}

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
    const NLP::Array<NLP::Fixed<double, 3>> want = loading::combined_pressures(job.cases, run);
    const NLP::Array<NLP::Fixed<double, 3>> have = loading::combined_pressures(kept, runs.front());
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

}  // namespace app
