/*
 * Runs the form finding and turns a failure of it into a message that says where in the input the
 * trouble is and what to change. form returns the found form or hands the failure to words, which
 * picks a sentence by the failure's kind and throws nothing itself; form then chooses the
 * exception type. The small helpers build the parts that several sentences share: the file and
 * line at the front, the element or node, the axes, the cause. Nodes, elements, materials and
 * directions are counted from 1 throughout.
 */
#include "app/form.hpp"

#include <cmath>
#include <cstdio>
#include <utility>
#include <variant>
#include <vector>

#include "model/errors.hpp"
#include "model/number.hpp"

namespace app {

using mechanics::FormFailure;
using mechanics::FormFault;

namespace {

// Indexed from 0 while directions count from 1, so each use subtracts 1: direction 3 is kAxis[2],
// "Z".
const char* const kAxis[] = {"X", "Y", "Z"};

// "name:line: " of entry i of a table of lines, or "name: " where the line is not known.
std::string where(const std::string& name, const NLP::Array<long long>& lines, int i) {
    // The order of the tests matters: the table must exist before its length is asked, and i must
    // be in range before the entry is read. An entry of 0 means no known line. With name
    // "input.txt" and lines(4) = 27, entry 4 gives "input.txt:27: ".
    if (lines.created() && i >= 1 && i <= lines.length() && lines(i) > 0)
        return name + ":" + std::to_string(lines(i)) + ": ";
    return name + ": ";
}

// Where an element's pretension is written: its state line, else its element line.
std::string where_element(const std::string& name, const reader::Sources& sources, int e) {
    // The entry is tested here as well as in where, because where would answer a missing state
    // line with the file name alone, and the element line would never be tried.
    if (sources.state_lines.created() && e <= sources.state_lines.length() &&
        sources.state_lines(e) > 0)
        return where(name, sources.state_lines, e);
    return where(name, sources.element_lines, e);
}

// The measured values in the messages go through here, so that they share one format; counts and
// numbers of nodes use std::to_string instead.
std::string text(double x) { return model::general(x, 6); }

// Where the line of the failure's material is: "input.txt:13", or the file alone.
std::string material_line(const FormFailure& f, const reader::Sources& sources,
                          const std::string& name) {
    const std::string at = where(name, sources.material_lines, f.material);
    // Drops the closing ": ", two characters that where puts at the end of both its results, so
    // the text can stand inside parentheses.
    return at.substr(0, at.size() - 2);
}

// Opens a message or stands within one, for example "input.txt:31: element 12".
std::string element(const FormFailure& f, const reader::Sources& sources, const std::string& name) {
    return where_element(name, sources, f.element) + "element " + std::to_string(f.element);
}

// The directions a node is free in and held by nothing: "X", "X and Z", "X, Y and Z".
std::string axes(int directions) {
    std::vector<std::string> free;
    // Bit k - 1 of the mask stands for direction k: 5 is binary 101, which gives X and Z.
    for (int k = 1; k <= 3; ++k)
        if (directions & (1 << (k - 1))) free.push_back(kAxis[k - 1]);
    // At least one of the three low bits must be set, since the first entry is read without a
    // test.
    std::string text = free[0];
    // The last name is joined by " and ", those before it by a comma. For a mask of 7, f = 1 adds
    // ", Y" and f = 2 adds " and Z".
    for (std::size_t f = 1; f < free.size(); ++f)
        text += (f + 1 == free.size() ? " and " : ", ") + free[f];
    return text;
}

// Names one node and counts the rest in more_nodes, where 0 adds nothing. The compressed flag
// changes the condition quoted: with it any force density other than 0 is said to join nodes,
// without it only one above 0.
std::string unheld(const FormFailure& f, const reader::Sources& sources, const std::string& name) {
    std::string others;
    if (f.more_nodes == 1) others = " (and 1 more node likewise)";
    if (f.more_nodes > 1)
        others = " (and " + std::to_string(f.more_nodes) + " more nodes likewise)";
    return where(name, sources.node_lines, f.node) + "node " + std::to_string(f.node) +
           " is free in " + axes(f.directions) + " but no chain of elements with a force density " +
           (f.compressed ? "other than 0" : "above 0") +
           " joins it to a node supported in that direction" + others +
           ": its place is not determined; support it, or give a force to an element that joins "
           "it to the held net";
}

// What of a found form is beyond the range of the arithmetic, and where.
std::string beyond(const FormFailure& f, const reader::Sources& sources, const std::string& name) {
    // Element 0 marks a failure found at a node's coordinates; otherwise the failure belongs to an
    // element.
    if (f.element == 0)
        return where(name, sources.node_lines, f.node) + "node " + std::to_string(f.node) +
               ": its found coordinates are no numbers";
    // The length is blamed first: the force is named only where the length itself is finite.
    return element(f, sources, name) + ": its " + (std::isfinite(f.length) ? "force" : "length") +
           " in the found form is no finite number";
}

// What draws the nodes of an element of prescribed force together.
std::string drawing(const FormFailure& f) {
    // Each phrase carries its own verb, as the caller goes straight on with "the nodes of a
    // cable". When the self-weight has no part, the loads are named without testing loaded.
    if (f.weighed && f.loaded) return "the loads and the self-weight draw";
    return f.weighed ? "the self-weight draws" : "the loads draw";
}

// Where the steps find the forms cease: "; with them apart the steps find a form at 0.84375 of
// the loads, none at 0.875", or nothing where they find no form at half the loads.
std::string fraction(const FormFailure& f) {
    // Written as a negated comparison so that a carried that is not a number gives no text, as 0
    // does.
    if (!(f.carried > 0.0)) return "";
    const std::string of = f.weighed
                               ? f.loaded ? " of the loads and self-weight" : " of the self-weight"
                               : " of the loads";
    const std::string found = "; with them apart the steps find a form at " + text(f.carried) + of;
    // Here ceased is a share at which the steps came to no decision, so the message must not claim
    // that no form exists there.
    if (f.undecided)
        return found + "; at " + text(f.ceased) +
               " they reach neither a form nor the ends meeting in 40 rounds";
    return found + ", none at " + text(f.ceased);
}

}  // namespace

// Which fields of f are read depends on its kind, so whoever reports a kind has to fill in those
// its case uses. The switch has no default, which lets a compiler's switch warning point at a kind
// that was added without a sentence.
std::string words(const FormFailure& f, const reader::Sources& sources, const std::string& name) {
    switch (f.kind) {
        case FormFault::none:
            break;
        case FormFault::no_drawn_length:
            return element(f, sources, name) +
                   " has no length as drawn (its end nodes coincide): its force has no direction "
                   "and no force density";
        case FormFault::drawn_force_not_finite:
            return element(f, sources, name) +
                   ": its force as drawn is no finite number (a cut of " + text(f.cut) +
                   " on a length of " + text(f.length) + ")";
        // The force is negative in a member that pushes, so its sign is turned for the message:
        // -12.5 reads "pushes with 12.5".
        case FormFault::pushed:
            return element(f, sources, name) + " pushes with " + text(-f.force) +
                   " as drawn, but its material " + std::to_string(f.material) +
                   " is a cable's, which only pulls: a member meant to push (a mast, a strut) "
                   "needs the word bar on its material's line, after the weight (" +
                   material_line(f, sources, name) +
                   "); a cable pulls in state 1 with a positive cut shorter than the element, "
                   "or in state 2 with a positive stress";
        case FormFault::no_stiffness:
            return element(f, sources, name) + " carries a force but its material " +
                   std::to_string(f.material) +
                   " has no axial stiffness (modulus x area): the found form gives each force as "
                   "a shortening, which needs one";
        case FormFault::unheld:
            return unheld(f, sources, name);
        case FormFault::singular:
            // The std::string is needed for the first +, as two character pointers cannot be
            // added. The direction has to be 1 to 3 here.
            return std::string("the force density equations along ") + kAxis[f.direction - 1] +
                   " are singular to working precision: the compressions of the bars balance "
                   "the tensions wherever some nodes are, so their places are not determined (a "
                   "mechanism under these force densities); support more nodes, or change the "
                   "forces of the bars or of the elements that meet them";
        case FormFault::unsolvable:
            return std::string("the force density equations along ") + kAxis[f.direction - 1] +
                   " cannot be solved to working precision: the force densities of the net span "
                   "too many orders of magnitude";
        case FormFault::beyond_range:
            // beyond opens the sentence here, so its file and line come first; the two kinds that
            // run away put it in parentheses, as the place where the range was left.
            return beyond(f, sources, name) +
                   ": the loads or the force densities are beyond the range of the arithmetic";
        case FormFault::weight_runs_away:
            return "the self-weight of the found form does not settle in " +
                   std::to_string(f.rounds) +
                   " rounds: the weight is too large for the force densities to carry, and the "
                   "lengths grow round by round past the range of the arithmetic (" +
                   beyond(f, sources, name) + "); nothing was written";
        case FormFault::forces_run_away:
            return "the forces of the found form do not reach those prescribed in " +
                   std::to_string(f.rounds) +
                   " rounds: the force densities the steps take for them run past the range of "
                   "the arithmetic (" +
                   beyond(f, sources, name) +
                   "): prescribed forces that no form balances at the supports; nothing was "
                   "written";
        case FormFault::shrinks:
            return element(f, sources, name) +
                   " shrinks to no length in the found form (its end nodes meet): nothing holds "
                   "them apart; give a force to the elements that should, or support an end";
        case FormFault::forces_unmatched:
            // The mismatch is held as a fraction and shown in percent: 0.034 becomes "3.4 %".
            return "the forces of the found form do not reach those prescribed in " +
                   std::to_string(f.rounds) + " rounds: the largest mismatch is " +
                   text(f.mismatch * 100.0) + " %, at " + element(f, sources, name) + " (force " +
                   text(f.force) + ", prescribed " + text(f.prescribed) +
                   "): prescribed forces that no form balances at the supports, or far apart "
                   "along one cable; nothing was written";
        case FormFault::forces_unbalanced:
            // The imbalance is mentioned only above 1e-9 of the prescribed force, which leaves
            // rounding out: for a prescribed 50 the threshold is 5e-8. The node and the direction
            // are read only in that case.
            return "the prescribed forces admit no form: after " + std::to_string(f.rounds) +
                   " rounds no step of Newton's method brings the found form nearer to them, and "
                   "the nearest leaves " +
                   element(f, sources, name) + " with a force of " + text(f.force) + " where " +
                   text(f.prescribed) + " is prescribed" +
                   (std::fabs(f.imbalance) > 1e-9 * std::fabs(f.prescribed)
                        ? ", and " + where(name, sources.node_lines, f.node) + "node " +
                              std::to_string(f.node) + " out of balance by " + text(f.imbalance) +
                              " along " + kAxis[f.direction - 1]
                        : std::string()) +
                   ": forces that no form balances at the supports, or a mechanism under them; "
                   "change the forces, or support more nodes; nothing was written";
        case FormFault::ends_meet:
            // The threshold for the imbalance is taken from f.force here, not from f.prescribed as
            // in the kind before. fraction may return nothing, so it brings its own leading "; "
            // and the sentence joins up either way. The advice on what to carry less of follows
            // the same flags as drawing, so the cause and the remedy agree.
            return "the prescribed forces have no form with the ends of " +
                   element(f, sources, name) + " apart: after " + std::to_string(f.rounds) +
                   " rounds Newton's method has drawn them to " + text(f.length) +
                   " of each other (" + text(f.drawn) + " as drawn) and goes on closing them" +
                   (std::fabs(f.imbalance) > 1e-9 * std::fabs(f.force)
                        ? ", " + where(name, sources.node_lines, f.node) + "node " +
                              std::to_string(f.node) + " still out of balance by " +
                              text(f.imbalance) + " along " + kAxis[f.direction - 1]
                        : std::string()) +
                   fraction(f) + ": " + drawing(f) +
                   " the nodes of a cable of prescribed force along it (its force holds them, "
                   "not the lengths between them) until they meet, and only the elements across "
                   "it hold them apart; carry less " +
                   (f.weighed ? f.loaded ? "load and weight" : "weight" : "load") +
                   ", give the elements across the cable more force, give the cable a larger "
                   "force, or a cut (state 1) instead of a force; nothing was written";
        case FormFault::weight_unsettled:
            // The drift is shown as the plain ratio, without the factor 100 used for the mismatch
            // of forces.
            return "the self-weight of the found form does not settle in " +
                   std::to_string(f.rounds) +
                   " rounds: the weight is too large for the force densities to carry (largest "
                   "relative change of a length " +
                   text(f.drift) + "); nothing was written";
        case FormFault::compressed_past_stiffness:
            // Where force is stiffness times strain, a length L under force N has the rest length
            // L / (1 + N / EA). With EA = 1000, N = -1000 divides by zero and N = -1200 makes the
            // rest length negative.
            return element(f, sources, name) + " is compressed by " + text(-f.force) +
                   " in the found form, no less than its axial stiffness (modulus x area) " +
                   text(f.stiffness) + ": no rest length gives it that force";
        case FormFault::rest_length_beyond_range:
            // The same quotient just short of its pole: the divisor is still positive but so small
            // that the result overflows.
            return element(f, sources, name) + " is compressed by " + text(-f.force) +
                   " in the found form, so near its axial stiffness (modulus x area) " +
                   text(f.stiffness) +
                   " that its rest length is beyond the range of the arithmetic";
    }
    // Reached for FormFault::none, which has nothing to say.
    return "";
}

mechanics::Form form(const model::Model& model, const mechanics::FormOptions& options,
                     const reader::Sources& sources, const std::string& name) {
    // The qualified name calls the solver's function, not this one, which has the same name.
    std::variant<mechanics::Form, FormFailure> found = mechanics::form(model, options);
    // std::move is needed because *form is a part of the local variant, not a local variable
    // itself, and a plain return would copy it.
    if (mechanics::Form* form = std::get_if<mechanics::Form>(&found)) return std::move(*form);
    // With two alternatives and the form ruled out above, the failure is what is left.
    const FormFailure& failure = std::get<FormFailure>(found);
    // The four kinds listed concern the net as drawn and the data given for it, so they are errors
    // of the input. The others come from the search for a form; a new kind falls among them unless
    // it is listed here.
    switch (failure.kind) {
        case FormFault::no_drawn_length:
        case FormFault::drawn_force_not_finite:
        case FormFault::pushed:
        case FormFault::no_stiffness:
            throw model::DataError(words(failure, sources, name));
        default:
            throw model::FormError(words(failure, sources, name));
    }
}

std::string formed_title(const std::string& title) {
    const std::string made = "Form-found by cablenet-form";
    if (title.empty()) return made;
    // Keeps a second pass from adding the heading again. The test includes ": ", so a title that
    // merely begins with the same words and runs on differently still gets the heading. "Roof"
    // becomes "Form-found by cablenet-form: Roof", which then stays as it is.
    if (title == made || title.starts_with(made + ": ")) return title;
    return made + ": " + title;
}

}  // namespace app
