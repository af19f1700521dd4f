// envelope.json: the combinations and the envelope of the elements, nodes and supports.
#include <string>

#include "export/export_json.hpp"
#include "export/json.hpp"

namespace exporting {

namespace {

using model::Model;

// name: value, name_combination: combination.
void governing(Json& json, const std::string& name, const results::Governing& value) {
    json.key(name.c_str());
    json.real(value.value);
    // The joined string is a temporary that lives until the end of this statement, so its
    // characters are valid during the call only.
    json.key((name + "_combination").c_str());
    json.integer(value.combination);
}

// There is no default case, so a compiler can warn when an enumerator is added; a value that
// matches none of them also ends as "unknown".
const char* json_word(results::EndedAs ended) {
    switch (ended) {
        case results::EndedAs::optimal:
            return "optimal";
        case results::EndedAs::not_optimal:
            return "not_optimal";
        case results::EndedAs::unknown:
            break;
    }
    return "unknown";
}

}  // namespace

void write_envelope_json(results::TextFile& file, const Model& model,
                         const results::Envelope& envelope) {
    // The document is streamed: members appear in the order of the calls below, and each begin
    // needs its end at the same depth.
    Json json(file);
    json.begin_object();
    head(json, "cablenet envelope", model);
    json.key("tension_only");
    json.boolean(envelope.tension_only);

    json.key("combinations");
    json.begin_array();
    for (const results::Combined& c : envelope.combinations) {
        json.begin_object();
        json.key("combination");
        json.integer(c.number);
        json.key("title");
        json.text(c.title);
        json.key("status");
        json.text(json_word(c.ended));
        json.key("iterations");
        json.integer(c.minor_iterations);
        json.key("tension_only");
        // Of a combination whose ending is unknown, null keeps "not known" apart from a plain
        // false. The member "unknown" goes the other way: it holds its text just where this one is
        // null.
        if (c.ended == results::EndedAs::unknown)
            json.null();
        else
            json.boolean(c.tension_only);
        json.key("unknown");
        if (c.ended == results::EndedAs::unknown)
            json.text(c.unknown);
        else
            json.null();
        json.end_object();
    }
    json.end_array();

    json.key("elements");
    json.begin_array();
    // Elements count from 1 in the model and in the envelope alike, so one number serves both.
    for (int e = 1; e <= model.element_count; ++e) {
        const results::ElementEnvelope& values = envelope.elements(e);
        json.begin_object();
        element_members(json, model, e);
        json.key("largest_axial_load");
        json.real(values.largest.value);
        json.key("largest_combination");
        json.integer(values.largest.combination);
        json.key("smallest_axial_load");
        json.real(values.smallest.value);
        json.key("smallest_combination");
        json.integer(values.smallest.combination);
        json.key("slack_count");
        json.integer(values.slack_count);
        json.key("first_slack");
        // Combination numbers are positive here; zero stands for never slack and becomes null, so
        // that a script cannot take it for a combination.
        if (values.first_slack > 0)
            json.integer(values.first_slack);
        else
            json.null();
        // Without design data the two keys are left out altogether. With it they are there for
        // each element, and null tells that this one has no governing combination.
        if (envelope.designed) {
            json.key("largest_utilisation");
            json.real(values.utilisation.value);
            json.key("utilisation_combination");
            if (values.utilisation.combination > 0)
                json.integer(values.utilisation.combination);
            else
                json.null();
        }
        json.end_object();
    }
    json.end_array();

    json.key("nodes");
    json.begin_array();
    for (int i = 1; i <= model.node_count; ++i) {
        const results::NodeEnvelope& values = envelope.nodes(i);
        json.begin_object();
        json.key("node");
        json.integer(i);
        // Each of these calls writes two members, such as largest_displacement and
        // largest_displacement_combination.
        governing(json, "largest_displacement", values.displacement);
        governing(json, "largest_dz", values.largest_z);
        governing(json, "smallest_dz", values.smallest_z);
        json.end_object();
    }
    json.end_array();

    json.key("supports");
    json.begin_array();
    for (const results::SupportEnvelope& support : envelope.supports) {
        json.begin_object();
        json.key("node");
        json.integer(support.node);
        json.key("direction");
        // Directions count from 1: 1 is x, 2 is y, and any other value is written as z.
        json.text(support.direction == 1 ? "x" : support.direction == 2 ? "y" : "z");
        governing(json, "largest_reaction", support.largest);
        governing(json, "smallest_reaction", support.smallest);
        // The node's reactions in the combination of each extreme, acting together with it.
        for (const bool large : {true, false}) {
            // Four members follow for each extreme, eight for a support: three components and
            // their resultant, all of the one combination that gave the extreme, so they may be
            // used together as a load case.
            const results::Reactions& force = large ? support.with_largest : support.with_smallest;
            const std::string with = large ? "with_largest_" : "with_smallest_";
            for (int k = 1; k <= 3; ++k) {
                // k counts from 1 and the letters from 0: k = 2 picks 'y', which makes
                // "with_largest_y".
                json.key((with + "xyz"[k - 1]).c_str());
                json.real(force(k));
            }
            json.key((with + "resultant").c_str());
            // Worked out here from the same three components.
            json.real(results::resultant(force));
        }
        json.end_object();
    }
    json.end_array();
    json.end_object();
    json.finish();
}

}  // namespace exporting
