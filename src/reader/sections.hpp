// Sections found by the names of their markers, for a file whose every marker says which
// section it opens (cases.txt; input.txt's reader looks at no marker's words). A name matches
// in any case, with outer blanks ignored and inner runs of blanks read as one blank.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "reader/scanner.hpp"

namespace reader {

enum class Presence {
    required,  // its marker stands in its place
    optional,  // may be left out: the marker in its place then opens a later section
    closing,   // may be left out with every section after it: the file ends before its marker
};

struct NamedSection {
    const char* name;  // as a marker writes it, after the ':' ("Load cases")
    Field field;       // for messages: "load cases section"
    Presence presence;
    // Reads the section, the scanner standing after its marker line (on line marker).
    std::function<void(long long marker)> read;
};

// Reads the sections in their order, each after its marker. A marker in the place of a section
// that names neither it nor a later section it may stand for is an error at the marker's line;
// so is the end of the file before a required section. After the last section nothing more is
// read.
void sections(Scanner& in, const std::vector<NamedSection>& sections);

// Whether the text after a marker's ':' names the section.
bool names(std::string_view text, std::string_view name);

}  // namespace reader
