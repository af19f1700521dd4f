#include "check/file_shape.hpp"

#include <algorithm>
#include <string>

#include "check/wording.hpp"
#include "model/references.hpp"

namespace check {

using model::Element;
using model::Material;
using reader::Repeat;
using reader::SectionLines;

namespace {

const char* const kSectionNames[] = {"nodes",          "materials", "elements",
                                     "element states", "supports",  "loads"};

// A data line of each counted section, in the order of the sections.
const Shape kShapes[] = {
    {"a", "node", "number, X, Y, Z", "irrr"},
    {"a", "material", "number, modulus, area, weight", "irrr"},
    {"an", "element", "number, end nodes, material", "iiii"},
    {"a", "state", "element, state, cut", "iir"},
    {"a", "support", "node, direction, displacement", "iir"},
    {"a", "load", "node, direction, force", "iir"},
};

// A field as the reader takes an integer: a sign, then digits.
bool integer_field(const std::string& field) {
    std::size_t i = field[0] == '+' || field[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
    return i > digits && i == field.size();
}

// A field as the reader takes a real: a sign, digits, a point with digits, an exponent.
bool real_field(const std::string& field) {
    std::size_t i = field[0] == '+' || field[0] == '-' ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < field.size() && field[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == field.size();
}

// Whether a line begins with exactly the numbers of a data line (text may follow, as on a
// data line; a further number makes it something else, but for a title, which holds anything).
bool shaped(const std::string& text, const char* kinds, bool titled) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t wanted = std::char_traits<char>::length(kinds);
    while (i < text.size() && fields.size() <= wanted) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t from = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > from) fields.push_back(text.substr(from, i - from));
    }
    if (fields.size() < wanted) return false;
    for (std::size_t f = 0; f < wanted; ++f)
        if (!(kinds[f] == 'i' ? integer_field(fields[f]) : real_field(fields[f]))) return false;
    return titled || fields.size() == wanted || !real_field(fields[wanted]);
}

// The counted sections, in the order of kShapes.
std::vector<const SectionLines*> counted(const Sources& sources) {
    return {&sources.nodes,  &sources.materials, &sources.elements,
            &sources.states, &sources.supports,  &sources.loads};
}

// The directions input.txt leaves free.
Fixed<bool, 3> free_as_read(const Model& model, int node) {
    Fixed<bool, 3> free{};
    for (int k = 1; k <= 3; ++k) free(k) = !model.supported(node, k);
    return free;
}

}  // namespace

// A negative count reads as an empty section.
void counts(std::vector<Finding>& out, const Sources& sources) {
    const std::vector<const SectionLines*> sections = counted(sources);
    for (std::size_t i = 0; i < sections.size(); ++i) negative(out, *sections[i], kShapes[i]);
}

void negative(std::vector<Finding>& out, const SectionLines& section, const Shape& shape) {
    if (section.marker == 0 || section.size >= 0) return;
    warn(out, section.count,
         std::string("the ") + shape.entry + " count " + std::to_string(section.size) +
             " is negative, which the reader takes as 0: it reads no " + shape.entry + " line");
}

// The reader stops a section after the lines its count announces, and passes over whatever
// follows up to the next marker: a line there shaped like the section's data was meant to be
// read. Not after a marker taken for a header, where the lines that follow are the next
// section's (told as a lost marker).
void leftovers(std::vector<Finding>& out, const Sources& sources) {
    const std::vector<const SectionLines*> sections = counted(sources);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SectionLines& section = *sections[i];
        if (section.header_is_marker) continue;
        leftovers(out, section, kShapes[i]);
    }
}

void leftovers(std::vector<Finding>& out, const SectionLines& section, const Shape& shape) {
    for (const reader::Line& line : section.skipped) {
        if (!shaped(line.text, shape.kinds, shape.titled)) continue;
        warn(out, line.number,
             std::string("this line looks like ") + shape.article + " " + shape.entry + " line (" +
                 shape.fields + "), but the " + shape.entry + " count " +
                 std::to_string(section.size) + " on line " + number(section.count) +
                 " ends the section before it: the line is not read");
    }
}

void undefined(std::vector<Finding>& out, const NLP::Array<long long>& lines,
               const SectionLines& section, const char* section_name, const char* word,
               const char* values) {
    std::vector<int> missing;
    for (int i = 1; i <= lines.length(); ++i)
        if (lines(i) == 0) missing.push_back(i);
    if (missing.empty()) return;
    warn(out, section.count,
         "no line of the " + std::string(section_name) + " section names " + named(word, missing) +
             ": " + (missing.size() > 1 ? "their " : "its ") + values + " are undefined");
}

void repeats(std::vector<Finding>& out, const SectionLines& section, const std::string& what,
             const char* after) {
    for (const Repeat& repeat : section.repeats) {
        std::string text = what + " " + std::to_string(repeat.number);
        if (repeat.direction != 0) text += std::string(" along ") + kAxes[repeat.direction - 1];
        warn(out, repeat.later,
             text + " again: this line replaces line " + number(repeat.earlier) + after);
    }
}

// The materials defined, and the elements that name one of them, counted by type.
void types(Check& result, const Model& model, const Sources& sources) {
    for (int m = 1; m <= model.materials.length(); ++m) {
        if (sources.material_lines(m) == 0) continue;
        (model.materials(m).bar ? result.bar_materials : result.cable_materials) += 1;
    }
    for (int e = 1; e <= model.element_count; ++e) {
        if (sources.element_lines(e) == 0) continue;
        const int m = model.elements(e).material;
        if (m < 1 || m > model.materials.length() || sources.material_lines(m) == 0) continue;
        (model.materials(m).bar ? result.bar_elements : result.cable_elements) += 1;
    }
}

// The elements whose end nodes and material exist; the others are reported, undefined
// elements excepted (reported with their section).
std::vector<bool> references(std::vector<Finding>& out, const Model& model,
                             const Sources& sources) {
    std::vector<bool> valid(static_cast<std::size_t>(std::max(model.element_count, 0)) + 1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (sources.element_lines(e) == 0) continue;
        const std::vector<std::string> unknown = model::unknown_references(model, e);
        for (const std::string& text : unknown)
            warn(out, sources.element_lines(e),
                 text + ": cablenet stops on it before the minimisation");
        valid[static_cast<std::size_t>(e)] = unknown.empty();
    }
    return valid;
}

void materials(std::vector<Finding>& out, const Model& model, const Sources& sources,
               const std::vector<bool>& valid) {
    std::vector<std::vector<int>> users(static_cast<std::size_t>(model.materials.length()) + 1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (!valid[static_cast<std::size_t>(e)]) continue;
        users[static_cast<std::size_t>(model.elements(e).material)].push_back(e);
    }
    for (int m = 1; m <= model.materials.length(); ++m) {
        const long long line = sources.material_lines(m);
        if (line == 0) continue;
        const std::vector<int>& list = users[static_cast<std::size_t>(m)];
        const Material& material = model.materials(m);
        if (list.empty()) {
            note(out, line, "material " + std::to_string(m) + " is used by no element");
        } else if (!(material.modulus * material.area > 0.0)) {
            warn(out, line,
                 "material " + std::to_string(m) + " has no stiffness (modulus " +
                     number(material.modulus) + ", area " + number(material.area) + "), and " +
                     named("element", list) + (list.size() > 1 ? " use" : " uses") + " it");
        }
    }
}

// The elements that end at each node, among the valid ones.
std::vector<std::vector<int>> joints(const Model& model, const std::vector<bool>& valid) {
    std::vector<std::vector<int>> touching(static_cast<std::size_t>(std::max(model.node_count, 0)) +
                                           1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (!valid[static_cast<std::size_t>(e)]) continue;
        const Element& element = model.elements(e);
        touching[static_cast<std::size_t>(element.end_nodes(1))].push_back(e);
        if (element.end_nodes(2) != element.end_nodes(1))
            touching[static_cast<std::size_t>(element.end_nodes(2))].push_back(e);
    }
    return touching;
}

void unjoined(std::vector<Finding>& out, const Model& model, const Sources& sources,
              const std::vector<std::vector<int>>& touching) {
    for (int i = 1; i <= model.node_count; ++i) {
        if (sources.node_lines(i) == 0 || !touching[static_cast<std::size_t>(i)].empty()) continue;
        const Fixed<bool, 3> free = free_as_read(model, i);
        const std::string text = "node " + std::to_string(i) + " is joined to no element";
        if (any(free)) {
            warn(out, sources.node_lines(i),
                 text + ", and its " + axes(free) + " " +
                     (free(1) + free(2) + free(3) > 1 ? "are" : "is") + " free");
        } else {
            note(out, sources.node_lines(i), text);
        }
    }
}

std::vector<Finding> markers(const Sources& sources) {
    const SectionLines* const sections[] = {&sources.nodes,  &sources.materials, &sources.elements,
                                            &sources.states, &sources.supports,  &sources.loads};
    std::vector<Finding> out;
    for (int i = 0; i < 6; ++i) {
        if (!sections[i]->header_is_marker) continue;
        std::string text = "this marker line is skipped as the header of the " +
                           std::string(kSectionNames[i]) + " section";
        if (i + 1 < 6 && sections[i + 1]->marker != 0)
            text += ", so the " + std::string(kSectionNames[i + 1]) +
                    " section begins at the next marker, line " + number(sections[i + 1]->marker);
        warn(out, sections[i]->header, text);
    }
    return out;
}

}  // namespace check
