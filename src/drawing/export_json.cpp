// The JSON documents, written through rapidjson's Writer into the buffered result file: the
// Writer keeps the nesting and the commas right and escapes text; the numbers are given to it
// already written (results::shortest), as its own form of a double is not always the shortest.
#include "drawing/export_json.hpp"

#include <rapidjson/writer.h>

#include <cmath>

#include "drawing/run_status.hpp"
#include "drawing/tables.hpp"
#include "results/number.hpp"

namespace drawing {

namespace {

using model::Model;

// The file as rapidjson's output stream.
struct FileStream {
    using Ch = char;
    // Held by reference, so the file must outlive the Json built on it. The Writer hands its
    // output over one character at a time.
    results::TextFile& file;
    void Put(char c) { file.character(c); }
    // The Writer flushes when the root value closes. Nothing is done here, so emptying the buffer
    // stays with the TextFile.
    void Flush() {}
};

// Stands between the figures and the Writer: real() turns what is not finite into null, text()
// makes words valid UTF-8 first. Inside an object a key must come before each value, and finish()
// comes last. The functions below take one Json by reference, so they all add to the same
// document.
class Json {
  public:
    // The Writer keeps the address of stream_, not a copy, which ties it to this very object.
    explicit Json(results::TextFile& file) : stream_{file}, writer_(stream_) {}

    void key(const char* name) { writer_.Key(name); }
    void real(double x) {
        // JSON has no form for NaN or infinity, so both become null. A reader must expect null at
        // any key filled through here.
        if (!std::isfinite(x)) {
            writer_.Null();
            return;
        }
        char figure[results::shortest_room];
        // The length is worked from the end that shortest returns. RawValue copies those
        // characters without quotes or escapes, yet still lets the Writer set the comma or colon
        // before them.
        const char* end = results::shortest(x, figure);
        writer_.RawValue(figure, static_cast<std::size_t>(end - figure), rapidjson::kNumberType);
    }
    void integer(int value) { writer_.Int(value); }
    void boolean(bool value) { writer_.Bool(value); }
    void null() { writer_.Null(); }
    void text(std::string_view words) {
        // The Writer is not asked to check encodings, so bytes that are not UTF-8 are replaced
        // before it sees them. The size goes along explicitly, so a zero byte inside the words is
        // escaped and does not cut them short.
        const std::string valid = utf8_text(words);
        writer_.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
    }
    void begin_object() { writer_.StartObject(); }
    void end_object() { writer_.EndObject(); }
    void begin_array() { writer_.StartArray(); }
    void end_array() { writer_.EndArray(); }

    // The document is complete: a line feed ends the file.
    void finish() {
        // True once a root value has been written and every object and array is closed. The throw
        // points to a missing end_object or end_array in the calling code; what was already put
        // into the file is not taken back.
        if (!writer_.IsComplete()) throw std::logic_error("a JSON document left unfinished");
        stream_.file.character('\n');
    }

    // name: [x, y, z].
    void triple(const char* name, double x, double y, double z) {
        // Each figure passes through real(), so one that is not finite leaves a null in its place,
        // as in [1, null, 3], and the array keeps three entries.
        key(name);
        begin_array();
        real(x);
        real(y);
        real(z);
        end_array();
    }

  private:
    // Declared before writer_ because members are constructed in this order and the Writer is
    // given the address of stream_.
    FileStream stream_;
    rapidjson::Writer<FileStream> writer_;
};

// The length of the UTF-8 character at text[i], 0 where none begins there: no overlong form, no
// UTF-16 surrogate, nothing beyond U+10FFFF.
std::size_t character_length(std::string_view text, std::size_t i) {
    // Unsigned, as a plain char may be signed: the byte 0xE9 would then be negative and pass the
    // test below for a one-byte character.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    // The top bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110 for
    // four. So 0xC3 shifted right by 5 is 6 and gives 2. A continuation byte such as 0xA9 matches
    // none and gives 0.
    const std::size_t length = c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // Each further byte must carry the top bits 10, otherwise the character is broken off.
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    // Within bounds: a length of at least 2 that fits in the text was established above.
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);
    // First bytes 0xC0 and 0xC1, and 0xE0 or 0xF0 with a low second byte, would be overlong forms.
    // 0xED followed by 0xA0 or more is a surrogate, and 0xF4 followed by 0x90 or more lies beyond
    // U+10FFFF.
    const bool valid = c >= 0xc2 && c <= 0xf4 && !(c == 0xe0 && next < 0xa0) &&
                       !(c == 0xed && next >= 0xa0) && !(c == 0xf0 && next < 0x90) &&
                       !(c == 0xf4 && next >= 0x90);
    return valid ? length : 0;
}

const char* ended_word(Status status) {
    switch (status) {
        case Status::equilibrium:
            return "equilibrium";
        case Status::iteration_limit:
            return "iteration_limit";
        case Status::stopped:
            return "stopped";
        case Status::none:
            return "none";
        // Leaves the switch for the return below, which also answers for a value that matches no
        // case.
        case Status::unknown:
            break;
    }
    return "unknown";
}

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

void status(Json& json, const Report& report, const Summary& summary) {
    const RunStatus& run = report.run;
    json.key("status");
    json.begin_object();
    json.key("ended");
    json.text(ended_word(summary.status));
    json.key("optimal");
    // While the run's status is not known, optimal, method and options are null, which keeps "not
    // known" apart from false. The word under "ended" comes from the summary and is written in
    // either case.
    if (run.known)
        json.boolean(run.optimal);
    else
        json.null();
    json.key("text");
    json.text(status_text(summary));
    json.key("notes");
    json.begin_array();
    for (const std::string& note : summary.status_notes) json.text(note);
    json.end_array();
    json.key("method");
    if (run.known)
        json.text(run.method);
    else
        json.null();
    json.key("options");
    if (run.known)
        json.text(run.options);
    else
        json.null();
    json.key("tension_only");
    json.boolean(ran_tension_only(run));
    json.end_object();
}

// name: {"element" or "node": which, "value": value}, or null where there is none.
void extreme(Json& json, const char* name, const char* what, int which, double value) {
    json.key(name);
    // Elements and nodes count from 1, so 0 means that nothing supplied the value.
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

void summary_part(Json& json, const Model& model, const Summary& s) {
    json.key("summary");
    json.begin_object();
    json.triple("load", s.load(1), s.load(2), s.load(3));
    json.key("self_weight");
    json.real(s.self_weight);
    // Without reactions both keys stay in the document with null, so a reader finds the same keys
    // in every summary.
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
    extreme(json, "largest_axial_load", "element", s.largest_element, s.largest);
    extreme(json, "smallest_axial_load", "element", s.smallest_element, s.smallest);
    extreme(json, "largest_displacement", "node", s.displaced_node, s.displacement);
    json.key("counts");
    json.begin_object();
    // A list of pairs keeps the keys in this fixed order. Loads that are not a number have a count
    // of their own beside tension, compression and slack.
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

void nodes(Json& json, const Model& model, const Report& report) {
    const char* fixed[3] = {"fixed_x", "fixed_y", "fixed_z"};
    const char* reaction[3] = {"reaction_x", "reaction_y", "reaction_z"};
    json.key("nodes");
    json.begin_array();
    for (int i = 1; i <= model.node_count; ++i) {
        json.begin_object();
        json.key("node");
        json.integer(i);
        // Three triples for a node: the position as given, the displacement, and the position in
        // equilibrium. The first comes from the model, the others from the report.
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
            json.boolean(supported(model, i, k));
        }
        for (int k = 1; k <= 3; ++k) {
            json.key(reaction[k - 1]);
            // A free direction gets null and not 0, so a support whose reaction happens to be zero
            // can still be told from no support.
            if (supported(model, i, k))
                json.real(report.reaction(i, k));
            else
                json.null();
        }
        json.end_object();
    }
    json.end_array();
}

// The members every element object begins with.
void element_members(Json& json, const Model& model, int e) {
    const model::Element& element = model.elements(e);
    json.key("element");
    json.integer(e);
    json.key("node_1");
    json.integer(element.end_nodes(1));
    json.key("node_2");
    json.integer(element.end_nodes(2));
    json.key("material");
    json.integer(element.material);
    json.key("type");
    // The type is a property of the material, not of the element, so the material number must be
    // one of the model's.
    json.text(model.materials(element.material).bar ? "bar" : "cable");
}

void elements(Json& json, const Model& model, const Report& report) {
    // Asked once for the whole run and handed to every row.
    const bool tension_only = ran_tension_only(report.run);
    json.key("elements");
    json.begin_array();
    for (int e = 1; e <= model.element_count; ++e) {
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
        json.end_object();
    }
    json.end_array();
}

void head(Json& json, const char* format, const Model& model) {
    json.key("format");
    json.text(format);
    json.key("version");
    json.integer(1);
    json.key("title");
    json.text(model.title);
}

// name: value, name_combination: combination.
void governing(Json& json, const std::string& name, const Governing& value) {
    // For the name largest_dz the keys are largest_dz and largest_dz_combination. A value that is
    // not finite becomes null while its combination is still written.
    json.key(name.c_str());
    json.real(value.value);
    json.key((name + "_combination").c_str());
    json.integer(value.combination);
}

const char* ended_word(Ended ended) {
    switch (ended) {
        case Ended::optimal:
            return "optimal";
        case Ended::not_optimal:
            return "not_optimal";
        case Ended::unknown:
            break;
    }
    return "unknown";
}

}  // namespace

std::string utf8_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Well-formed characters are copied whole. A byte that begins none becomes the replacement
    // character and the scan moves on by that one byte, so it picks up again at the next good
    // character: in A, 0xE9, B the letters stay and the middle byte is replaced.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = character_length(text, i);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void write_results_json(results::TextFile& file, const Model& model, const Report& report,
                        const Summary& summary) {
    Json json(file);
    json.begin_object();
    head(json, "cablenet results", model);
    parameters(json, model);
    status(json, report, summary);
    json.key("iterations");
    json.integer(report.minor_iterations);
    json.key("energy");
    json.real(report.energy);
    json.key("allowable_residue");
    json.real(report.allowable_residue);
    summary_part(json, model, summary);
    nodes(json, model, report);
    elements(json, model, report);
    // The root must be closed before finish(), which throws otherwise. The file itself is left
    // open for the caller to close.
    json.end_object();
    json.finish();
}

void write_envelope_json(results::TextFile& file, const Model& model, const Envelope& envelope) {
    Json json(file);
    json.begin_object();
    head(json, "cablenet envelope", model);
    json.key("tension_only");
    json.boolean(envelope.tension_only);

    json.key("combinations");
    json.begin_array();
    for (const Combined& c : envelope.combinations) {
        json.begin_object();
        json.key("combination");
        json.integer(c.number);
        json.key("title");
        json.text(c.title);
        json.key("status");
        json.text(ended_word(c.ended));
        json.key("iterations");
        json.integer(c.minor_iterations);
        json.key("tension_only");
        // A combination of unknown status has null for tension_only and its reason under
        // "unknown". For the others it is the reverse: a boolean here and null there.
        if (c.ended == Ended::unknown)
            json.null();
        else
            json.boolean(c.tension_only);
        json.key("unknown");
        if (c.ended == Ended::unknown)
            json.text(c.unknown);
        else
            json.null();
        json.end_object();
    }
    json.end_array();

    json.key("elements");
    json.begin_array();
    for (int e = 1; e <= model.element_count; ++e) {
        // Elements and nodes are walked by the model's counts, so the envelope must have been
        // gathered for this same model.
        const ElementEnvelope& values = envelope.elements(e);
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
        // Combinations count from 1 here; 0 says the element was slack in none and is written as
        // null.
        if (values.first_slack > 0)
            json.integer(values.first_slack);
        else
            json.null();
        json.end_object();
    }
    json.end_array();

    json.key("nodes");
    json.begin_array();
    for (int i = 1; i <= model.node_count; ++i) {
        const NodeEnvelope& values = envelope.nodes(i);
        json.begin_object();
        json.key("node");
        json.integer(i);
        governing(json, "largest_displacement", values.displacement);
        governing(json, "largest_dz", values.largest_z);
        governing(json, "smallest_dz", values.smallest_z);
        json.end_object();
    }
    json.end_array();

    json.key("supports");
    json.begin_array();
    for (const SupportEnvelope& support : envelope.supports) {
        json.begin_object();
        json.key("node");
        json.integer(support.node);
        json.key("direction");
        json.text(support.direction == 1 ? "x" : support.direction == 2 ? "y" : "z");
        governing(json, "largest_reaction", support.largest);
        governing(json, "smallest_reaction", support.smallest);
        json.end_object();
    }
    json.end_array();
    json.end_object();
    json.finish();
}

}  // namespace drawing
