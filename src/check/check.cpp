// The model checker. First what the file alone tells (lost markers, negative counts, lines
// after a section's data that look like its data, entries no line names, repeated lines,
// elements naming nodes or materials that do not exist, materials without stiffness, nodes
// joined to nothing, nothing free); then, when the elements can be built, what the starting
// geometry tells (coincident ends, cuts too long or too large for a cable, compression in a
// cable and the slack it means to a tension-only run, bars that never push, parts that the
// supports do not hold, motions without stiffness and whether the pretension will stiffen them,
// a starting force of exactly zero, an allowable residue too large for the loads or too small
// for the rounding of the forces).
#include "check/check.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "check/file_shape.hpp"
#include "check/sliding.hpp"
#include "check/starting_state.hpp"
#include "check/wording.hpp"
#include "mechanics/objective.hpp"
#include "mechanics/start.hpp"

namespace check {

Check check(Model& model, const Sources& sources) {
    Check result;
    std::vector<Finding>& out = result.findings;
    out = markers(sources);
    counts(out, sources);
    leftovers(out, sources);
    result.node_count = model.node_count;
    result.element_count = model.element_count;

    undefined(out, sources.node_lines, sources.nodes, "nodes", "node", "coordinates");
    undefined(out, sources.material_lines, sources.materials, "materials", "material",
              "modulus, area and weight");
    undefined(out, sources.element_lines, sources.elements, "elements", "element",
              "end nodes and material");
    repeats(out, sources.nodes, "node", "");
    repeats(out, sources.materials, "material", "");
    repeats(out, sources.elements, "element", "");
    repeats(out, sources.states, "the state of element", "");
    repeats(out, sources.supports, "the support of node", "");
    repeats(out, sources.loads, "the load on node", " (forces are not added)");

    const std::vector<bool> valid = references(out, model, sources);
    types(result, model, sources);
    materials(out, model, sources, valid);
    const std::vector<std::vector<int>> touching = joints(model, valid);
    unjoined(out, model, sources, touching);

    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (!model.supported(i, k)) result.free_count = result.free_count + 1;
    if (result.free_count == 0) {
        warn(out, model.node_count > 0 ? sources.supports.count : sources.nodes.count,
             std::string(model.node_count > 0 ? "every degree of freedom is fixed"
                                              : "the net has no node") +
                 ": cablenet will end with \"Line Search Failure\"");
    }

    // The starting state needs every element's nodes and material.
    bool buildable = true;
    for (int e = 1; e <= model.element_count; ++e)
        buildable = buildable && valid[static_cast<std::size_t>(e)];
    if (buildable) {
        mechanics::start(model);
        sliding_cables(out, model, sources);
        result.sliding_cables = static_cast<int>(model.sliding.size());
        const Starting starting = elements(out, model, sources);
        idle_bars(out, model, sources, starting);
        mechanisms(out, model, sources, touching, starting.sound);
        residue(out, model, sources);
        const int n = model.variable_count;
        mechanics::objective(model, n, model.variables, model.gradient);
        bool zero = n > 0;
        for (int v = 1; v <= n; ++v) zero = zero && model.gradient(v) == 0.0;
        if (zero)
            warn(out, sources.loads.count,
                 "the starting out-of-balance force is exactly zero (no load, weight or "
                 "pretension acts on a free direction): cablenet will end with \"Line Search "
                 "Failure\"");
    }

    tally(out, result.warnings, result.notes);
    return result;
}

std::string listing(const std::vector<Finding>& findings, const std::string& name) {
    std::string text;
    for (const Finding& finding : findings) {
        text += name + ":" + std::to_string(finding.line) +
                (finding.severity == Severity::warning ? ": warning: " : ": note: ") +
                finding.text + "\n";
    }
    return text;
}

std::string report(const Check& check, const std::string& name) {
    return listing(check.findings, name) + name + ": " +
           counted(check.cable_materials, "cable material") + ", " +
           counted(check.bar_materials, "bar material") + "; " +
           counted(check.cable_elements, "cable element") + ", " +
           counted(check.bar_elements, "bar element") +
           (check.sliding_cables > 0 ? "; " + counted(check.sliding_cables, "sliding cable")
                                     : std::string()) +
           "\n" + name + ": " + counted(check.node_count, "node") + ", " +
           counted(check.element_count, "element") + ", " +
           counted(check.free_count, "free degree") + " of freedom; " +
           counted(check.warnings, "warning") + ", " + counted(check.notes, "note") + "\n";
}

}  // namespace check
