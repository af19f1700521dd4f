// What a model file tells on its own, before any geometry: counts and lines the reader passes
// over, entries no line names, repeated lines, elements naming what does not exist, materials
// without stiffness, nodes joined to nothing. Each appends its findings to out.
#pragma once

#include <vector>

#include "check/check.hpp"

namespace check {

// A negative count reads as an empty section.
void counts(std::vector<Finding>& out, const Sources& sources);

// Lines after a section's data that look like its data.
void leftovers(std::vector<Finding>& out, const Sources& sources);

// A data line of a section: its entry, its fields in words, and how the reader takes each
// field, 'i' an integer, 'r' a real; titled where the rest of the line is a title, whatever it
// holds.
struct Shape {
    const char* article;
    const char* entry;
    const char* fields;
    const char* kinds;
    bool titled = false;
};

// The count of one section where it is negative, and the lines after its data that are shaped
// like its data lines.
void negative(std::vector<Finding>& out, const reader::SectionLines& section, const Shape& shape);
void leftovers(std::vector<Finding>& out, const reader::SectionLines& section, const Shape& shape);

// Entries of a section that no line names (lines: the line of each entry, 0 where none).
void undefined(std::vector<Finding>& out, const NLP::Array<long long>& lines,
               const reader::SectionLines& section, const char* section_name, const char* word,
               const char* values);

// Lines that replace an earlier one for the same entry; after: words added to the finding.
void repeats(std::vector<Finding>& out, const reader::SectionLines& section,
             const std::string& what, const char* after);

// The materials defined, and the elements that name one of them, counted by type.
void types(Check& result, const Model& model, const Sources& sources);

// The elements whose end nodes and material exist, by element (from 1); the others are
// reported, undefined elements excepted (reported with their section).
std::vector<bool> references(std::vector<Finding>& out, const Model& model, const Sources& sources);

// Materials no element uses, and materials without stiffness that elements use.
void materials(std::vector<Finding>& out, const Model& model, const Sources& sources,
               const std::vector<bool>& valid);

// The valid elements that end at each node, by node (from 1).
std::vector<std::vector<int>> joints(const Model& model, const std::vector<bool>& valid);

// Nodes joined to no element.
void unjoined(std::vector<Finding>& out, const Model& model, const Sources& sources,
              const std::vector<std::vector<int>>& touching);

}  // namespace check
