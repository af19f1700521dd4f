// The refusals of a run before it minimises, at the lines of input.txt.
#include "check/requirements.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "model/number.hpp"
#include "nlp/error.hpp"
#include "nlp/norm.hpp"
#include "reader/input.hpp"
#include "reader/sources.hpp"

namespace check {

namespace {

// Where the lines of the model file come from (require_solvable).
using Lines = std::function<reader::Sources()>;

// The lines of the model file, made again on failing paths alone: the run keeps none.
reader::Sources lines_again(const Lines& lines) {
    if (lines) return lines();
    reader::Sources sources;
    model::Model again;
    reader::input(again, sources);
    return sources;
}

// The line of entry i of a table of lines; 0 where the table does not tell it.
long long line_of(const NLP::Array<long long>& lines, int i) {
    return lines.created() && i >= 1 && i <= lines.length() ? lines(i) : 0;
}

// "input.txt:LINE: ", or "" where no line tells it (LINE 0).
std::string at_line(long long line) {
    return line > 0 ? "input.txt:" + std::to_string(line) + ": " : "";
}

// "input.txt:LINE: " of the line that gives element e its state, or of its element line in
// state 0; "" when no line tells it.
std::string state_line(const model::Model& model, int e, const Lines& lines) {
    const reader::Sources sources = lines_again(lines);
    return at_line(model.elements(e).state != 0 ? line_of(sources.state_lines, e)
                                                : line_of(sources.element_lines, e));
}

// The report gives a state-2 element the cut of the rest length that its stress stretches to
// the found length, through the elastic strain stress / modulus. With a modulus of 0, or a
// stress of minus the modulus, no rest length does: the report would hold no number where the
// run still ends in equilibrium. Refused before the run, at the element's state line.
void require_stress_strains(const model::Model& model, const Lines& lines) {
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 2) continue;
        const double modulus = model.materials(element.material).modulus;
        // The law's own strain of the stress, which ignores the ends' positions.
        const double strain =
            mechanics::cableobj(model, element, model.variables, ends).elastic_strain;
        if (std::isfinite(strain) && 1.0 + strain != 0.0) continue;
        throw model::DataError(state_line(model, e, lines) + "element " + std::to_string(e) +
                               " is in state 2 at a stress of " + model::figure(element.cut) +
                               " with the modulus " + model::figure(modulus) + " of material " +
                               std::to_string(element.material) +
                               ": no rest length gives it that stress (its elastic strain, stress "
                               "/ modulus, is " +
                               (std::isfinite(strain) ? "-1" : "not a finite number") +
                               "), so its cut has no value; give the material a modulus above 0 "
                               "and more than the stress pushes");
    }
}

// An allowable residue beyond every number would call any point, however far from balance, an
// equilibrium. Refused at what makes it: relative to the start, an element cut by its whole
// length pulls there with no finite force; else the run parameters.
void require_finite_residue(const model::Model& model, const Lines& lines) {
    if (!std::isinf(model.allowable_residue)) return;
    const bool relative = !(model.force_scale > 0.0);
    for (int e = 1; e <= model.element_count && relative; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state != 1 ||
            mechanics::rest_length(element.state, element.initial_length, element.cut) != 0.0)
            continue;
        throw model::DataError(state_line(model, e, lines) + "element " + std::to_string(e) +
                               " is cut by " + model::figure(element.cut) +
                               ", its whole length: with no rest length it pulls with no finite "
                               "force, and the allowable residue, relative to the largest "
                               "out-of-balance force at the start, is infinite: every point "
                               "would pass for an equilibrium");
    }
    const long long at = lines_again(lines).parameters.count;
    const std::string numbers =
        "the tolerance factor " + model::figure(model.tolerance_factor) +
        (relative ? " times the largest out-of-balance force at the start " +
                        model::figure(NLP::norm(model.variable_count, model.gradient))
                  : " times the force scale " + model::figure(model.force_scale));
    throw model::DataError(at_line(at) + "the allowable residue, " + numbers +
                           ", is beyond the range of the arithmetic: every point would pass for "
                           "an equilibrium; give a smaller tolerance factor");
}

// Under the tension-only law an element of no positive rest length can be neither slack nor
// taut in any sense: a fault of the model, told at the line that gives the element its cut
// (the file is read again for that line, on this path alone).
void require_rest_lengths(const model::Model& model, const Lines& lines) {
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state == 2) continue;
        const double length = element.initial_length;
        if (mechanics::rest_length(element.state, length, element.cut) > 0.0) continue;
        const std::string where = state_line(model, e, lines);
        const std::string numbers = element.state == 1
                                        ? "is cut by " + model::figure(element.cut) +
                                              ", not less than its length " + model::figure(length)
                                        : std::string("has no length (its end nodes coincide)");
        throw NLP::ConstraintError(where + "element " + std::to_string(e) + " " + numbers +
                                   ": its rest length is not positive, which a cable that goes "
                                   "slack cannot have");
    }
}

}  // namespace

void require_solvable(const model::Model& model, const Lines& lines) {
    if (model.tension_only) require_rest_lengths(model, lines);
    require_stress_strains(model, lines);
    require_finite_residue(model, lines);
}

}  // namespace check
