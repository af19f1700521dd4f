// The model checker. First what the file alone tells (lost markers, negative counts, lines
// after a section's data that look like its data, entries no line names, repeated lines,
// elements naming nodes or materials that do not exist, materials without stiffness, nodes
// joined to nothing, nothing free); then, when the elements can be built, what the starting
// geometry tells (coincident ends, cuts too long or too large for a cable, compression in a
// cable and the slack it means to a tension-only run, bars that never push, parts that the
// supports do not hold, motions without stiffness and whether the pretension will stiffen them,
// a starting force of exactly zero, an allowable residue too large for the loads).
#include "check/check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "check/eigen.hpp"
#include "check/mechanism.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "mechanics/objective.hpp"
#include "mechanics/start.hpp"
#include "model/references.hpp"
#include "model/vertex.hpp"

namespace check {

using model::Element;
using model::Material;
using model::vertex;
using reader::Repeat;
using reader::SectionLines;
using reader::Sources;

namespace {

const char* const kAxes[] = {"X", "Y", "Z"};

void warn(std::vector<Finding>& out, long long line, std::string text) {
    out.push_back(Finding{line, Severity::warning, std::move(text)});
}

void note(std::vector<Finding>& out, long long line, std::string text) {
    out.push_back(Finding{line, Severity::note, std::move(text)});
}

// Six significant digits, as much as a finding needs.
std::string number(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string number(long long value) { return std::to_string(value); }

// "X", "X and Z", "X, Y and Z": the directions marked.
std::string axes(const Fixed<bool, 3>& marked) {
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k)
        if (marked(k)) names.push_back(kAxes[k - 1]);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// "3", "3 and 4", "3, 5 to 9 and 12": increasing numbers, runs of three or more as ranges; the
// first items only (shown), then how many more.
std::string numbers(const std::vector<int>& list, std::size_t shown_at_most = 8) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < list.size();) {
        std::size_t j = i;
        while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
        if (j >= i + 2) {
            runs.push_back(std::to_string(list[i]) + " to " + std::to_string(list[j]));
            i = j + 1;
        } else {
            runs.push_back(std::to_string(list[i]));
            i = i + 1;
        }
    }
    const std::size_t shown = std::min<std::size_t>(runs.size(), shown_at_most);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
        text += runs[i];
    }
    if (shown < runs.size()) text += " and " + std::to_string(runs.size() - shown) + " more";
    return text;
}

// "node 3" or "nodes 3 to 5": the word in the plural when there is more than one.
std::string named(const char* word, const std::vector<int>& list, std::size_t shown = 8) {
    return std::string(word) + (list.size() > 1 ? "s " : " ") + numbers(list, shown);
}

// Nodes that move together are named by a handful at most.
constexpr std::size_t kHandful = 5;

// The direction as "X" when it lies along an axis, else as its components. A unit vector
// with a component of 1 - 1e-9 has the others below 5e-5: it is that axis.
std::string direction(Fixed<double, 3> v) {
    int largest = 1;
    for (int k = 2; k <= 3; ++k)
        if (std::fabs(v(k)) > std::fabs(v(largest))) largest = k;
    if (std::fabs(v(largest)) >= 1.0 - 1e-9) return kAxes[largest - 1];
    const double sign = v(largest) < 0.0 ? -1.0 : 1.0;
    std::string text = "the direction (";
    for (int k = 1; k <= 3; ++k) {
        double c = sign * v(k);
        if (std::fabs(c) < 1e-9) c = 0.0;
        char digits[32];
        const auto result =
            std::to_chars(digits, digits + sizeof digits, c, std::chars_format::general, 4);
        text += (k > 1 ? ", " : "") + std::string(digits, result.ptr);
    }
    return text + ")";
}

// The axis a unit vector lies along, 0 when none.
int axis(const Fixed<double, 3>& v) {
    for (int k = 1; k <= 3; ++k)
        if (std::fabs(v(k)) >= 1.0 - 1e-9) return k;
    return 0;
}

// The directions an orthonormal basis spans: "along X and Z", "along the direction (...)",
// "perpendicular to the direction (...)" (a plane); for turns, the axes: "about Z", "about any
// axis".
std::string span(const std::vector<Fixed<double, 3>>& basis, bool turns) {
    const std::string preposition = turns ? "about " : "along ";
    if (basis.size() >= 3) return turns ? "about any axis" : "along X, Y and Z";
    if (basis.size() == 1) return preposition + direction(basis[0]);
    // A plane: named by its normal.
    const Fixed<double, 3>& a = basis[0];
    const Fixed<double, 3>& b = basis[1];
    Fixed<double, 3> normal{a(2) * b(3) - a(3) * b(2), a(3) * b(1) - a(1) * b(3),
                            a(1) * b(2) - a(2) * b(1)};
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + normal(k) * normal(k);
    const double length = std::sqrt(squares);
    for (int k = 1; k <= 3; ++k) normal(k) = normal(k) / length;
    if (const int k = axis(normal); k != 0) {
        Fixed<bool, 3> others{true, true, true};
        others(k) = false;
        return preposition + axes(others);
    }
    return std::string(turns ? "about any axis perpendicular to " : "perpendicular to ") +
           direction(normal);
}

const char* const kSectionNames[] = {"nodes",          "materials", "elements",
                                     "element states", "supports",  "loads"};

// A data line of each counted section, in the order of the sections: its entry, its fields in
// words, and how the reader takes each field, 'i' an integer, 'r' a real.
struct Shape {
    const char* article;
    const char* entry;
    const char* fields;
    const char* kinds;
};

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
// data line; a further number makes it something else).
bool shaped(const std::string& text, const char* kinds) {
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
    return fields.size() == wanted || !real_field(fields[wanted]);
}

// The counted sections, in the order of kShapes.
std::vector<const SectionLines*> counted(const Sources& sources) {
    return {&sources.nodes,  &sources.materials, &sources.elements,
            &sources.states, &sources.supports,  &sources.loads};
}

// A negative count reads as an empty section.
void counts(std::vector<Finding>& out, const Sources& sources) {
    const std::vector<const SectionLines*> sections = counted(sources);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SectionLines& section = *sections[i];
        if (section.marker == 0 || section.size >= 0) continue;
        warn(out, section.count,
             std::string("the ") + kShapes[i].entry + " count " + std::to_string(section.size) +
                 " is negative, which the reader takes as 0: it reads no " + kShapes[i].entry +
                 " line");
    }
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
        const Shape& shape = kShapes[i];
        for (const reader::Line& line : section.skipped) {
            if (!shaped(line.text, shape.kinds)) continue;
            warn(out, line.number,
                 std::string("this line looks like ") + shape.article + " " + shape.entry +
                     " line (" + shape.fields + "), but the " + shape.entry + " count " +
                     std::to_string(section.size) + " on line " + number(section.count) +
                     " ends the section before it: the line is not read");
        }
    }
}

// Where the entry is defined, else the count line of its section.
long long at(const NLP::Array<long long>& lines, int number, const SectionLines& section) {
    const long long line = lines(number);
    return line != 0 ? line : section.count;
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

// Free directions as read: dof 0.
Fixed<bool, 3> free_as_read(const Model& model, int node) {
    Fixed<bool, 3> free{};
    for (int k = 1; k <= 3; ++k) free(k) = model.dof(node, k) == 0;
    return free;
}

bool any(const Fixed<bool, 3>& marked) { return marked(1) || marked(2) || marked(3); }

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

// "material 2 on line 12": where a finding about an element sends the reader to change its type.
std::string material_at(const Sources& sources, int m) {
    const std::string name = "material " + std::to_string(m);
    const long long line = sources.material_lines(m);
    return line != 0 ? name + " on line " + number(line) : name;
}

// The elements after start, each with its starting axial load.
struct Starting {
    std::vector<bool> sound;  // those with a sound starting state, by element
    std::vector<double> load;
};

// The elements after start: those with a sound starting state, the others reported. Unsound:
// coincident ends (no length, no direction), a rest length of zero or less, a load or rate
// that is not a number; counting them in a node's stiffness would only hide or invent it.
// Compression is a fault in a cable, which a tension-only run lets go slack, and none in a
// bar, which pushes.
Starting elements(std::vector<Finding>& out, const Model& model, const Sources& sources) {
    const std::size_t size = static_cast<std::size_t>(std::max(model.element_count, 0)) + 1;
    Starting result{std::vector<bool>(size), std::vector<double>(size, 0.0)};
    mechanics::EndForces end_forces;
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const Material& material = model.materials(element.material);
        const std::string name = "element " + std::to_string(e);
        const long long line = at(sources.element_lines, e, sources.elements);
        const long long state_line = sources.state_lines(e) != 0 ? sources.state_lines(e) : line;
        const double length = element.initial_length;
        if (!(length > 0.0)) {
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            warn(out, line,
                 a == b ? name + " joins node " + std::to_string(a) + " to itself"
                        : name + ": its end nodes " + std::to_string(a) + " and " +
                              std::to_string(b) + " coincide");
            continue;
        }
        if (element.state == 1 && !(length - element.cut > 0.0)) {
            warn(out, state_line,
                 name + " is cut by " + number(element.cut) + ", not less than its length " +
                     number(length) + ": its rest length is zero or negative");
            continue;
        }
        const mechanics::ElementResponse response =
            mechanics::cableobj(model, element, model.variables, end_forces);
        const double load = response.axial_load;
        if (element.state == 1) {
            // The cut's elastic strain, as the law gives it with the ends unmoved.
            const double strain = mechanics::cut_strain(length, element.cut);
            if (strain > 0.01) {
                warn(out, state_line,
                     name + " is cut by " + number(element.cut) + " of its length " +
                         number(length) + ": that is an elastic strain of " +
                         number(100.0 * strain) + " %, implausible for a " +
                         (material.bar ? "bar" : "cable") +
                         " (above 1 %), and a starting tension of " +
                         number((strain * material.modulus) * material.area));
            }
        }
        if (load < 0.0) {
            std::string why = "the prescribed displacements shorten it";
            if (element.state == 1 && element.cut < 0.0)
                why = "its cut " + number(element.cut) + " lengthens it";
            if (element.state == 2 && element.cut < 0.0)
                why = "its prescribed stress " + number(element.cut) + " is negative";
            const long long where = element.state == 0 ? line : state_line;
            const std::string compression =
                " starts in compression (axial load " + number(load) + "): " + why;
            if (material.bar) {
                note(out, where,
                     name + ", a bar of " + material_at(sources, element.material) + "," +
                         compression);
            } else {
                warn(out, where, name + compression);
            }
            // A cable that cannot push carries nothing there instead, until the net takes up
            // the difference between its rest length and its chord.
            if (element.state != 2 && !material.bar) {
                const double rest = mechanics::rest_length(element.state, length, element.cut);
                const double chord = length * (1.0 + response.strain);
                note(out, where,
                     name + ", a cable, starts slack under cablenet --tension-only: its chord is " +
                         number(rest - chord) +
                         " shorter than its rest length, and it carries nothing until the net "
                         "stretches it that much; a member meant to push must have its material "
                         "marked bar (" +
                         material_at(sources, element.material) + ")");
            }
        }
        result.load[static_cast<std::size_t>(e)] = load;
        result.sound[static_cast<std::size_t>(e)] =
            std::isfinite(load) && std::isfinite(mechanics::stiffness(model, element));
    }
    return result;
}

// A material marked bar whose elements all start in tension: a bar that never pushes there,
// more likely a cable marked by mistake, which a tension-only run would let go slack. Only
// over the elements of a sound starting state; a material with another is left alone.
void idle_bars(std::vector<Finding>& out, const Model& model, const Sources& sources,
               const Starting& starting) {
    std::vector<std::vector<int>> users(static_cast<std::size_t>(model.materials.length()) + 1);
    std::vector<bool> pulled(users.size(), true);
    for (int e = 1; e <= model.element_count; ++e) {
        const std::size_t m = static_cast<std::size_t>(model.elements(e).material);
        users[m].push_back(e);
        const std::size_t i = static_cast<std::size_t>(e);
        pulled[m] = pulled[m] && starting.sound[i] && starting.load[i] > 0.0;
    }
    for (int m = 1; m <= model.materials.length(); ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        const long long line = sources.material_lines(m);
        if (line == 0 || !model.materials(m).bar || users[i].empty() || !pulled[i]) continue;
        const std::vector<int>& list = users[i];
        warn(out, line,
             "material " + std::to_string(m) + " is marked bar, but " +
                 (list.size() > 1 ? "every one of " : "") + named("element", list) +
                 (list.size() > 1 ? ", which use it, starts" : ", which uses it, starts") +
                 " in tension: a bar that never pushes is probably a cable marked by mistake "
                 "(under cablenet --tension-only a bar pushes where a cable would go slack)");
    }
}

// A motion of the net without stiffness at the start, of one node or of several together: told
// once the loads after the pretension has spread say how the run will fare.
struct Slack {
    long long line;
    std::string text;             // what has no stiffness, up to how the run fares
    int node = 0;                 // the node, for one node alone; 0 for several
    std::vector<int> nodes;       // those that move
    std::vector<Motion> motions;  // orthonormal over the free directions
    double scale = 0.0;           // the stiffness it is measured against
    std::size_t part = 0;         // the part of the net it lies in
};

// The directions of a node without stiffness against a motion of it alone: an eigenvalue of the
// node's free block at most 1e-12 of the largest in size. The entries are sums of terms as large
// as the largest stiffness, and their rounding leaves eigenvalues of about 1e-16 of it where the
// exact value is zero; the smallest real stiffness, the tension over the length across a
// pretensioned cable, is its elastic strain (1e-6 to 1e-2) times the axial one. 1e-12 lies well
// between the two.
void single(std::vector<Slack>& out, const Model& model, const Sources& sources,
            const std::vector<std::vector<int>>& touching, const std::vector<bool>& sound) {
    for (int i = 1; i <= model.node_count; ++i) {
        const std::vector<int>& all = touching[static_cast<std::size_t>(i)];
        if (all.empty()) continue;  // joined to nothing: reported as such
        Fixed<bool, 3> free{};
        for (int k = 1; k <= 3; ++k) free(k) = model.dof(i, k) <= model.variable_count;
        if (!any(free)) continue;
        std::vector<int> held;
        for (const int e : all)
            if (sound[static_cast<std::size_t>(e)]) held.push_back(e);
        const Spectrum s = spectrum(tangent(model, i, held), free);
        double largest = 0.0;
        bool finite = true;
        for (int j = 1; j <= s.size; ++j) {
            finite = finite && std::isfinite(s.values(j));
            largest = std::max(largest, std::fabs(s.values(j)));
        }
        if (!finite) continue;
        Slack slack;
        std::vector<Fixed<double, 3>> slack_directions;
        for (int j = 1; j <= s.size; ++j) {
            if (std::fabs(s.values(j)) > 1e-12 * largest) continue;
            slack_directions.push_back(s.vectors(j));
            slack.motions.push_back(Motion{Shift{i, s.vectors(j)}});
        }
        if (slack.motions.empty()) continue;
        slack.line = at(sources.node_lines, i, sources.nodes);
        slack.text = "node " + std::to_string(i) + " has no stiffness " +
                     span(slack_directions, false) + " in the starting geometry";
        slack.node = i;
        slack.nodes = {i};
        slack.scale = largest;
        out.push_back(std::move(slack));
    }
}

// The nodes of a part that its mechanisms move (a hundredth of the largest motion and more:
// 1e-4 in the squares summed over the motions, which no choice of their basis changes), in
// groups joined through the part's chords: each group a mechanism of its own, with the motions
// restricted to it.
std::vector<Slack> groups(const Sources& sources, const std::vector<int>& nodes,
                          const std::vector<Chord>& chords, const Modes& found) {
    std::vector<double> weight(nodes.size(), 0.0);
    for (const Motion& motion : found.motions)
        for (std::size_t p = 0; p < motion.size(); ++p)
            for (int k = 1; k <= 3; ++k) weight[p] = weight[p] + motion[p].by(k) * motion[p].by(k);
    double heaviest = 0.0;
    for (const double w : weight) heaviest = std::max(heaviest, w);
    std::vector<int> group(nodes.size(), -1);  // the group of a moving node, by its root
    const auto position = [&](int node) {
        return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), node) -
                                        nodes.begin());
    };
    std::vector<std::size_t> parent(nodes.size());
    for (std::size_t p = 0; p < nodes.size(); ++p) parent[p] = p;
    const auto root = [&](std::size_t p) {
        while (parent[p] != p) p = parent[p] = parent[parent[p]];
        return p;
    };
    const auto moves = [&](std::size_t p) { return weight[p] > 1e-4 * heaviest; };
    for (const Chord& c : chords) {
        const std::size_t a = position(c.a);
        const std::size_t b = position(c.b);
        if (!moves(a) || !moves(b)) continue;
        const std::size_t ra = root(a);
        const std::size_t rb = root(b);
        if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
    }
    std::vector<Slack> result;
    for (std::size_t p = 0; p < nodes.size(); ++p) {
        if (!moves(p)) continue;
        const std::size_t r = root(p);
        if (group[r] < 0) {
            group[r] = static_cast<int>(result.size());
            result.emplace_back();
        }
        result[static_cast<std::size_t>(group[r])].nodes.push_back(nodes[p]);
    }
    for (Slack& slack : result) {
        // The motions on the group's nodes only, made orthonormal again.
        std::vector<std::vector<double>> restricted;
        for (const Motion& motion : found.motions) {
            std::vector<double> v;
            for (const int node : slack.nodes)
                for (int k = 1; k <= 3; ++k) v.push_back(motion[position(node)].by(k));
            restricted.push_back(std::move(v));
        }
        for (const std::vector<double>& v : orthonormal(std::move(restricted))) {
            Motion motion;
            for (std::size_t g = 0; g < slack.nodes.size(); ++g)
                motion.push_back(
                    Shift{slack.nodes[g], Fixed<double, 3>{v[3 * g], v[3 * g + 1], v[3 * g + 2]}});
            slack.motions.push_back(std::move(motion));
        }
        const bool several = slack.nodes.size() > 1;
        slack.line = at(sources.node_lines, slack.nodes.front(), sources.nodes);
        slack.text = named("node", slack.nodes, kHandful) +
                     (several ? " can move together" : " can move") +
                     " with no stiffness in the starting geometry (" + (several ? "their" : "its") +
                     " elements turn without stretching)";
        slack.scale = found.largest;
    }
    return result;
}

// A node that stays in every free motion of a part, at another place than the first that
// stays: with it, the line the part can only turn about, as a hinge. 0 when there is none.
int hinge(const Model& model, const Rigid& rigid) {
    if (rigid.still.size() < 2) return 0;
    const Fixed<double, 3> here = vertex(model, rigid.still.front());
    for (const int node : rigid.still) {
        const Fixed<double, 3> there = vertex(model, node);
        if (there(1) != here(1) || there(2) != here(2) || there(3) != here(3)) return node;
    }
    return 0;
}

// "nodes 2 and 3 can swing together about node 1 with no force: ...": what a part not held can
// do, by the nodes that move.
std::string loose(const Rigid& rigid, const std::vector<int>& nodes, bool whole) {
    std::vector<int> moving;
    std::set_difference(nodes.begin(), nodes.end(), rigid.still.begin(), rigid.still.end(),
                        std::back_inserter(moving));
    const std::string together = moving.size() > 1 ? " together" : "";
    std::string motion;
    if (rigid.fixed == 0) {
        motion = "move and turn" + together + " as one body";
    } else if (!rigid.still.empty()) {
        // Turns only, about the one point that stays.
        motion = "swing" + together + " about node " + std::to_string(rigid.still.front());
    } else {
        if (!rigid.along.empty()) motion = "move" + together + " " + span(rigid.along, false);
        if (!rigid.about.empty())
            motion +=
                (motion.empty() ? "turn" + together + " " : " and turn ") + span(rigid.about, true);
    }
    const std::string their = moving.size() > 1 ? "their" : "its";
    const std::string why = rigid.fixed != 0
                                ? "the supports of " + their + " part of the net do not stop it"
                            : whole ? std::string("the net has no support")
                                    : their + " part of the net has no support";
    return named("node", moving, kHandful) + " can " + motion + " with no force: " + why;
}

// A part of more free directions than this is not searched for mechanisms of several nodes:
// the dense eigen-analysis takes about 4/3 n^3 operations and n^2 numbers.
constexpr int kDenseLimit = 2000;

// The motions without stiffness at the start: of single nodes, of parts as rigid bodies (told
// here: the pretension never holds them), and of several nodes together (a dense eigen-analysis
// of each part up to kDenseLimit free directions). Then how the run will fare where the net is
// a mechanism: the starting loads are let spread along the elements (settled), and a motion
// that the spread loads stiffen is a note, one that stays without stiffness a warning. A
// stiffness of 1e-9 of the largest counts: well above what an estimate of the spread leaves
// where nothing spreads, well below a real pretension.
void mechanisms(std::vector<Finding>& out, const Model& model, const Sources& sources,
                const std::vector<std::vector<int>>& touching, const std::vector<bool>& sound) {
    std::vector<Chord> chords;
    std::vector<int> chord_of(static_cast<std::size_t>(std::max(model.element_count, 0)) + 1, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (!sound[static_cast<std::size_t>(e)]) continue;
        chord_of[static_cast<std::size_t>(e)] = static_cast<int>(chords.size());
        chords.push_back(chord(model, e));
    }
    std::vector<Slack> slacks;
    single(slacks, model, sources, touching, sound);

    const std::vector<std::vector<int>> all = parts(model.node_count, chords);
    // Nodes of no part (their elements all unsound) are of part all.size().
    std::vector<std::size_t> part_of(static_cast<std::size_t>(std::max(model.node_count, 0)) + 1,
                                     all.size());
    for (std::size_t p = 0; p < all.size(); ++p)
        for (const int node : all[p]) part_of[static_cast<std::size_t>(node)] = p;
    for (Slack& slack : slacks) slack.part = part_of[static_cast<std::size_t>(slack.node)];
    std::vector<std::vector<Chord>> part_chords(all.size());
    std::vector<std::vector<int>> part_indices(all.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::size_t p = part_of[static_cast<std::size_t>(chords[c].a)];
        part_chords[p].push_back(chords[c]);
        part_indices[p].push_back(static_cast<int>(c));
    }
    const std::size_t singles = slacks.size();
    bool supported = false;  // anywhere in the net
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            supported = supported || model.dof(i, k) > model.variable_count;
    for (std::size_t p = 0; p < all.size(); ++p) {
        const std::vector<int>& nodes = all[p];
        // A part that can only turn about a line through two nodes that stay (a plane cable
        // hung between two supports) swings like a pendulum: its tension resists the turn as
        // soon as it moves, its loads hold it. Only the stiffness says whether anything
        // resists it at the start: it is left to the search below.
        const Rigid body = rigid(model, nodes);
        const bool whole = all.size() == 1 && !supported;
        const bool swings = !body.motions.empty() && hinge(model, body) == 0;
        if (swings) {
            // At the first node that moves; for a net without any support, where they go.
            int moving = 0;
            for (const int node : nodes)
                if (moving == 0 && !std::binary_search(body.still.begin(), body.still.end(), node))
                    moving = node;
            const long long line = body.fixed == 0 && whole
                                       ? sources.supports.count
                                       : at(sources.node_lines, moving, sources.nodes);
            warn(out, line, loose(body, nodes, whole));
        }
        int size = 0;
        for (const int node : nodes)
            for (int k = 1; k <= 3; ++k) size = size + (model.dof(node, k) <= model.variable_count);
        if (size > kDenseLimit) {
            note(out, at(sources.node_lines, nodes.front(), sources.nodes),
                 named("node", nodes, kHandful) + " form a part of " + std::to_string(size) +
                     " free degrees of freedom, too many for the search for mechanisms of "
                     "several nodes (at most " +
                     std::to_string(kDenseLimit) +
                     "): only single nodes and the part as a rigid body were looked at");
            continue;
        }
        std::vector<Motion> known;
        if (swings) known = body.motions;
        for (std::size_t s = 0; s < singles; ++s)
            if (slacks[s].part == p)
                for (const Motion& motion : slacks[s].motions) known.push_back(motion);
        const Modes found = modes(model, nodes, part_chords[p], known);
        if (!found.found || found.motions.empty()) continue;
        for (Slack& slack : groups(sources, nodes, part_chords[p], found)) {
            if (slack.motions.empty()) continue;
            slack.part = p;
            slacks.push_back(std::move(slack));
        }
    }
    if (slacks.empty()) return;

    bool pretension = false;
    for (const Chord& c : chords) pretension = pretension || c.load > 0.0;
    std::vector<double> spread;
    if (pretension) {
        // At most about 2e8 element visits.
        const long long steps = std::min<long long>(
            2LL * model.variable_count + 10,
            std::max<long long>(200, 200000000LL / static_cast<long long>(chords.size() + 1)));
        spread = settled(model, chords, static_cast<int>(steps));
    }
    for (const Slack& slack : slacks) {
        const std::string them = slack.nodes.size() > 1 ? "them" : "it";
        const std::string mechanism =
            ": the net is a mechanism there until the loads move it, which can cost many "
            "iterations or end the run \"NOT Optimal\"";
        if (!pretension) {
            warn(out, slack.line,
                 slack.text + ", and the net has no pretension to stiffen " + them + mechanism);
            continue;
        }
        // The stiffness against the motions once the loads have spread: of the node alone, or
        // of the part's chords.
        std::vector<Chord> near;
        std::vector<double> loads;
        if (slack.node != 0) {
            for (const int e : touching[static_cast<std::size_t>(slack.node)]) {
                const int c = chord_of[static_cast<std::size_t>(e)];
                if (c < 0) continue;
                near.push_back(chords[static_cast<std::size_t>(c)]);
                loads.push_back(spread[static_cast<std::size_t>(c)]);
            }
        } else {
            near = part_chords[slack.part];
            for (const int c : part_indices[slack.part])
                loads.push_back(spread[static_cast<std::size_t>(c)]);
        }
        const Small stiffness = jacobi(between(model, near, loads, slack.motions));
        const bool stiff =
            !stiffness.values.empty() && stiffness.values.front() > 1e-9 * slack.scale;
        if (!stiff) {
            warn(
                out, slack.line,
                slack.text + ", nor once the pretension has spread along the elements" + mechanism);
            continue;
        }
        // The smallest spread tension among the elements of the nodes: what holds them.
        double least = 0.0;
        for (std::size_t c = 0; c < near.size(); ++c) {
            const bool ends =
                std::binary_search(slack.nodes.begin(), slack.nodes.end(), near[c].a) ||
                std::binary_search(slack.nodes.begin(), slack.nodes.end(), near[c].b);
            if (ends && loads[c] > 0.0 && (least == 0.0 || loads[c] < least)) least = loads[c];
        }
        std::string tension;
        if (least > 0.0) {
            char digits[32];
            const auto result =
                std::to_chars(digits, digits + sizeof digits, least, std::chars_format::general, 3);
            tension = " (a tension of about " + std::string(digits, result.ptr) + ")";
        }
        note(out, slack.line,
             slack.text + ", but the pretension spreads to " + them +
                 " as the net moves along its elements" + tension + " and stiffens " + them +
                 " there: the run should fare as usual");
    }
}

}  // namespace

// An allowable residue of the order of the loads lets cablenet call a net "Optimal" that has
// not carried them: a cable that went slack under its own weight passes the test untouched.
// Without a force scale the residue is relative to the starting out-of-balance force, which
// the pretension can make far larger than the loads.
void residue(std::vector<Finding>& out, const Model& model, const Sources& sources) {
    double largest = 0.0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (model.dof(i, k) <= model.variable_count)
                largest = std::max(largest, std::fabs(model.load(i, k)));
    if (largest == 0.0 || !(model.allowable_residue > 0.1 * largest)) return;
    const std::string reference = model.force_scale > 0.0
                                      ? "force scale " + number(model.force_scale)
                                      : "the largest starting out-of-balance force, as the force "
                                        "scale is 0";
    warn(out, sources.parameters.count,
         "the allowable residue " + number(model.allowable_residue) + " (tolerance factor " +
             number(model.tolerance_factor) + " x " + reference +
             ") exceeds a tenth of the largest load on a free direction (" + number(largest) +
             "): cablenet may end \"Optimal\" short of carrying the loads; give a force scale of "
             "the order of the loads");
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
            if (model.dof(i, k) == 0) result.free_count = result.free_count + 1;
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

    std::stable_sort(out.begin(), out.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : out) {
        if (finding.severity == Severity::warning) {
            result.warnings = result.warnings + 1;
        } else {
            result.notes = result.notes + 1;
        }
    }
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
    const auto counted = [](int count, const char* word) {
        return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
    };
    return listing(check.findings, name) + name + ": " +
           counted(check.cable_materials, "cable material") + ", " +
           counted(check.bar_materials, "bar material") + "; " +
           counted(check.cable_elements, "cable element") + ", " +
           counted(check.bar_elements, "bar element") + "\n" + name + ": " +
           counted(check.node_count, "node") + ", " + counted(check.element_count, "element") +
           ", " + counted(check.free_count, "free degree") + " of freedom; " +
           counted(check.warnings, "warning") + ", " + counted(check.notes, "note") + "\n";
}

}  // namespace check
