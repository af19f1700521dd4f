// cablenet-svg: run in the folder of a finished cablenet run, draws the net of input.txt as given
// and in the equilibrium of output.txt, with the pressures of pressures.txt on its panels, into
// net.svg, and prints the summary of the run; with --envelope, run in the folder of solved
// combinations, draws the envelope of envelope.txt into envelope.svg. Failures take the program's
// one form: "raised NAME : message" on standard error, exit status 1, and no drawing.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "drawing/envelope_svg.hpp"
#include "drawing/svg.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/model.hpp"
#include "model/number.hpp"
#include "post/design.hpp"
#include "post/envelope.hpp"
#include "post/summary.hpp"
#include "reader/design.hpp"
#include "reader/references.hpp"
#include "results/envelope_file.hpp"
#include "results/modes_reader.hpp"
#include "results/pressures_reader.hpp"
#include "results/report_reader.hpp"
#include "results/run_status.hpp"

// Draws either the result of one run or the envelope of many combinations, after checking that the
// result files belong to input.txt. The envelope path needs only the model and envelope.txt, and
// returns before a file of a single run is read. The run path gathers report, status and
// pressures, then utilisations and a natural mode if asked for, and passes all of it to one call
// of drawing::svg. Text is printed only after the drawing call has returned, so a failure before
// that leaves no summary on standard output.
int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        const app::Program program{
            "cablenet-svg",
            "Draws the net of a finished cablenet run into net.svg: in plan and in two "
            "elevations, as given (thin grey) and in equilibrium (coloured by axial load), with "
            "the loads and reactions as arrows and the panels under a pressure shaded, and prints "
            "a summary of the run: the status, the loads against the reactions, the extreme "
            "axial loads and displacement. Open net.svg in a web browser.",
            "Run in the folder of the run: reads input.txt, output.txt and status.txt there, and "
            "pressures.txt where the run has pressures on panels, and writes net.svg. output.txt "
            "must be the report of this input.txt (run cablenet first), and status.txt must record "
            "the files beside it as the run's (a report without it, of an older cablenet, is "
            "refused). With --envelope, run in the folder of cases.txt: reads input.txt and "
            "envelope.txt there, which must have been gathered for input.txt and cases.txt as "
            "they stand, and writes envelope.svg.",
            "cablenet-svg takes no file name: run it in the folder of the run"};
        // Kept as text so that an absent option, which leaves it empty, can be told from a given
        // number.
        std::string magnify_text;
        bool envelope = false;
        bool utilisation = false;
        int mode = 0;
        // --mode names --envelope in excludes, while --utilisation may go with either path. For
        // --mode, 0 means not given, which app::positive keeps out of reach of the user.
        const std::vector<app::Option> choices = {
            {.name = "--magnify",
             .value = &magnify_text,
             .help = "draw the displacements K times their size [chosen to make the largest a "
                     "tenth of the net's extent; 1 when the largest is a hundredth of the extent "
                     "or more, and when it is below 1E-9 of it: rounding, no visible "
                     "displacement]"},
            {.name = "--envelope",
             .value = &envelope,
             .help = "draw envelope.txt (the envelope of solved combinations) into envelope.svg "
                     "instead: the net as given, each cable coloured by its largest axial load "
                     "over the combinations, each bar by its largest compression"},
            {.name = "--utilisation",
             .value = &utilisation,
             .help = "colour the net in equilibrium by each element's utilisation, its axial load "
                     "over its resistance from design.txt (docs/design.md), instead of its axial "
                     "load: one scale from 0 to 1 for every material; with --envelope, each "
                     "element by its largest utilisation over the combinations"},
            {.name = "--mode",
             .value = &mode,
             .help = "draw natural mode K of modes.txt (a run of cablenet --modes N) over the net "
                     "in equilibrium, in grey: the equilibrium moved by the mode's shape, its "
                     "largest component 1 times --magnify (chosen as for the displacements)",
             .check = app::positive(),
             .excludes = {"--envelope"}}};
        if (!app::parse(program, choices, argc, argv)) return 0;
        // This pair is refused here and not through excludes, so that the message can say why.
        if (envelope && !magnify_text.empty())
            throw model::UseError(
                "cablenet-svg: --magnify has nothing to magnify with --envelope (envelope.svg "
                "draws the net as given)");
        // 0 leaves the choice of factor to the drawing. It cannot clash with a given value,
        // because those must be greater than 0.
        double magnify = 0.0;
        if (!magnify_text.empty()) {
            const char* last = magnify_text.data() + magnify_text.size();
            // from_chars stops at the first character that does not fit and still reports success,
            // so the end must be compared too: "2x" reads as 2 with x left over and is refused. It
            // also accepts "inf" and "nan", which the test for a finite value turns away. The
            // locale plays no part, so the decimal sign is a point everywhere.
            const auto read = std::from_chars(magnify_text.data(), last, magnify);
            if (read.ec != std::errc() || read.ptr != last || !std::isfinite(magnify) ||
                !(magnify > 0.0))
                throw model::UseError("cablenet-svg: --magnify takes a positive number, found \"" +
                                      magnify_text + "\"");
        }
        model::Model model;
        // References to things that do not exist are collected, not raised at once. Both paths
        // call require() only after their result file has been read against the model, so a result
        // file that does not match is reported first.
        const reader::References references = reader::read_model(model);
        if (envelope) {
            // The envelope must be of this input.txt's net.
            const results::Envelope read = results::read_envelope(model);
            references.require();
            drawing::envelope_svg(model, read, utilisation);
            for (const std::string& line : drawing::envelope_lines(model, read))
                std::printf("%s\n", line.c_str());
            std::printf(utilisation ? "envelope.svg: the net as given, each element in the colour "
                                      "of its largest utilisation\n"
                                    : "envelope.svg: the net as given, each cable in the colour of "
                                      "its largest axial load, each bar in that of its largest "
                                      "compression\n");
            return 0;
        }
        // The report must be of this input.txt; the status comes from the run itself.
        results::Report report = results::readback(model);
        // Where the drawing would stop on a reference that does not exist, but at its line.
        references.require();
        // Must come before read_modes below, which is given report.run.
        report.run = results::read_status(report, model);
        const results::PressuresRead pressures = results::add_pressures_of_run(model);
        // Stays empty without --utilisation; the drawing then gets a null pointer instead of it.
        NLP::Vector used;
        if (utilisation) {
            model::Design design;
            reader::design(design, model);
            if (!design.given)
                throw model::UseError(
                    "cablenet-svg: --utilisation needs design.txt beside input.txt, with the "
                    "resistances of the materials (docs/design.md)");
            // Taken before the mode block below, which overwrites coordinates and displacements in
            // both model and report.
            const std::vector<post::Check> checks = post::checks(model, design, report);
            used = NLP::Vector(model.element_count);
            // NLP::Vector counts from 1 and std::vector from 0: element 1 has its check at index
            // 0.
            for (int e = 1; e <= model.element_count; ++e)
                used(e) = checks[static_cast<std::size_t>(e - 1)].utilisation;
        }
        // Points into modes, which is therefore declared outside the block and must not be changed
        // afterwards: the pointer is still used when the closing lines are printed.
        const results::ModeRead* drawn_mode = nullptr;
        results::ModesRead modes;
        if (mode > 0) {
            modes = results::read_modes(report.run, model.node_count);
            // Modes are counted from 1 on the command line. With 3 modes in the file, --mode 3
            // takes index 2 and --mode 4 is refused.
            if (mode > static_cast<int>(modes.modes.size()))
                throw model::UseError("cablenet-svg: --mode " + std::to_string(mode) +
                                      ", and modes.txt holds " +
                                      std::to_string(modes.modes.size()) +
                                      " modes; draw one of those, or run cablenet --modes " +
                                      std::to_string(mode) + " for more");
            drawn_mode = &modes.modes[static_cast<std::size_t>(mode - 1)];
            // The net as given becomes the equilibrium, and the displacements the shape.
            for (int i = 1; i <= model.node_count; ++i) {
                // The three arrays run in the same order x, y, z, so that one k picks the matching
                // vector of each.
                NLP::Vector* coords[] = {&model.coord_x, &model.coord_y, &model.coord_z};
                NLP::Vector* at[] = {&report.coord_x, &report.coord_y, &report.coord_z};
                NLP::Vector* moved[] = {&report.displ_x, &report.displ_y, &report.displ_z};
                for (int k = 0; k < 3; ++k) {
                    // The shape holds three components per node in a row: node 2 along z is at 3 x
                    // 1 + 2 = 5. The order of the assignments below matters, since the equilibrium
                    // must be copied into the model before the shape is added to it. With an
                    // equilibrium of 4.0 and a shape of 0.5, the model gets 4.0, the displacement
                    // 0.5 and the report 4.5.
                    const double shape = drawn_mode->shape[3 * static_cast<std::size_t>(i - 1) +
                                                           static_cast<std::size_t>(k)];
                    (*coords[k])(i) = (*at[k])(i);
                    (*moved[k])(i) = shape;
                    (*at[k])(i) = (*at[k])(i) + shape;
                }
            }
        }
        const drawing::Drawn drawn =
            drawing::svg(model, report, magnify, pressures, utilisation ? &used : nullptr);
        const post::Summary summary = post::summarise(model, report);
        for (const std::string& line : post::summary_lines(model, summary))
            std::printf("%s\n", line.c_str());
        if (drawn.no_visible_displacement)
            std::printf(
                "net.svg: no visible displacement (the largest is rounding against the "
                "net's extent)\n");
        // The kind may be empty, and then its comma is left out as well. The temporary strings
        // behind c_str() live until the end of the full expression, so they must stay inside the
        // call.
        if (drawn_mode != nullptr)
            std::printf("net.svg: mode %d (%s Hz%s) over the equilibrium, in grey\n", mode,
                        model::short_number(drawn_mode->frequency).c_str(),
                        drawn_mode->kind.empty() ? "" : (", " + drawn_mode->kind).c_str());
        // Prints the factor that the drawing reports back, not magnify, which is still 0 when the
        // choice was left to the drawing.
        if (summary.status != post::Status::none)
            std::printf("net.svg: %s drawn %s\n",
                        drawn_mode != nullptr ? "the shape" : "displacements",
                        drawn.magnify == 1.0
                            ? "at true size (factor 1)"
                            : (model::short_number(drawn.magnify) + " times magnified").c_str());
        return 0;
    });
}
