// cablenet-check: reads input.txt of the working directory with cablenet's own reader, and
// cases.txt beside it when it is there, and lists what in them will hurt a run, each finding at
// its line of its file. Exit status 0 with no warning, 2 with at least one, 1 when a file cannot
// be read (reported as cablenet does). With --panels it writes instead the panels it finds
// between the elements of input.txt as a :Panels section of cases.txt, and reads nothing else.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/command.hpp"
#include "app/failure.hpp"
#include "check/cases.hpp"
#include "check/check.hpp"
#include "check/design.hpp"
#include "check/faces.hpp"
#include "check/panels.hpp"
#include "check/units.hpp"
#include "model/files.hpp"
#include "reader/cases.hpp"
#include "reader/design.hpp"
#include "reader/input.hpp"

int main(int argc, char** argv) {
    const std::string name = model::input_name;
    const std::string cases_name = model::cases_name;
    reader::Sources sources;
    return app::guarded(
        [&] {
            const app::Program program{
                "cablenet-check",
                "Checks the model file input.txt, the load cases and combinations of "
                "cases.txt and the design data of design.txt when they are there, and the units "
                "the model's numbers are in, before a run of cablenet: each finding is a line "
                "\"input.txt:LINE: warning: TEXT\" (or \"note:\" for a harmless one), then "
                "the summary of each file.",
                "Reads input.txt, and cases.txt when it is there, in the current folder and writes "
                "nothing. Exit status 0 with no warning, 2 with at least one, 1 when a file cannot "
                "be read (with the report cablenet would give).",
                "cablenet-check takes no file name: it checks input.txt in the current folder"};
            bool panels = false;
            const std::vector<app::Option> choices = {
                {.name = "--panels",
                 .value = &panels,
                 .help = "instead of checking, write on standard output the panels between the "
                         "elements of input.txt (the triangles and quadrilaterals that bound a "
                         "face) as a :Panels section to paste into cases.txt; cases.txt is not "
                         "read"}};
            if (!app::parse(program, choices, argc, argv)) return 0;
            model::Model model;
            reader::input(model, sources);
            if (panels) {
                std::fputs(check::section(check::faces(model)).c_str(), stdout);
                return 0;
            }
            // Both files are read before either is checked: an error in either ends the check.
            std::error_code absent;
            const bool with_cases = std::filesystem::exists(cases_name, absent);
            model::Cases cases;
            reader::CasesLines lines;
            if (with_cases) reader::cases(cases, model, lines);
            model::Design design;
            reader::design(design, model);
            check::Units units = check::units(model, sources, with_cases ? &cases : nullptr);
            check::Check result = check::check(model, sources);
            check::add(result, std::move(units.findings));
            std::fputs(check::report(result, name).c_str(), stdout);
            std::fputs(check::units_line(units, name).c_str(), stdout);
            int warnings = result.warnings;
            if (with_cases) {
                check::CasesCheck cases_result = check::cases(cases, lines);
                if (!cases.panels.empty())
                    check::add(cases_result, check::panels(model, cases.panels));
                check::add(cases_result, std::move(units.cases));
                if (!cases.prestress.empty())
                    check::add(cases_result, check::prestress(model, cases));
                std::fputs(check::report(cases_result, cases_name).c_str(), stdout);
                warnings = warnings + cases_result.warnings;
            }
            if (design.given) {
                const check::UnitSystem& taken = check::unit_systems[units.system];
                const check::DesignCheck designed = check::check_design(model, design, taken);
                std::fputs(check::report(designed, taken).c_str(), stdout);
                warnings = warnings + designed.warnings;
            }
            return warnings > 0 ? 2 : 0;
        },
        // A marker taken for a header explains many a failure further down the file.
        [&] { std::fputs(check::listing(check::markers(sources), name).c_str(), stdout); });
}
