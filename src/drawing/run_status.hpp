// How the run that wrote a report ended, read from status.txt beside the report: whether it met
// its stopping test, its iterations, method and options, and the notes the method printed. The
// status is taken from the run itself, never guessed from the report's iteration count.
#pragma once

#include <cstdio>
#include <string>

#include "drawing/report_reader.hpp"

namespace drawing {

// Reads status.txt of the working directory and matches it with the report read from output.txt.
// A missing status.txt (a report of an older cablenet) or one of another run (its iterations or
// energy not those of the report) leaves the status unknown, with the reason. Throws
// model::NameError when the file is there but cannot be read, model::DataError (messages begin
// with "status.txt:LINE: ") for a file that is not a status cablenet writes.
RunStatus read_status(const Report& report);

// The same for the status file name beside the report report_name, each a path
// ("cases/3/status.txt" beside "cases/3/output.txt").
RunStatus read_status(const std::string& name, const std::string& report_name,
                      const Report& report);

// Reads an open status file; name is how messages refer to it.
RunStatus read_status(std::FILE* file, const std::string& name, const Report& report);

// Whether the run is known to have run with --tension-only: its status read, naming the option.
// Only such a run has slack elements to tell.
bool ran_tension_only(const RunStatus& run);

}  // namespace drawing
