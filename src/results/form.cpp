/*
 * Builds the console summary of a found form as one string, leaving the model and the form
 * unchanged. A pass over the nodes measures how far each lies from its drawn place, and a pass
 * over the elements gathers the range of forces and the list of bars in compression. The text is
 * put together only after both passes, because its lines depend on their counts.
 */
#include "results/form.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/number.hpp"

namespace results {

namespace {

// The formatter's return value is the length of the text, so the buffer needs no terminating null.
std::string number(double x) {
    char buffer[model::real_room];
    return std::string(buffer, model::real(x, buffer));
}

std::string whole(int value, int width) {
    char buffer[32];
    return std::string(buffer, model::integer(value, width, buffer));
}

// The elements of a rising list as runs: "3, 17-24".
std::string runs(const std::vector<int>& elements) {
    std::string out;
    for (std::size_t i = 0; i < elements.size();) {
        // i is the first and j the last index of a run. For 3, 17, 18, 19 the first pass stops at
        // j = 0 and writes "3"; the next goes from i = 1 to j = 3 and writes "17-19".
        std::size_t j = i;
        while (j + 1 < elements.size() && elements[j + 1] == elements[j] + 1) j = j + 1;
        if (!out.empty()) out += ", ";
        out += whole(elements[i], 0);
        if (j > i) out += "-" + whole(elements[j], 0);
        i = j + 1;
    }
    return out;
}

}  // namespace

std::string form_summary(const model::Model& model, const mechanics::Form& form,
                         const mechanics::FormOptions& options) {
    int moved = 0;
    int farthest = 0;
    double largest = 0.0;
    for (int i = 1; i <= model.node_count; ++i) {
        const double dx = form.x(i) - model.coord_x(i);
        const double dy = form.y(i) - model.coord_y(i);
        const double dz = form.z(i) - model.coord_z(i);
        // The comparison is exact, so a difference of one rounding step already counts as moved.
        if (dx == 0.0 && dy == 0.0 && dz == 0.0) continue;
        moved = moved + 1;
        double squares = 0.0;
        squares = squares + dx * dx;
        squares = squares + dy * dy;
        squares = squares + dz * dz;
        const double distance = std::sqrt(squares);
        // The strict comparison keeps the lowest node number when distances tie.
        if (farthest == 0 || distance > largest) {
            largest = distance;
            farthest = i;
        }
    }
    int pulled = 0;
    double least = 0.0;
    double most = 0.0;
    bool weighs = false;
    // The bars in compression (only a bar has q < 0), and the range of their forces: negative,
    // so written after a blank where a positive number brings its own.
    std::vector<int> pushing;
    double strongest = 0.0;
    double weakest = 0.0;
    for (int e = 1; e <= model.element_count; ++e) {
        // Stands before the density test so that an element without force still counts for the
        // weight note.
        if (model.materials(model.elements(e).material).weight != 0.0) weighs = true;
        if (form.density(e) == 0.0) continue;
        const double force = form.force(e);
        // The zero count marks the first element, which sets both ends of the range; the count
        // must therefore rise only after both tests.
        if (pulled == 0 || force < least) least = force;
        if (pulled == 0 || force > most) most = force;
        pulled = pulled + 1;
        if (!(form.density(e) < 0.0)) continue;
        // Strongest is the most negative force: of -5 and -2 it is -5, and weakest is -2.
        if (pushing.empty() || force < strongest) strongest = force;
        if (pushing.empty() || force > weakest) weakest = force;
        // Elements arrive in rising order, which runs needs to join neighbours.
        pushing.push_back(e);
    }

    std::string out = "Form found\n";
    out += "Nodes moved    = " + whole(moved, 5) + " of " + whole(model.node_count, 0);
    if (moved > 0) out += ", the most" + number(largest) + " (node " + whole(farthest, 0) + ")";
    out += "\n";
    out += "Element forces = ";
    if (pulled > 0) out += number(least) + " to" + number(most) + " in ";
    out += (pulled > 0 ? whole(pulled, 0) : std::string("none")) + " of " +
           whole(std::max(model.element_count, 0), 0) + " elements\n";
    if (!pushing.empty())
        out += "Compression    = " + number(strongest) + " to " + number(weakest) + " in " +
               whole(static_cast<int>(pushing.size()), 0) +
               (pushing.size() == 1 ? " bar: element " : " bars: elements ") + runs(pushing) + "\n";
    if (options.forces) {
        out += "Rounds         = " + whole(form.rounds, 5) + "\n";
        out += "Factorisations = " + whole(form.factorisations, 5) + "\n";
        out += "Force mismatch =" + number(form.mismatch);
        if (form.mismatch_element > 0) out += " (element " + whole(form.mismatch_element, 0) + ")";
        out += "\n";
    } else if (options.self_weight) {
        out += "Rounds         = " + whole(form.rounds, 5) + "\n";
    }
    if (weighs && !options.self_weight)
        out +=
            "Note: the materials weigh, and the form was found without their weight; cablenet "
            "adds it, so the found form will sag under it (use --self-weight to find it with "
            "the weight)\n";
    // Written as a negation so that a NaN scale gets the note too.
    if (!(model.force_scale > 0.0))
        out +=
            "Note: the force scale is 0, so cablenet's tolerance is relative to the out-of-balance "
            "force it starts with; on formed.txt under the same loads that is at rounding scale "
            "and no run reaches it: give formed.txt a force scale to check the form there\n";
    return out;
}

}  // namespace results
