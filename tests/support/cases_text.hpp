// A cases file held in memory, read as cablenet reads cases.txt, for the reader's tests.
#pragma once

#include <ostream>
#include <string>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "nlp/error.hpp"
#include "reader/cases.hpp"
#include "support/model_text.hpp"

namespace support {

// Reads text as cases.txt for a net of 13 nodes and 2 materials, node 1 supported in every
// direction and node 13 along Z (the reader looks at nothing else of the model); returns "" or
// "NAME : message" of the failure.
inline std::string read_cases(model::Cases& cases, const std::string& text,
                              reader::CasesLines& lines) {
    model::Model net;
    net.node_count = 13;
    net.materials = NLP::Array<model::Material>(2);
    net.supported = model::NodeTable<bool>(13);
    for (int k = 1; k <= 3; ++k) net.supported(1, k) = true;
    net.supported(13, 3) = true;
    const MemoryFile file(text);
    try {
        reader::cases(cases, net, file.get(), "cases.txt", lines);
    } catch (const NLP::Error& error) {
        return std::string(error.name()) + " : " + error.what();
    }
    return "";
}

inline std::string read_cases(model::Cases& cases, const std::string& text) {
    reader::CasesLines lines;
    return read_cases(cases, text, lines);
}

// A malformed cases file and the whole report it ends with, so that kind, place and wording are
// pinned.
struct CasesFault {
    const char* name;
    std::string text;
    std::string report;
};

inline void PrintTo(const CasesFault& fault, std::ostream* os) { *os << fault.name; }

}  // namespace support
