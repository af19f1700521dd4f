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
// then the record of what the run was computed from and what it wrote, by which every reader
// tells that the files beside it are the run's (model::Fingerprint's text, or none):
//   Program = cablenet 1.1.0
//   input.txt = xxh3-128:...                its bytes as the run read them
//   cases.txt = none                        or the fingerprint of the one the run used
//   output.txt = xxh3-128:...               the files as the run wrote them
//   autocad.scr = xxh3-128:...
//   pressures.txt = none                    or the fingerprint of the one it wrote
//   modes.txt = xxh3-128:...                a run that wrote its natural frequencies alone
//   Job = xxh3-128:...                      a run of a job's combination (cablenet --cases):
//   Combination = 3                         the job's fingerprint and the combination's number
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/files.hpp"
#include "model/model.hpp"
#include "results/textfile.hpp"

namespace results {

// How a run ended, in the words of the console's first line and of status.txt.
inline constexpr const char* optimal_word = "Optimal";
inline constexpr const char* not_optimal_word = "NOT Optimal";
inline const char* ended_word(bool optimal) { return optimal ? optimal_word : not_optimal_word; }

// The line of a run's minor iterations, the console's second and status.txt's: "Minor =    37".
std::string minor_line(int minor_iterations);

// The options that change how a run solves, as the command line, status.txt and a job's
// fingerprint name them. A run's options are these words separated by blanks, "" for none;
// status.txt and the fingerprint write none as no_options_word.
inline constexpr const char* newton_option = "--newton";
inline constexpr const char* tension_only_option = "--tension-only";
inline constexpr const char* no_options_word = "none";

// The options as status.txt writes them: no_options_word for none.
inline std::string options_written(const std::string& options) {
    return options.empty() ? std::string(no_options_word) : options;
}

// Whether options (words separated by blanks) hold option.
bool has_option(std::string_view options, std::string_view option);

// What a run was computed from and what it wrote.
struct Record {
    std::string program;  // "cablenet 1.1.0"
    model::Fingerprint input, cases;
    model::Fingerprint report, script, pressures;  // output.txt, autocad.scr, pressures.txt
    model::Fingerprint modes;                      // modes.txt: not taken for a run of none
    model::Fingerprint job;                        // not taken for a run of no job
    int combination = 0;                           // 0 for a run of no job
};

// The files a record names, in the order status.txt gives them, and where it keeps each.
struct RecordedFile {
    const char* name;
    model::Fingerprint Record::*fingerprint;
};
inline constexpr RecordedFile recorded_files[] = {{model::input_name, &Record::input},
                                                  {model::cases_name, &Record::cases},
                                                  {model::report_name, &Record::report},
                                                  {model::script_name, &Record::script},
                                                  {model::pressures_name, &Record::pressures}};

// The fingerprint of a job: of its input.txt and cases.txt (their fingerprints) solved with the
// options (separated by blanks, "" for none). Every run of the job records it.
model::Fingerprint job_fingerprint(const model::Fingerprint& input, const model::Fingerprint& cases,
                                   const std::string& options);

struct RunStatus {
    bool optimal = false;
    std::string method;              // "L-BFGS" or "Newton"
    std::string options;             // the options given, separated by blanks; "" for none
    std::vector<std::string> notes;  // whole lines the method printed, without their line ends
    Record record;
};

// Writes the status of the run of the model (its minor iterations, iteration limit and energy as
// the run left them) into file, leaving it open: a run closes it together with its report.
void status(TextFile& file, const model::Model& model, const RunStatus& run);

}  // namespace results
