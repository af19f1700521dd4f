// cablenet-export: run in the folder of a finished cablenet run, writes the results as files a
// script or a spreadsheet reads with no options (nodes.csv, elements.csv, results.json) and the
// fabricator's cutting list (cutting.csv); in the folder of cases.txt, the envelope too
// (envelope.csv, envelope.json). Failures take the program's one form: "raised NAME : message"
// on standard error, exit status 1, and none of the files.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "app/job.hpp"
#include "export/export.hpp"
#include "mechanics/panels.hpp"
#include "model/files.hpp"
#include "model/model.hpp"
#include "post/envelope.hpp"
#include "reader/design.hpp"
#include "reader/references.hpp"
#include "results/envelope_file.hpp"
#include "results/modes_reader.hpp"
#include "results/pressures_reader.hpp"
#include "results/report_reader.hpp"
#include "results/run_status.hpp"

namespace {

bool present(const char* name) { return ::access(name, F_OK) == 0; }

}  // namespace

int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        const app::Program program{
            "cablenet-export",
            "Writes the results of a finished cablenet run as files a script, pandas or a "
            "spreadsheet reads with no options: nodes.csv and elements.csv (RFC 4180, a header "
            "row, every number with all its digits), results.json (the run, its summary and "
            "both tables; docs/results.schema.json describes it), and the fabricator's cutting "
            "list cutting.csv: every cable and bar with the unstressed length of its elements and "
            "the marks where its clamps go. Beside a design.txt, elements.csv and results.json "
            "give each "
            "element's resistance and utilisation, the envelope each element's largest "
            "utilisation, and the cutting list makes each cable of a material design.txt names "
            "under its manufacturing force, with its end allowance at each end of a piece "
            "(docs/design.md).",
            "Run in the folder of the run: reads input.txt, output.txt and status.txt there. "
            "output.txt must be the report of this input.txt (run cablenet first). In the folder "
            "of cases.txt it also reads envelope.txt and writes envelope.csv and envelope.json "
            "(the folder needs no output.txt then). The files take their place together, or none "
            "of them.",
            "cablenet-export takes no file name: run it in the folder of the run"};
        double force = 0.0;
        double bend = post::bend_limit_degrees;
        const std::vector<app::Option> choices = {
            {.name = "--pretension",
             .value = &force,
             .help = "give the cutting lengths and marks at a manufacturing force F, each "
                     "element's length times 1 + F / (E A) [0: unstressed]",
             .check = app::at_least(0.0)},
            {.name = "--bend",
             .value = &bend,
             .help = "cut a cable into pieces at a node where it bends by more than DEGREES [30]",
             .check = app::inside(0.0, 180.0)}};
        if (!app::parse(program, choices, argc, argv)) return 0;

        model::Model model;
        const reader::References references = reader::read_model(model);
        model::Design design;
        reader::design(design, model);
        // A folder of combinations holds its envelope, and may hold a plain run of input.txt
        // too; any other folder holds a run.
        const bool cases = app::job_folder_here();
        const bool run = !cases || present(model::report_name);
        const bool envelope = cases && (present(model::envelope_name) || !run);

        results::Report report;
        results::ModesRead modes;
        results::Envelope gathered;
        exporting::Exported parts;
        parts.force = force;
        parts.bend = bend;
        parts.design = &design;
        if (run) {
            // The report must be of this input.txt; the status comes from the run itself.
            report = results::readback(model);
            report.run = results::read_status(report, model);
            parts.report = &report;
            results::add_pressures_of_run(model);
            if (results::has_modes(report.run)) {
                modes = results::read_modes(report.run, model.node_count);
                parts.modes = &modes;
            }
        }
        if (envelope) {
            gathered = results::read_envelope(model);
            parts.envelope = &gathered;
        }
        // Where the export would stop on a reference that does not exist, but at its line.
        references.require();
        for (const std::string& name : exporting::export_files(model, parts))
            std::printf("%s written\n", name.c_str());
        if (envelope && design.given && !gathered.designed)
            std::printf(
                "envelope.txt was gathered without design.txt: no utilisations in the envelope "
                "(cablenet --envelope gathers them)\n");
        if (cases && !envelope)
            std::printf(
                "no envelope.txt beside cases.txt: no envelope exported (cablenet --cases "
                "gathers it)\n");
        return 0;
    });
}
