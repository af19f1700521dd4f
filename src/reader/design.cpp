// The design file reader: the cables' and the bars' sections, each found by the name of its
// marker, every value checked at its place as it is read.
#include "reader/design.hpp"

#include <unistd.h>

#include <charconv>
#include <string>

#include "model/errors.hpp"
#include "model/files.hpp"
#include "reader/open.hpp"
#include "reader/scanner.hpp"
#include "reader/sections.hpp"

namespace reader {

namespace {

using model::Designed;
using model::MaterialDesign;

// The words of a section, for messages.
struct SectionWords {
    Field section;      // "cables section"
    Field count;        // "the cable count"
    const char* lines;  // "a cable line"
    Designed as;
};

const SectionWords kCables{Field{"cables section"}, Field{"the cable count"}, "a cable line",
                           Designed::cable};
const SectionWords kBars{Field{"bars section"}, Field{"the bar count"}, "a bar line",
                         Designed::bar};

// How a value must compare with 0 to be designed with.
enum class Bound { positive, not_negative };

// x in the fewest figures that read back to it.
std::string shortest(double x) {
    char figures[32];
    const std::to_chars_result end = std::to_chars(figures, figures + sizeof figures, x);
    return std::string(figures, end.ptr);
}

// A value and its check: read at its place, refused there where it cannot be designed with.
double value(Scanner& in, Field field, Bound bound) {
    const double x = in.real(field);
    // The scanner refuses a number beyond the doubles: every value read is finite.
    const bool fits = bound == Bound::positive ? x > 0.0 : x >= 0.0;
    if (!fits)
        throw model::DataError(
            in.where(in.last_place()) + field.text + " " + std::to_string(field.number) + " is " +
            shortest(x) +
            (bound == Bound::positive ? ": it must be above 0" : ": it must not be below 0") +
            in.hints());
    return x;
}

// The material that begins a line of the section, which must be designed as the section says.
int material(Scanner& in, const model::Model& model, const SectionWords& words) {
    const int m = in.index(Field{"a material number"}, "material", model.materials.length());
    const bool bar = model.materials(m).bar;
    if (bar != (words.as == Designed::bar))
        throw model::DataError(
            in.where(in.last_place()) + "material " + std::to_string(m) +
            (bar ? " is marked bar in input.txt: its line belongs in the :Bars section"
                 : " is a cable in input.txt (no bar remark): its line belongs in the :Cables "
                   "section") +
            in.hints());
    return m;
}

// A section's count, then its header line where the count is above 0, then its lines, each
// given to line with its material and the line it stands on.
template <class Line>
void section(Scanner& in, const model::Model& model, const SectionWords& words, Line line) {
    const int count = in.integer(words.count);
    in.skip_line(words.count);
    if (count <= 0) return;
    if (in.at_marker())
        throw model::DataError(in.where(Place{in.line(), 1}) + "expected the header line of the " +
                               words.section.text + " (the count " + std::to_string(count) +
                               " announces one), found the marker \"" + in.peek_line(40) +
                               "\": is the count too large?" + in.hints());
    in.skip_header(words.section, words.lines);
    for (int k = 1; k <= count; ++k) {
        const int m = material(in, model, words);
        line(m, in.last_place().line);
    }
}

void cables(Scanner& in, model::Design& design, const model::Model& model) {
    section(in, model, kCables, [&](int m, long long line) {
        MaterialDesign d{};
        d.as = Designed::cable;
        d.line = line;
        d.breaking_load = value(in, Field{"the breaking load of material", m}, Bound::positive);
        d.partial_factor = value(in, Field{"the partial factor of material", m}, Bound::positive);
        d.manufacturing_force =
            value(in, Field{"the manufacturing force of material", m}, Bound::not_negative);
        d.end_allowance = value(in, Field{"the end allowance of material", m}, Bound::not_negative);
        in.skip_line(Field{"the end allowance of material", m});
        design.materials(m) = d;
    });
}

void bars(Scanner& in, model::Design& design, const model::Model& model) {
    section(in, model, kBars, [&](int m, long long line) {
        MaterialDesign d{};
        d.as = Designed::bar;
        d.line = line;
        d.yield_strength = value(in, Field{"the yield strength of material", m}, Bound::positive);
        d.second_moment = value(in, Field{"the second moment of material", m}, Bound::positive);
        d.length_factor = value(in, Field{"the length factor of material", m}, Bound::positive);
        d.imperfection =
            value(in, Field{"the imperfection factor of material", m}, Bound::not_negative);
        d.partial_factor = value(in, Field{"the partial factor of material", m}, Bound::positive);
        in.skip_line(Field{"the partial factor of material", m});
        design.materials(m) = d;
    });
}

}  // namespace

void design(model::Design& design, const model::Model& model, std::FILE* file,
            const std::string& name) {
    Scanner in(file, name);
    design.materials = NLP::Array<MaterialDesign>(model.materials.length());
    sections(in, {
                     {"Cables", kCables.section, Presence::optional,
                      [&](long long) { cables(in, design, model); }},
                     {"Bars", kBars.section, Presence::closing,
                      [&](long long) { bars(in, design, model); }},
                 });
    design.source = in.fingerprint();
    design.given = true;
}

void design(model::Design& design, const model::Model& model) {
    if (::access(model::design_name, F_OK) != 0) return;
    const File file = open(model::design_name);
    reader::design(design, model, file.get(), model::design_name);
}

}  // namespace reader
