// The programs' work in the working directory, as the library's calls: what cablenet,
// cablenet-form and cablenet-check do once their command lines are read.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/cases.hpp"
#include "app/folder.hpp"
#include "app/form.hpp"
#include "app/library.hpp"
#include "app/run.hpp"
#include "cablenet/cablenet.hpp"
#include "check/check.hpp"
#include "check/faces.hpp"
#include "mechanics/form.hpp"
#include "mechanics/sliding.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "reader/references.hpp"
#include "results/form.hpp"
#include "results/model_file.hpp"
#include "results/textfile.hpp"

namespace cablenet::folder {

namespace {

int status(bool optimal) { return optimal ? 0 : app::not_optimal_status; }

}  // namespace

int run(const Options& options) {
    model::Model model;
    // An element naming a node or material that does not exist stops the run at its line.
    reader::read_checked_model(model);
    return status(app::run(model, app::program_options(options, false)));
}

int cases(const Options& options, bool prepare, int only) {
    return status(app::solve_cases(app::program_options(options, true), prepare, only));
}

int envelope() { return status(app::gather_cases()); }

int pressures(const Options& options) {
    model::Model model;
    return status(app::solve_folder(model, app::program_options(options, true)).optimal);
}

int form(const FormOptions& options) {
    // formed.txt is written under a temporary name and renamed into place: were input.txt a
    // link to it, or the same file under another name, the drawn model would be gone.
    if (reader::same_file(model::input_name, model::formed_name))
        throw UseError(
            "input.txt and formed.txt are the same file (a link): cablenet-form would write the "
            "found form over the drawn model, which it never does; make input.txt a copy of the "
            "model, or remove formed.txt");
    const std::string name = model::input_name;
    model::Model model;
    // An element naming a node or material that does not exist stops the run at its line, as
    // in cablenet; the lines of the rest are kept for the failures of form finding.
    reader::Sources sources;
    reader::read_checked_model(model, name, &sources);
    // A sliding cable with a prescribed force is that force along its whole chain.
    mechanics::prescribe_along_chains(model);

    mechanics::FormOptions chosen;
    chosen.forces = options.forces;
    chosen.self_weight = options.self_weight;
    chosen.rounds = options.rounds;
    const mechanics::Form form = app::form(model, chosen, sources, name);
    const model::Model found = mechanics::formed(model, form);
    results::TextFile file(model::formed_name);
    results::model_file(file, found, app::formed_title(model.title), &sources);
    std::fputs(results::form_summary(model, form, chosen).c_str(), stdout);
    std::fflush(stdout);
    file.close();
    std::fputs("Written formed.txt\n", stdout);
    return 0;
}

int check(bool panels) {
    reader::Sources sources;
    try {
        const reader::File input = reader::open(model::input_name);
        if (panels) {
            model::Model model;
            reader::input(model, input.get(), model::input_name, sources);
            std::fputs(check::section(check::faces(model)).c_str(), stdout);
            return 0;
        }
        // Both files are read before either is checked: an error in either ends the check.
        const auto cases = [] {
            std::error_code absent;
            return std::filesystem::exists(model::cases_name, absent)
                       ? reader::open(model::cases_name)
                       : reader::File();
        };
        const app::Checked checked = app::check_files(input.get(), cases, sources, true);
        std::fputs(checked.report.c_str(), stdout);
        return checked.check.warnings > 0 ? 2 : 0;
    } catch (const Error&) {
        // A marker taken for a header explains many a failure further down the file.
        std::fputs(check::listing(check::markers(sources), model::input_name).c_str(), stdout);
        throw;
    }
}

}  // namespace cablenet::folder
