// The status of a run, status.txt: a few lines beside the report that say how the run ended, so
// that a program reading the report later need not guess it from the iteration count. It is
// written with the report and the drawing script and takes its place with them, so that the
// three always describe the same run.
//
// The file, lines of the Windows platform:
//   Optimal                                 or NOT Optimal, as the console's first line
//   Minor =    37                           as the console's second line
//   Method = L-BFGS                         or Newton
//   Options = none                          or the options given, such as --tension-only
//   Iteration Limit = 500
//   Total Potential Energy = -2.25000000E-02    the report's figure, which ties the two together
//   Note = ...                              a line for each note the method printed (none or more)
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

inline constexpr const char* status_name = "status.txt";

struct RunStatus {
    bool optimal = false;
    std::string method;              // "L-BFGS" or "Newton"
    std::string options;             // the options given, separated by blanks; "" for none
    std::vector<std::string> notes;  // whole lines the method printed, without their line ends
};

// Writes the status of the run of the model (its minor iterations, iteration limit and energy as
// the run left them) into file, leaving it open: a run closes it together with its report.
void status(TextFile& file, const model::Model& model, const RunStatus& run);

}  // namespace results
