// The checker of a cases file: what in its load cases and combinations, as read, will not be
// what the engineer meant, each finding at the line of cases.txt that defines what it concerns.
#pragma once

#include <string>
#include <vector>

#include "check/check.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/cases.hpp"

namespace check {

struct CasesCheck {
    std::vector<Finding> findings;  // in the order of their lines
    int load_cases = 0;
    int combinations = 0;
    int warnings = 0;
    int notes = 0;
};

// Checks the cases as the reader left them, with the lines it read them from: negative counts,
// lines after a section's data that look like its data, repeated lines, panel numbers no line
// names, load cases without loads, prestress factors of 0, and where there are combinations,
// load cases none uses, factors of 0 (of the permanent loads, case 0, too), combinations without
// factors (a combination of prestress alone apart) and combinations with the same factors and
// prestress as an earlier one.
CasesCheck cases(const model::Cases& cases, const reader::CasesLines& lines);

// The prestress lines of the cases (a factor other than 1) that name no element in state 1 or 2
// of the model as read, whose pretension they would scale: each changes nothing.
std::vector<Finding> prestress(const model::Model& model, const model::Cases& cases);

// Adds findings told apart from the cases (those of their panels) to the check: all of them in
// the order of their lines, counted again.
void add(CasesCheck& check, std::vector<Finding> findings);

// The findings, then "name: N load cases, N combinations; N warnings, N notes".
std::string report(const CasesCheck& check, const std::string& name);

}  // namespace check
