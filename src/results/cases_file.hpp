// The cases file of one combination's folder: the panels of the job and the pressures of the
// combination that input.txt cannot hold as nodal loads, as one load case, so that the folder is
// solved again on its own (cablenet --pressures, or cablenet --cases in it).
#pragma once

#include <string>

#include "model/cases.hpp"
#include "results/textfile.hpp"

namespace results {

// Writes the title, the panels of cases (in number order; a panel no line names repeats the
// line of the panel before it, which leaves it unnamed) and one load case, titled case_title,
// whose pressures are pressures(panel)(kind) for each named panel and kind not 0, in panel then
// kind order. Reals in their shortest exact form. Throws model::UseError when the file cannot be
// written.
void cases_file(TextFile& file, const std::string& title, const model::Cases& cases,
                const std::string& case_title, const NLP::Array<NLP::Fixed<double, 3>>& pressures);

}  // namespace results
