// How the run that wrote a report ended, read from status.txt beside the report: whether it met
// its stopping test, its iterations, method and options, and the notes the method printed. The
// status is taken from the run itself, never guessed from the report's iteration count; and its
// record of what the run was computed from and what it wrote is checked against the files
// beside it, so that no report, drawing or export is ever taken for that of other inputs.
#pragma once

#include <cstdio>
#include <string>

#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace results {

// Reads status.txt in folder ("" for the working directory, "cases/3/" for a combination's
// folder) and checks that it is of the report read from output.txt there and of the files beside
// it: the model read from the folder's input.txt (its fingerprint as read), output.txt,
// autocad.scr where there is one, pressures.txt where and only where the run wrote one, and
// cases.txt where the run used one. Throws model::DataError naming the file, what differs and
// what to do for a status that is missing, holds no record (one of an older cablenet) or is of
// another run than a file beside it; model::NameError when a file is there but cannot be read;
// the errors of the open form below for a file that is not a status cablenet writes.
RunStatusRead read_status(const Report& report, const model::Model& model,
                          const std::string& folder = "");

// Reads an open status file, which must be of the report (its iterations and energy); name is
// how messages refer to it (they begin "NAME:LINE: " for a line that is not what a status holds
// there). The record is read, not checked: a status without one leaves recorded false.
RunStatusRead read_status(std::FILE* file, const std::string& name, const Report& report);

// Checks the record of a status read from name against the files in folder, model being the
// folder's input.txt as read: as read_status above.
void require_record(const RunStatusRead& status, const std::string& name, const std::string& folder,
                    const model::Model& model);

// What to do about a result that is not of the files beside it: solve again, as the record tells
// how the run was made ("run cablenet again").
std::string solve_again(const results::Record& record);

// Whether the run is known to have run with --tension-only: its status read, naming the option.
// Only such a run has slack elements to tell.
bool ran_tension_only(const RunStatusRead& run);

}  // namespace results
