#include "results/model_file.hpp"

#include <string_view>

#include "reader/input.hpp"

namespace results {

using model::Model;
using reader::Section;
using reader::SectionLines;

namespace {

void blank(TextFile& file) { file.text("  "); }

// The words of the drawn file a section is written with: none where there is no drawn file.
const SectionLines* words(const reader::Sources* drawn, Section section) {
    return drawn == nullptr ? nullptr : &drawn->lines(section);
}

// A section's marker: the drawn file's, else the writer's own (text after the ':').
void marker(TextFile& file, const SectionLines* drawn, const char* own) {
    file.text(":");
    file.line(drawn != nullptr ? std::string_view(drawn->marker_text) : own);
}

// A section's header: the line the drawn file's reading skipped as its header, else the
// writer's own. A marker taken for the header is no header to keep.
void header(TextFile& file, const SectionLines* drawn, const char* own) {
    const bool kept = drawn != nullptr && drawn->header != 0 && !drawn->header_is_marker;
    file.line(kept ? std::string_view(drawn->header_text) : own);
}

// The comment lines after a section's data, which a reading passes over as it did in the drawn
// file: up to the next marker, and after the loads to the end of the file.
void comments(TextFile& file, const SectionLines* drawn) {
    if (drawn == nullptr) return;
    for (const reader::Line& line : drawn->skipped) file.line(line.text);
}

bool blank_line(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The lines of the drawn file between its title and its first marker. Blank lines before the
// title go with it; behind a blank title the next line would read as the title, so none is kept.
void preamble(TextFile& file, const reader::Sources* drawn, const std::string& title) {
    if (drawn == nullptr || blank_line(title)) return;
    bool after_title = false;
    for (const reader::Line& line : drawn->preamble) {
        if (after_title) {
            file.line(line.text);
            continue;
        }
        std::string_view text = line.text;
        if (line.number == 1 && text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
        after_title = !blank_line(text);
    }
}

// The remark written after a material's weight: the one it was read with, unless that says
// otherwise than the material whether it is a bar or a sliding cable (a model a program has
// changed). A bar or a sliding cable without its word gets it in front; a remark that would make
// a cable one of them is left out, as the file must read back as the model.
void remark(TextFile& file, const Model& model, int m) {
    const std::size_t at = static_cast<std::size_t>(m - 1);
    const std::string_view text =
        at < model.remarks.size() ? std::string_view(model.remarks[at]) : std::string_view();
    const bool bar = model.materials(m).bar;
    const bool sliding = model.sliding_material(m);
    if (bar != reader::remark_says_bar(text) || sliding != reader::remark_says_sliding(text)) {
        if (!bar && !sliding) return;
        blank(file);
        file.text(bar ? "bar" : "sliding");
    }
    if (text.empty()) return;
    blank(file);
    file.text(text);
}

void count(TextFile& file, int n) {
    file.integer(n, 0);
    file.end();
}

void parameters(TextFile& file, const Model& model, const SectionLines* drawn) {
    marker(file, drawn,
           "Run parameters  curvature factor, line search limit, tolerance factor, force scale, "
           "iteration limit, memory size");
    file.exact(model.curvature_factor);
    blank(file);
    file.integer(model.line_search_limit, 0);
    blank(file);
    file.exact(model.tolerance_factor);
    blank(file);
    file.exact(model.force_scale);
    blank(file);
    file.integer(model.iteration_limit, 0);
    blank(file);
    file.integer(model.memory_size, 0);
    file.end();
    comments(file, drawn);
}

void nodes(TextFile& file, const Model& model, const SectionLines* drawn) {
    marker(file, drawn, "Nodes");
    count(file, model.node_count);
    // The line after the count is skipped as a header even when the count is 0.
    header(file, drawn, "No.  X  Y  Z");
    for (int i = 1; i <= model.node_count; ++i) {
        file.integer(i, 0);
        blank(file);
        file.exact(model.coord_x(i));
        blank(file);
        file.exact(model.coord_y(i));
        blank(file);
        file.exact(model.coord_z(i));
        file.end();
    }
    comments(file, drawn);
}

void materials(TextFile& file, const Model& model, const SectionLines* drawn) {
    marker(file, drawn, "Materials");
    const int n = model.materials.length();
    count(file, n);
    header(file, drawn, "No.  Modulus  Area  Weight");
    for (int m = 1; m <= n; ++m) {
        const model::Material& material = model.materials(m);
        file.integer(m, 0);
        blank(file);
        file.exact(material.modulus);
        blank(file);
        file.exact(material.area);
        blank(file);
        file.exact(material.weight);
        remark(file, model, m);
        file.end();
    }
    comments(file, drawn);
}

void elements(TextFile& file, const Model& model, const SectionLines* drawn) {
    marker(file, drawn, "Elements");
    count(file, model.element_count);
    header(file, drawn, "No.  End1  End2  Material");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        file.integer(e, 0);
        blank(file);
        file.integer(element.end_nodes(1), 0);
        blank(file);
        file.integer(element.end_nodes(2), 0);
        blank(file);
        file.integer(element.material, 0);
        file.end();
    }
    comments(file, drawn);
}

void states(TextFile& file, const Model& model, const SectionLines* drawn) {
    marker(file, drawn, "States");
    int n = 0;
    for (int e = 1; e <= model.element_count; ++e)
        if (model.elements(e).state != 0) n = n + 1;
    count(file, n);
    if (n > 0) header(file, drawn, "No.  State  Cut");
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        if (element.state == 0) continue;
        file.integer(e, 0);
        blank(file);
        file.integer(element.state, 0);
        blank(file);
        file.exact(element.cut);
        file.end();
    }
    comments(file, drawn);
}

// The lines of one node table: supports (the fixed directions) or loads (those not 0).
template <class Wanted, class Value>
void directions(TextFile& file, const Model& model, const SectionLines* drawn, const char* title,
                const char* own_header, Wanted wanted, Value value) {
    marker(file, drawn, title);
    int n = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (wanted(i, k)) n = n + 1;
    count(file, n);
    if (n > 0) header(file, drawn, own_header);
    for (int i = 1; i <= model.node_count; ++i) {
        for (int k = 1; k <= 3; ++k) {
            if (!wanted(i, k)) continue;
            file.integer(i, 0);
            blank(file);
            file.integer(k, 0);
            blank(file);
            file.exact(value(i, k));
            file.end();
        }
    }
    comments(file, drawn);
}

}  // namespace

void model_file(TextFile& file, const Model& model, const std::string& title,
                const reader::Sources* drawn) {
    file.text(title);
    file.end();
    preamble(file, drawn, title);
    parameters(file, model, words(drawn, Section::parameters));
    nodes(file, model, words(drawn, Section::nodes));
    materials(file, model, words(drawn, Section::materials));
    elements(file, model, words(drawn, Section::elements));
    states(file, model, words(drawn, Section::states));
    directions(
        file, model, words(drawn, Section::supports), "Supports", "Node  Direction  Displacement",
        [&model](int i, int k) { return model.supported(i, k); },
        [&model](int i, int k) { return model.prescribed(i, k); });
    directions(
        file, model, words(drawn, Section::loads), "Loads", "Node  Direction  Force",
        [&model](int i, int k) { return model.load(i, k) != 0.0; },
        [&model](int i, int k) { return model.load(i, k); });
}

}  // namespace results
