// results.json: the run, the summary and the tables of a finished run.
#include "export/export_json.hpp"

#include <string>
#include <utility>
#include <vector>

#include "export/json.hpp"
#include "export/modes_export.hpp"
#include "export/tables.hpp"
#include "post/design.hpp"
#include "results/run_status.hpp"
#include "results/status.hpp"

namespace exporting {

namespace {

using model::Model;

// These words are what scripts compare against, so renaming an enumerator must leave them as they
// are. Without a default case a compiler can warn of a new enumerator, and a value that matches
// none ends as "unknown".
const char* json_word(post::Status status) {
    switch (status) {
        case post::Status::equilibrium:
            return "equilibrium";
        case post::Status::iteration_limit:
            return "iteration_limit";
        case post::Status::stopped:
            return "stopped";
        case post::Status::none:
            return "none";
        case post::Status::unknown:
            break;
    }
    return "unknown";
}

// Taken from the model, not from the report: these are the settings given to the run, not what it
// reached.
void parameters(Json& json, const Model& model) {
    json.key("parameters");
    json.begin_object();
    json.key("curvature_factor");
    json.real(model.curvature_factor);
    json.key("line_search_limit");
    json.integer(model.line_search_limit);
    json.key("tolerance_factor");
    json.real(model.tolerance_factor);
    json.key("force_scale");
    json.real(model.force_scale);
    json.key("iteration_limit");
    json.integer(model.iteration_limit);
    json.key("memory_size");
    json.integer(model.memory_size);
    json.end_object();
}

// Joins two sources: "ended", the text and the notes come from the summary, while "optimal", the
// method, the options and "tension_only" come from the run's status as read back.
void status(Json& json, const results::Report& report, const post::Summary& summary) {
    const results::RunStatusRead& run = report.run;
    json.key("status");
    json.begin_object();
    json.key("ended");
    json.text(json_word(summary.status));
    json.key("optimal");
    // Three outcomes: true, false, and null where the status of the run is not known. A script
    // must not take null for false.
    if (run.known)
        json.boolean(run.optimal);
    else
        json.null();
    json.key("text");
    json.text(status_text(summary));
    json.key("notes");
    json.begin_array();
    // With no notes the array is empty, not null, so a script can loop over it without a test.
    for (const std::string& note : summary.status_notes) json.text(note);
    json.end_array();
    // What status.txt tells, or null where there is none of this run.
    for (const auto& [name, value] :
         {std::pair{"method", run.method}, {"options", results::options_written(run.options)}}) {
        // Both texts are made before the loop begins, also for a run that is not known; the test
        // below then drops them for null.
        json.key(name);
        if (run.known)
            json.text(value);
        else
            json.null();
    }
    json.key("tension_only");
    // Unlike the members above, this is a plain boolean even where the run is not known: it holds
    // whatever ran_tension_only concludes from such a status.
    json.boolean(ran_tension_only(run));
    json.end_object();
}

// name: {"element" or "node": which, "value": value}, or null where there is none.
void extreme(Json& json, const char* name, const char* what, int which, double value) {
    json.key(name);
    // Nodes and elements count from 1, so 0 is free to mean that there is no such extreme. The
    // whole member is then null, and the value passed in is ignored.
    if (which == 0) {
        json.null();
        return;
    }
    json.begin_object();
    json.key(what);
    json.integer(which);
    json.key("value");
    json.real(value);
    json.end_object();
}

void summary_part(Json& json, const Model& model, const post::Summary& s) {
    json.key("summary");
    json.begin_object();
    json.triple("load", s.load(1), s.load(2), s.load(3));
    json.key("self_weight");
    json.real(s.self_weight);
    // Without reactions there is no balance to strike either, so both members are null. The keys
    // are written in both branches, which lets a script look them up without testing that they
    // exist.
    if (s.reactions) {
        json.triple("reaction", s.reaction(1), s.reaction(2), s.reaction(3));
        json.triple("out_of_balance", out_of_balance(s, 1), out_of_balance(s, 2),
                    out_of_balance(s, 3));
    } else {
        json.key("reaction");
        json.null();
        json.key("out_of_balance");
        json.null();
    }
    // The second name is the key inside the object: element 7 at 12.5 gives {"element": 7,
    // "value": 12.5}.
    extreme(json, "largest_axial_load", "element", s.largest_element, s.largest);
    extreme(json, "smallest_axial_load", "element", s.smallest_element, s.smallest);
    extreme(json, "largest_displacement", "node", s.displaced_node, s.displacement);
    json.key("counts");
    json.begin_object();
    // The order here is the order in the file. The first two counts are the model's, the others
    // were taken by the summary.
    const std::pair<const char*, int> counts[] = {
        {"nodes", model.node_count},  {"elements", model.element_count},
        {"tension", s.tension_count}, {"compression", s.compression_count},
        {"slack", s.slack_count},     {"not_a_number", s.nan_count},
        {"bars", s.bar_count}};
    for (const auto& [name, count] : counts) {
        json.key(name);
        json.integer(count);
    }
    json.end_object();
    json.end_object();
}

void nodes(Json& json, const Model& model, const results::Report& report) {
    // Names for directions 1 to 3, held from index 0, hence the k - 1 below.
    const char* fixed[3] = {"fixed_x", "fixed_y", "fixed_z"};
    const char* reaction[3] = {"reaction_x", "reaction_y", "reaction_z"};
    json.key("nodes");
    json.begin_array();
    for (int i = 1; i <= model.node_count; ++i) {
        json.begin_object();
        json.key("node");
        json.integer(i);
        // Three groups of three: the position as given, the displacement, and the position in
        // equilibrium. The keys are the column names of nodes.csv, so a name changed here must be
        // changed there too.
        const std::pair<const char*, double> values[] = {
            {"x", model.coord_x(i)},     {"y", model.coord_y(i)},     {"z", model.coord_z(i)},
            {"dx", report.displ_x(i)},   {"dy", report.displ_y(i)},   {"dz", report.displ_z(i)},
            {"x_eq", report.coord_x(i)}, {"y_eq", report.coord_y(i)}, {"z_eq", report.coord_z(i)}};
        for (const auto& [name, value] : values) {
            json.key(name);
            json.real(value);
        }
        for (int k = 1; k <= 3; ++k) {
            json.key(fixed[k - 1]);
            json.boolean(model.supported(i, k));
        }
        for (int k = 1; k <= 3; ++k) {
            json.key(reaction[k - 1]);
            // Null at a free direction, where the table has an empty field; a supported direction
            // keeps its number, even if that is 0.
            if (model.supported(i, k))
                json.real(report.reaction(i, k));
            else
                json.null();
        }
        json.end_object();
    }
    json.end_array();
}

void elements(Json& json, const Model& model, const results::Report& report,
              const model::Design& design) {
    const bool tension_only = ran_tension_only(report.run);
    // One call for the whole net, outside the loop. Its entries are used only where design data
    // are given.
    const std::vector<post::Check> checks = post::checks(model, design, report);
    json.key("elements");
    json.begin_array();
    for (int e = 1; e <= model.element_count; ++e) {
        // The same helper, given the same tension-only answer, fills elements.csv, so the two
        // files agree on forces, lengths and slackness.
        const ElementRow row = element_row(model, report, tension_only, e);
        json.begin_object();
        element_members(json, model, e);
        json.key("state");
        json.integer(model.elements(e).state);
        const std::pair<const char*, double> values[] = {
            {"axial_load", row.axial_load},
            {"stress", row.stress},
            {"strain", row.strain},
            {"unstressed_length", row.unstressed_length},
            {"length", row.length}};
        for (const auto& [name, value] : values) {
            json.key(name);
            json.real(value);
        }
        json.key("slack");
        json.boolean(row.slack);
        // Without design data these four keys are missing, not null, just as elements.csv then
        // lacks the columns.
        if (design.given) {
            // Element e has its check at index e - 1, since the vector counts from 0.
            const post::Check& check = checks[static_cast<std::size_t>(e - 1)];
            const std::pair<const char*, double> designed[] = {
                {"resistance", check.resistance},
                {"utilisation", check.utilisation},
                {"member_length", check.member_length}};
            for (const auto& [name, value] : designed) {
                json.key(name);
                json.real(value);
            }
            json.key("pushing");
            json.boolean(check.pushing);
        }
        json.end_object();
    }
    json.end_array();
}

// What the run was computed from and what it wrote, as status.txt records it and as it was found
// to be of the files beside it: a fingerprint not taken (no such file) is null.
void record(Json& json, const results::Report& report) {
    // Only a short name for the record inside the report, which must outlive it; nothing is
    // copied.
    const results::Record& of = report.run.record;
    json.key("record");
    json.begin_object();
    json.key("program");
    json.text(of.program);
    // The list holds pointers, so the fingerprints themselves are not copied. Two keys differ from
    // their members: "output" is the report's fingerprint and "autocad" the script's.
    for (const auto& [name, fingerprint] : {std::pair{"input", &of.input},
                                            {"cases", &of.cases},
                                            {"output", &of.report},
                                            {"autocad", &of.script},
                                            {"pressures", &of.pressures},
                                            {"job", &of.job}}) {
        json.key(name);
        if (fingerprint->taken)
            json.text(model::text(*fingerprint));
        else
            json.null();
    }
    json.key("combination");
    // Numbers above 0 name a combination; anything else means the run was of none, and is written
    // as null.
    if (of.combination > 0)
        json.integer(of.combination);
    else
        json.null();
    // Handled apart from the list above because the key is left out, not null, when there is no
    // such fingerprint. Moving it into the list would add a null member to the record of each run
    // without modes.
    if (of.modes.taken) {
        json.key("modes");
        json.text(model::text(of.modes));
    }
    json.end_object();
}

}  // namespace

void write_results_json(results::TextFile& file, const Model& model, const results::Report& report,
                        const post::Summary& summary, const model::Design& design,
                        const results::ModesRead* modes) {
    // Writes into the caller's file as the calls are made, so the sections stand in the file in
    // the order below and nothing can be put in earlier afterwards.
    Json json(file);
    json.begin_object();
    head(json, "cablenet results", model);
    parameters(json, model);
    status(json, report, summary);
    record(json, report);
    json.key("iterations");
    json.integer(report.minor_iterations);
    json.key("energy");
    json.real(report.energy);
    json.key("allowable_residue");
    json.real(report.allowable_residue);
    summary_part(json, model, summary);
    nodes(json, model, report);
    elements(json, model, report, design);
    // Must come before the outer object is closed, as the modes are written into it. A null
    // pointer leaves the part out with no null in its place.
    if (modes != nullptr) write_modes_json(json, *modes);
    json.end_object();
    // Comes after the outermost object has been closed. The file itself stays open for the caller
    // to close with the others.
    json.finish();
}

}  // namespace exporting
