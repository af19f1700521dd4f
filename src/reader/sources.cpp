/*
 * Records where each section of a model file stands while the reader announces it. Each section
 * has one SectionLines record, reached through lines(), and the sections with numbered entries
 * also have a table holding the last line that named each entry. opened clears the record and
 * sizes the table, so it has to come before header, named and skipped for that section. States are
 * the exception: their table is made when the elements open.
 */
#include "reader/sources.hpp"

namespace reader {

SectionLines& Sources::lines(Section section) {
    switch (section) {
        case Section::parameters:
            return parameters;
        case Section::nodes:
            return nodes;
        case Section::materials:
            return materials;
        case Section::elements:
            return elements;
        case Section::states:
            return states;
        case Section::supports:
            return supports;
        case Section::loads:
            return loads;
    }
    return parameters;
}

void Sources::opened(Section section, long long marker, long long count, int size, int entries) {
    SectionLines& opened = lines(section);
    // Drops whatever an earlier opening left, repeats and skipped lines included, so this must
    // precede the three assignments.
    opened = SectionLines{};
    opened.marker = marker;
    opened.count = count;
    opened.size = size;
    switch (section) {
        case Section::nodes:
            node_lines = NLP::Array<long long>(entries);
            break;
        case Section::materials:
            material_lines = NLP::Array<long long>(entries);
            break;
        case Section::elements:
            element_lines = NLP::Array<long long>(entries);
            // Sized by element, as any element may be given a state; the states case below
            // therefore makes no table.
            state_lines = NLP::Array<long long>(entries);
            break;
        case Section::supports:
            support_lines = model::NodeTable<long long>(entries);
            break;
        case Section::loads:
            load_lines = model::NodeTable<long long>(entries);
            break;
        case Section::parameters:
        case Section::states:
            break;
    }
}

void Sources::header(Section section, long long line, bool marker) {
    SectionLines& held = lines(section);
    held.header = line;
    held.header_is_marker = marker;
}

// An earlier line for the same entry becomes a repeat.
void Sources::named(Section section, int number, int direction, long long line) {
    // Points at the entry's slot in its table; number must lie within the entries given to opened.
    long long* last = nullptr;
    switch (section) {
        case Section::nodes:
            last = &node_lines(number);
            break;
        case Section::materials:
            last = &material_lines(number);
            break;
        case Section::elements:
            last = &element_lines(number);
            break;
        case Section::states:
            last = &state_lines(number);
            break;
        case Section::supports:
            last = &support_lines(number, direction);
            break;
        case Section::loads:
            last = &load_lines(number, direction);
            break;
        case Section::parameters:
            // Run parameters have no entries, so this leaves before last, still null, is
            // dereferenced.
            return;
    }
    if (*last != 0) lines(section).repeats.push_back(Repeat{number, direction, *last, line});
    *last = line;
}

void Sources::skipped(Section section, long long line, const std::string& text) {
    lines(section).skipped.push_back(Line{line, text});
}

}  // namespace reader
