// The library's form finding and model checker, over the procedures the programs call.
#include <string>
#include <variant>

#include "app/form.hpp"
#include "app/library.hpp"
#include "cablenet/cablenet.hpp"
#include "check/check.hpp"
#include "mechanics/form.hpp"
#include "model/files.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"

namespace cablenet {

namespace {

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

Form form(const Model& records, const FormOptions& options) {
    const model::Model model = app::program_model(records);
    mechanics::FormOptions chosen;
    chosen.forces = options.forces;
    chosen.self_weight = options.self_weight;
    chosen.rounds = options.rounds;
    const mechanics::Form found = app::form(model, chosen, app::lines(records), model::input_name);
    Form form;
    form.coordinates = points(found.x, found.y, found.z);
    form.densities = values(found.density);
    form.lengths = values(found.length);
    form.forces = values(found.force);
    form.rounds = found.rounds;
    form.mismatch = found.mismatch;
    form.mismatch_element = found.mismatch_element;
    form.formed = app::records(mechanics::formed(model, found));
    form.formed.title = app::formed_title(model.title);
    return form;
}

Check check(std::string_view model_text, const std::string& name) {
    model::Model model;
    reader::Sources sources;
    const reader::File file = app::text_file(model_text);
    reader::input(model, file.get(), name, sources);
    const check::Check found = check::check(model, sources);
    Check result;
    for (const check::Finding& finding : found.findings)
        result.findings.push_back(
            {finding.line, finding.severity == check::Severity::warning, finding.text});
    result.free_count = found.free_count;
    result.warnings = found.warnings;
    result.notes = found.notes;
    result.report = check::report(found, name);
    return result;
}

}  // namespace cablenet
