/*
 * Turns the parts given, a run, an envelope or both, into their export files. A local helper opens
 * each file and keeps its name beside it, a writer fills it, and one call closes them all after
 * the last writer has returned. Writers hold only a reference, so the file objects live here until
 * then.
 */
#include "export/export.hpp"

#include <memory>

#include "export/cutting_csv.hpp"
#include "export/export_csv.hpp"
#include "export/export_json.hpp"
#include "export/modes_export.hpp"
#include "export/reactions_csv.hpp"
#include "model/files.hpp"
#include "post/cutting.hpp"
#include "post/summary.hpp"
#include "results/textfile.hpp"

namespace exporting {

std::vector<std::string> export_files(const model::Model& model, const Exported& parts) {
    // Held by pointer, so that the references handed out by open stay valid when the vector grows.
    std::vector<std::unique_ptr<results::TextFile>> files;
    std::vector<std::string> names;
    const auto open = [&files, &names](const char* name) -> results::TextFile& {
        files.push_back(std::make_unique<results::TextFile>(name));
        names.push_back(name);
        return *files.back();
    };
    if (parts.report != nullptr) {
        const results::Report& report = *parts.report;
        // An empty design stands in for a missing one, so the writers need no null test. It is
        // declared in this block because the reference below may refer to it.
        const model::Design none;
        const model::Design& design = parts.design != nullptr ? *parts.design : none;
        // The index picks the file name and must agree with the writer: 0 nodes, 1 elements, 2
        // results, 3 cutting list.
        write_nodes_csv(open(model::run_exports[0]), model, report);
        write_elements_csv(open(model::run_exports[1]), model, report, design);
        write_results_json(open(model::run_exports[2]), model, report,
                           post::summarise(model, report), design, parts.modes);
        write_cutting_csv(open(model::run_exports[3]), model, report,
                          post::pieces_of_net(model, parts.bend), design, parts.force);
        // Stands inside the report's block: modes given without a report produce no file.
        if (parts.modes != nullptr) write_modes_csv(open(model::modes_export_name), *parts.modes);
    }
    if (parts.envelope != nullptr) {
        write_envelope_csv(open(model::envelope_exports[0]), model, *parts.envelope);
        write_envelope_json(open(model::envelope_exports[1]), model, *parts.envelope);
        write_envelope_reactions_csv(open(model::envelope_exports[2]), *parts.envelope);
    }
    std::vector<results::TextFile*> all;
    for (const auto& file : files) all.push_back(file.get());
    results::close(all);
    return names;
}

}  // namespace exporting
