// cablenet run end to end on a model text, with what it wrote read back.
#pragma once

#include <string>
#include <vector>

#include "results/report_reader.hpp"
#include "support/program.hpp"

namespace support {

struct Solved {
    Run run;
    std::string output;      // output.txt as written, "<missing>" when there is none
    std::string script;      // autocad.scr likewise
    results::Report report;  // read back, reactions included, after a run that ended Optimal
};

// The first line of a text, without its line end: the console's "Optimal" or "NOT Optimal".
std::string first_line(const std::string& text);

// Runs cablenet with arguments on the model text in a folder of its own.
Solved solve(const std::string& text, const std::vector<std::string>& arguments);

}  // namespace support
