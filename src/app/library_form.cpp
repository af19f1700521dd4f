// The library's form finding and model checker, over the procedures the programs call.
#include <string>
#include <utility>
#include <variant>

#include "app/form.hpp"
#include "app/library.hpp"
#include "cablenet/cablenet.hpp"
#include "check/cases.hpp"
#include "check/check.hpp"
#include "check/design.hpp"
#include "check/panels.hpp"
#include "check/units.hpp"
#include "mechanics/form.hpp"
#include "mechanics/sliding.hpp"
#include "model/cases.hpp"
#include "model/files.hpp"
#include "model/model.hpp"
#include "reader/cases.hpp"
#include "reader/design.hpp"
#include "reader/input.hpp"

namespace cablenet {

namespace {

// NLP vectors count from 1 and the result from 0, so node i lands at found[i - 1]. The length is
// taken from x alone; y and z must be at least as long.
std::vector<Vector3> points(const NLP::Vector& x, const NLP::Vector& y, const NLP::Vector& z) {
    std::vector<Vector3> found;
    for (int i = 1; i <= x.length(); ++i) found.push_back({x(i), y(i), z(i)});
    return found;
}

std::vector<double> values(const NLP::Vector& v) {
    std::vector<double> found;
    for (int i = 1; i <= v.length(); ++i) found.push_back(v(i));
    return found;
}

}  // namespace

// The records become the program's model, the same procedures as the folder's form finding work on
// it, and the result is copied into the library's own types. Nothing is written to disk.
Form form(const Model& records, const FormOptions& options) {
    model::Model model = app::program_model(records);
    // A sliding cable with a prescribed force is that force along its whole chain.
    mechanics::prescribe_along_chains(model);
    mechanics::FormOptions chosen;
    chosen.forces = options.forces;
    chosen.self_weight = options.self_weight;
    chosen.rounds = options.rounds;
    // The model must already have its chains prescribed here, since the search and the formed
    // model below both start from it. The lines of the records' text go along for failures.
    const mechanics::Form found = app::form(model, chosen, app::lines(records), model::input_name);
    Form form;
    form.coordinates = points(found.x, found.y, found.z);
    form.densities = values(found.density);
    form.lengths = values(found.length);
    form.forces = values(found.force);
    form.rounds = found.rounds;
    form.factorisations = found.factorisations;
    // Copied as found: unlike the lists above, the element number is not shifted to count from 0.
    form.mismatch = found.mismatch;
    form.mismatch_element = found.mismatch_element;
    form.formed = app::records(mechanics::formed(model, found));
    form.formed.title = app::formed_title(model.title);
    return form;
}

// Both texts are opened as files, so they take the same path as files on disk.
Check check(std::string_view model_text, std::string_view cases_text) {
    reader::Sources sources;
    const reader::File input = app::text_file(model_text);
    // An empty cases text gives a file that is not open, which check_files takes as no cases at
    // all.
    const auto cases = [cases_text] {
        return cases_text.empty() ? reader::File() : app::text_file(cases_text);
    };
    // The last argument is false, so a design.txt in the caller's working directory has no say in
    // a check of texts.
    return app::check_files(input.get(), cases, sources, false).check;
}

}  // namespace cablenet

namespace app {

// Reads everything first, then checks model, cases and design in turn, each adding its section to
// one report and its warnings to one count.
Checked check_files(std::FILE* input, const std::function<reader::File()>& open_cases,
                    reader::Sources& sources, bool with_design) {
    const std::string name = model::input_name;
    const std::string cases_name = model::cases_name;
    model::Model model;
    reader::input(model, input, name, sources);
    model::Cases cases;
    reader::CasesLines lines;
    // Opened only now because the cases are read against the model, which has to be complete.
    const reader::File cases_file = open_cases();
    if (cases_file) reader::cases(cases, model, cases_file.get(), cases_name, lines);
    model::Design design;
    if (with_design) reader::design(design, model);
    // A null pointer stands for no cases file; an open file with nothing in it still passes its
    // cases.
    check::Units units = check::units(model, sources, cases_file ? &cases : nullptr);
    check::Check found = check::check(model, sources);
    // Merged before found is copied and reported, so that the result and the printed text agree.
    check::add(found, std::move(units.findings));
    Checked checked;
    cablenet::Check& result = checked.check;
    for (const check::Finding& finding : found.findings)
        result.findings.push_back(
            {finding.line, finding.severity == check::Severity::warning, finding.text});
    result.free_count = found.free_count;
    result.warnings = found.warnings;
    result.notes = found.notes;
    checked.report = check::report(found, name);
    checked.report += check::units_line(units, name);
    if (cases_file) {
        check::CasesCheck cases_found = check::cases(cases, lines);
        if (!cases.panels.empty()) check::add(cases_found, check::panels(model, cases.panels));
        if (!cases.prestress.empty()) check::add(cases_found, check::prestress(model, cases));
        // Only the findings and cases of units are moved from; its system is still needed for the
        // design below.
        check::add(cases_found, std::move(units.cases));
        checked.report += check::report(cases_found, cases_name);
        for (const check::Finding& finding : cases_found.findings)
            result.cases_findings.push_back(
                {finding.line, finding.severity == check::Severity::warning, finding.text});
        // Counts add up: 2 warnings in the model and 1 in the cases give 3, and the design may
        // raise that further.
        result.warnings = result.warnings + cases_found.warnings;
        result.notes = result.notes + cases_found.notes;
    }
    // A design adds its text and warnings, but no entries to the lists of findings and no notes.
    if (design.given) {
        const check::UnitSystem& taken = check::unit_systems[units.system];
        const check::DesignCheck designed = check::check_design(model, design, taken);
        checked.report += check::report(designed, taken);
        result.warnings = result.warnings + designed.warnings;
    }
    // Copied last, once every section has been appended; any earlier and the library's report
    // would lack the later ones.
    result.report = checked.report;
    return checked;
}

}  // namespace app
