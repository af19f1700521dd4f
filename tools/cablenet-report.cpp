// cablenet-report: run in the folder of a finished cablenet run, or in the folder of a job of
// load combinations once their envelope is gathered, writes the calculation report report.html:
// one page, complete in itself, that a checking engineer reads and prints. Failures take the
// program's one form: "raised NAME : message" on standard error, exit status 1, and no report.
#include <cstdio>
#include <string>
#include <utility>

#include "app/cases.hpp"
#include "app/command.hpp"
#include "app/failure.hpp"
#include "app/job.hpp"
#include "app/job_folder.hpp"
#include "drawing/calculation.hpp"
#include "drawing/report_html.hpp"
#include "model/design.hpp"
#include "model/model.hpp"
#include "reader/design.hpp"
#include "reader/references.hpp"
#include "results/envelope_file.hpp"
#include "results/pressures_reader.hpp"
#include "results/report_reader.hpp"
#include "results/run_status.hpp"

int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        const app::Program program{
            "cablenet-report",
            "Writes the calculation report report.html: one page, complete in itself (its "
            "drawings and plots inside it, nothing fetched), that a checking engineer reads in a "
            "browser and prints on A4: the model in figures (materials with their design data, "
            "supports, loads, the combinations and their factors), the drawings, how each "
            "combination ended (method, iterations, the largest out-of-balance force against the "
            "allowable residue), the governing values of each material and combination "
            "(axial loads, utilisations, displacements), the reactions of each support, and "
            "plots of the members' utilisation and of the axial load along the most loaded "
            "cable.",
            "Run in the folder of a run: reads input.txt, output.txt and status.txt there (with "
            "pressures.txt and design.txt where there are), which must be of one run, as "
            "cablenet-svg asks. In the folder of cases.txt: reads input.txt, cases.txt, "
            "envelope.txt and each combination's folder cases/K, which must all be of the job as "
            "it stands, as cablenet --envelope asks, and envelope.txt the envelope of those "
            "folders. design.txt beside input.txt gives the utilisations (docs/design.md).",
            "cablenet-report takes no file name: run it in the folder of the run or of the job"};
        if (!app::parse(program, {}, argc, argv)) return 0;

        if (app::job_folder_here()) {
            // Shared: a job that writes or gathers its folders meanwhile holds it exclusive.
            const app::Folder held = app::lock_job_folder(app::Hold::shared);
            app::Job job;
            app::read_job(job);
            // The envelope must be of input.txt and cases.txt as they stand.
            results::Envelope envelope = results::read_envelope(job.model);
            model::Design design;
            reader::design(design, job.model);
            const app::Gathering gathering = app::job_gathering(job);
            const drawing::Calculation calculation = drawing::job_calculation(
                job.model, gathering.runs, gathering.check, gathering.checked, std::move(design),
                std::move(envelope), app::combinations(job) ? "combination" : "load case");
            drawing::write_report(job.model, &job.cases, calculation);
        } else {
            model::Model model;
            const reader::References references = reader::read_model(model);
            // The report must be of this input.txt; the status comes from the run itself.
            results::Report report = results::readback(model);
            references.require();
            report.run = results::read_status(report, model);
            results::PressuresRead pressures = results::add_pressures_of_run(model);
            model::Design design;
            reader::design(design, model);
            const drawing::Calculation calculation = drawing::run_calculation(
                std::move(model), std::move(report), std::move(pressures), std::move(design));
            drawing::write_report(calculation.outcomes.front().net, nullptr, calculation);
        }
        std::printf("%s written\n", model::calculation_report_name);
        return 0;
    });
}
