// The cases file reader: fills an empty model::Cases from cases.txt, for the net of a model
// as read. The file is
// written in the model file's style and read by the same scanner; its markers are read by name
// (reader/sections.hpp).
#pragma once

#include <cstdio>
#include <string>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/sources.hpp"

namespace reader {

// Where the sections of a cases file stand, for a program that talks about its lines (the
// model checker): marker, count and header lines, and the lines of panels, load cases and
// combinations that a later line for the same number replaces (Repeat: number, direction 0,
// earlier, later), and the lines after a section's data up to the next marker, which the reader
// passes over. The lines of the entries in force are in the record itself. A section the file
// leaves out keeps marker 0.
struct CasesLines {
    SectionLines panels, load_cases, loads, pressures, temperatures, displacements, combinations,
        factors;
    SectionLines prestress;  // between the combinations and their factors
};

// Reads cases.txt of the working directory for the model's net (already read), keeping where
// its sections stand in lines when given.
void cases(model::Cases& cases, const model::Model& model);
void cases(model::Cases& cases, const model::Model& model, CasesLines& lines);

// Reads an open cases file; name is how messages refer to it ("cases.txt").
void cases(model::Cases& cases, const model::Model& model, std::FILE* file,
           const std::string& name);
void cases(model::Cases& cases, const model::Model& model, std::FILE* file, const std::string& name,
           CasesLines& lines);

}  // namespace reader
