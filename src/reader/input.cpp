// The model file reader: seven sections, each found by its marker and read in order.
#include "reader/input.hpp"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/open.hpp"
#include "reader/scanner.hpp"

namespace reader {

using model::Element;
using model::Material;
using model::Model;
using model::NodeTable;
using NLP::Vector;

namespace {

// A section's marker line: where it stands and, for an observer that hears the skipped lines,
// what follows its ':'.
struct Marked {
    long long line;
    std::string text;
};

Marked find_marker(Scanner& in, const Observer& observer, Field section) {
    Marked marked{0, ""};
    marked.line = in.scan(section, observer.hears_skipped() ? &marked.text : nullptr);
    return marked;
}

// Tells the observer that the section opened by the marker, whose count size (or first value)
// was the last number read, holds a table of entries.
void opened(const Scanner& in, Observer& observer, Section section, const Marked& marker, int size,
            int entries) {
    observer.opened(section, marker.line, in.last_place().line, size, entries);
    if (observer.hears_skipped()) observer.marker_text(section, marker.text);
}

// Tells an observer that hears them of the lines before the first marker.
void preamble(Scanner& in, Observer& observer) {
    if (!observer.hears_skipped()) return;
    std::string text;
    for (;;) {
        if (in.at_marker()) return;
        const long long line = in.line();
        if (!in.take_line(text)) return;
        observer.preamble_line(line, text);
    }
}

// Tells an observer that hears them of the lines after the data of the section, up to the next
// marker or, at the end, to the end of the file. A run's observer does not: its reading goes
// straight to scan, which passes over the same lines.
void skipped(Scanner& in, Observer& observer, Section section, bool to_end) {
    if (!observer.hears_skipped()) return;
    std::string text;
    for (;;) {
        if (!to_end && in.at_marker()) return;
        const long long line = in.line();
        if (!in.take_line(text)) return;
        observer.skipped(section, line, text);
    }
}

// Skips the header line of a section, telling the observer where it stood and whether it was
// a marker.
void header(Scanner& in, Observer& observer, Section section, Field field, const char* lines) {
    const long long line = in.line();
    std::string text;
    const bool marker = in.skip_header(field, lines, observer.hears_skipped() ? &text : nullptr);
    observer.header(section, line, marker);
    if (observer.hears_skipped()) observer.header_text(section, text);
}

// Tells the observer that the data line for an entry begins on the line of the last number
// read.
void named(const Scanner& in, Observer& observer, Section section, int number) {
    observer.named(section, number, 0, in.last_place().line);
}

void run_parameters(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"run parameters section"});
    model.curvature_factor = in.real(Field{"the curvature factor"});
    opened(in, observer, Section::parameters, marker, 0, 0);
    model.line_search_limit = in.integer(Field{"the line search limit"});
    model.tolerance_factor = in.real(Field{"the tolerance factor"});
    model.force_scale = in.real(Field{"the force scale"});
    model.iteration_limit = in.integer(Field{"the iteration limit"});
    model.memory_size = in.integer(Field{"the memory size"});
    in.skip_line(Field{"the memory size"});
    if (!(model.tolerance_factor > 0.0)) model.tolerance_factor = 0.001;
}

// A count far beyond the lines that follow it is the file's error, told at the line where they
// run out, also where the machine cannot hold a table of that count: the lines are then read
// through without being kept (nor told to the observer), and only when every one is there is
// the memory short. Whether the tables of make, sized by a count, could be had.
template <class Make>
bool held(Make make) {
    try {
        make();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void nodes(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"nodes section"});
    model.node_count = in.integer(Field{"the node count"});
    bool kept = held(
        [&] { opened(in, observer, Section::nodes, marker, model.node_count, model.node_count); });
    in.skip_line(Field{"the node count"});
    kept = kept && held([&] {
               model.coord_x = Vector(model.node_count);
               model.coord_y = Vector(model.node_count);
               model.coord_z = Vector(model.node_count);
           });
    header(in, observer, Section::nodes, Field{"nodes section"}, "a node line");
    double scratch = 0.0;
    for (int line = 1; line <= model.node_count; ++line) {
        const int k = in.index(Field{"a node number"}, "node", model.node_count);
        if (kept) named(in, observer, Section::nodes, k);
        (kept ? model.coord_x(k) : scratch) = in.real(Field{"the X coordinate of node", k});
        (kept ? model.coord_y(k) : scratch) = in.real(Field{"the Y coordinate of node", k});
        (kept ? model.coord_z(k) : scratch) = in.real(Field{"the Z coordinate of node", k});
        in.skip_line(Field{"the Z coordinate of node", k});
    }
    if (!kept) throw std::bad_alloc();
}

}  // namespace

namespace {

// Whether the remark's first word (its first run of letters after the blanks) is word, a word
// in lower case, the remark's in any case.
bool first_word_is(std::string_view remark, std::string_view word) {
    std::size_t first = 0;
    while (first < remark.size() && (remark[first] == ' ' || remark[first] == '\t')) ++first;
    std::size_t end = first;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    while (end < remark.size() && letter(remark[end])) ++end;
    if (end - first != word.size()) return false;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(remark[first + i]) != word[i]) return false;
    return true;
}

}  // namespace

// The remark after a material's four values marks a member that pushes as well as pulls when
// its first word is "bar", in any case: "bar  the mast", "BAR", "bar, a strut". Anything else, or
// nothing, is a cable.
bool remark_says_bar(std::string_view remark) { return first_word_is(remark, "bar"); }

// ... and a sliding cable when its first word is "sliding": "sliding  edge cable 36 mm".
bool remark_says_sliding(std::string_view remark) { return first_word_is(remark, "sliding"); }

namespace {

// The remark as kept: the rest of the line without its outer blanks, tabs and CRs.
std::string remark(const std::string& rest) {
    const std::size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

void materials(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"materials section"});
    const int count = in.integer(Field{"the material count"});
    opened(in, observer, Section::materials, marker, count, count);
    in.skip_line(Field{"the material count"});
    model.materials = NLP::Array<Material>(count);
    header(in, observer, Section::materials, Field{"materials section"}, "a material line");
    // The remarks of the lines read, in their order (a later line for a material wins): the
    // table by material is made only once every line is there, and only where one has a remark.
    std::vector<std::pair<int, std::string>> remarks;
    bool remarked = false;
    for (int line = 1; line <= count; ++line) {
        const int m = in.index(Field{"a material number"}, "material", count);
        named(in, observer, Section::materials, m);
        Material& material = model.materials(m);
        material.modulus = in.real(Field{"the modulus of material", m});
        material.area = in.real(Field{"the area of material", m});
        material.weight = in.real(Field{"the weight of material", m});
        const std::string rest = in.keep_line(Field{"the weight of material", m});
        material.bar = remark_says_bar(rest);
        remarks.emplace_back(m, remark(rest));
        remarked = remarked || !remarks.back().second.empty();
    }
    if (!remarked) return;
    std::vector<unsigned char> sliding(static_cast<std::size_t>(count));
    bool slides = false;
    for (const auto& [m, text] : remarks) {
        sliding[static_cast<std::size_t>(m - 1)] = remark_says_sliding(text);
        slides = slides || remark_says_sliding(text);
    }
    if (slides) model.sliding_materials = std::move(sliding);
    model.remarks.resize(static_cast<std::size_t>(count));
    for (auto& [m, text] : remarks)
        model.remarks[static_cast<std::size_t>(m - 1)] = std::move(text);
}

void elements(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"elements section"});
    model.element_count = in.integer(Field{"the element count"});
    bool kept = held([&] {
        opened(in, observer, Section::elements, marker, model.element_count, model.element_count);
    });
    in.skip_line(Field{"the element count"});
    // Zeroed records: state 0 and cut 0.0 for every element no state line names.
    kept = kept && held([&] { model.elements = NLP::Array<Element>(model.element_count); });
    header(in, observer, Section::elements, Field{"elements section"}, "an element line");
    Element scratch{};
    for (int line = 1; line <= model.element_count; ++line) {
        const int e = in.index(Field{"an element number"}, "element", model.element_count);
        const long long defined = in.last_place().line;
        Element& element = kept ? model.elements(e) : scratch;
        // End nodes and material are checked where they are used, when the initial state is built.
        element.end_nodes(1) = in.integer(Field{"end node 1 of element", e});
        element.end_nodes(2) = in.integer(Field{"end node 2 of element", e});
        element.material = in.integer(Field{"the material of element", e});
        in.skip_line(Field{"the material of element", e});
        // Told once the line is read whole, so that an observer may look at the element.
        if (kept) observer.named(Section::elements, e, 0, defined);
    }
    if (!kept) throw std::bad_alloc();
}

void states(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"element states section"});
    const int count = in.integer(Field{"the state count"});
    opened(in, observer, Section::states, marker, count, model.element_count);
    in.skip_line(Field{"the state count"});
    if (count <= 0) return;
    header(in, observer, Section::states, Field{"element states section"}, "a state line");
    for (int line = 1; line <= count; ++line) {
        const int e = in.index(Field{"an element number"}, "element", model.element_count);
        named(in, observer, Section::states, e);
        const int state = in.integer(Field{"the state of element", e});
        if (state < 0 || state > 2) in.outside(in.last_place(), "state", state, 0, 2);
        Element& element = model.elements(e);
        element.state = state;
        element.cut = in.real(Field{"the cut of element", e});
        in.skip_line(Field{"the cut of element", e});
    }
}

// One line of the supports or the loads: node, direction, value. The direction is checked
// before the node, both after the whole line has been read.
struct NodeValue {
    int node;
    int direction;
    double value;
    long long line;  // where the node number stands
};

NodeValue node_value(Scanner& in, const Model& model, const char* value_name) {
    const int node = in.entry(Field{"a node number"});
    const Place node_place = in.last_place();
    const int direction = in.integer(Field{"a direction of node", node});
    const Place direction_place = in.last_place();
    const double value = in.real(Field{value_name});
    if (direction < 1 || direction > 3) in.outside(direction_place, "direction", direction, 1, 3);
    if (node < 1 || node > model.node_count)
        in.outside(node_place, "node", node, 1, model.node_count);
    in.skip_line(Field{value_name});
    return NodeValue{node, direction, value, node_place.line};
}

// Tells the observer of a support or load line, read whole before the node is known good.
void named(Observer& observer, Section section, const NodeValue& entry) {
    observer.named(section, entry.node, entry.direction, entry.line);
}

void supports(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"supports section"});
    const int count = in.integer(Field{"the support count"});
    opened(in, observer, Section::supports, marker, count, model.node_count);
    in.skip_line(Field{"the support count"});
    if (count <= 0) return;
    header(in, observer, Section::supports, Field{"supports section"}, "a support line");
    for (int line = 1; line <= count; ++line) {
        const NodeValue support = node_value(in, model, "a prescribed displacement");
        named(observer, Section::supports, support);
        model.prescribed(support.node, support.direction) = support.value;
        model.supported(support.node, support.direction) = true;
    }
}

void loads(Scanner& in, Model& model, Observer& observer) {
    const Marked marker = find_marker(in, observer, Field{"loads section"});
    const int count = in.integer(Field{"the load count"});
    opened(in, observer, Section::loads, marker, count, model.node_count);
    in.skip_line(Field{"the load count"});
    if (count <= 0) return;
    header(in, observer, Section::loads, Field{"loads section"}, "a load line");
    for (int line = 1; line <= count; ++line) {
        // A later line for the same node and direction replaces the force.
        const NodeValue load = node_value(in, model, "a force");
        named(observer, Section::loads, load);
        model.load(load.node, load.direction) = load.value;
    }
}

}  // namespace

void input(Model& model, std::FILE* file, const std::string& name, Observer& observer) {
    Scanner in(file, name);
    // Only looked at, so that the sections read the same with or without a title.
    model.title = title(in.ahead(Scanner::chunk), name);
    preamble(in, observer);
    run_parameters(in, model, observer);
    skipped(in, observer, Section::parameters, false);
    nodes(in, model, observer);
    skipped(in, observer, Section::nodes, false);
    materials(in, model, observer);
    skipped(in, observer, Section::materials, false);
    elements(in, model, observer);
    skipped(in, observer, Section::elements, false);
    states(in, model, observer);
    skipped(in, observer, Section::states, false);
    model.prescribed = NodeTable<double>(model.node_count);
    model.supported = NodeTable<bool>(model.node_count);
    supports(in, model, observer);
    skipped(in, observer, Section::supports, false);
    model.load = NodeTable<double>(model.node_count);
    loads(in, model, observer);
    skipped(in, observer, Section::loads, true);
    // A negative count reads as an empty section. It stays as written while the file is read,
    // for the messages that quote it, and is the number of elements from here on, so that no
    // table of the model is ever sized by it.
    if (model.element_count < 0) model.element_count = 0;
    model.source = in.fingerprint();
}

void input(Model& model, std::FILE* file, const std::string& name) {
    Observer nobody;
    input(model, file, name, nobody);
}

void input(Model& model, Observer& observer) {
    const char* name = model::input_name;
    const File file = open(name);
    input(model, file.get(), name, observer);
}

void input(Model& model) {
    Observer nobody;
    input(model, nobody);
}

std::string title(std::string_view head, const std::string& name) {
    // Columns count the bytes of the line, as the scanner's do: the mark's among them.
    long long mark = 0;
    if (head.starts_with("\xef\xbb\xbf")) {
        head.remove_prefix(3);
        mark = 3;
    }
    for (long long number = 1;; ++number, mark = 0) {
        const std::size_t end = head.find('\n');
        const std::string_view line = head.substr(0, end);
        if (line.starts_with(':')) return "";
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            const std::size_t last = line.find_last_not_of(" \t\r");
            const std::string_view text = line.substr(first, last - first + 1);
            require_text(text, Place{number, mark + static_cast<long long>(first) + 1}, name);
            return std::string(text);
        }
        if (end == std::string_view::npos) return "";
        head.remove_prefix(end + 1);
    }
}

}  // namespace reader
