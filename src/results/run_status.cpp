/*
 * Turns the text of a status into a RunStatusRead and decides whether a report can be taken as
 * belonging to the files around it. The open form of read_status parses the lines and matches
 * iterations and energy with the report already read, so the report has to come first. The folder
 * form opens the file, runs that parser, refuses a status of another run and hands the rest to
 * require_record, which compares the recorded fingerprints with those of the files. solve_again
 * words the advice that ends most of these refusals.
 */
#include "results/run_status.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "mechanics/panels.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/fingerprint.hpp"
#include "reader/open.hpp"
#include "results/pressures_reader.hpp"
#include "results/status.hpp"
#include "results/text_lines.hpp"

namespace results {

namespace {

using model::DataError;

// No status cablenet writes comes near this: a few short lines and the method's notes.
constexpr std::size_t kLongest = 1 << 16;

// Strips blanks alone, not tabs, and returns a view into the caller's text. For "   37" first is 3
// and the last figure is at 4, so substr(3, 2) gives "37"; a text of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Whether two figures are the same, a value that is not a number the same as another.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The fingerprint of the record that a line's key names; null for any other key.
model::Fingerprint* recorded_file(results::Record& record, std::string_view key) {
    // The pointer leads into the caller's record, so the parser can fill the matching field in
    // place. Files listed in recorded_files need no case of their own here; Job and the modes are
    // outside that table because a status has their lines for some runs only.
    for (const RecordedFile& recorded : recorded_files)
        if (key == recorded.name) return &(record.*recorded.fingerprint);
    if (key == "Job") return &record.job;
    if (key == model::modes_name) return &record.modes;
    return nullptr;
}

// Tells only that the path is there: a file that exists but cannot be read still counts, and fails
// later when it is opened.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

RunStatusRead read_status(std::FILE* file, const std::string& name, const Report& report) {
    std::string text;
    char block[4096];
    // The size is tested after each block, so an oversized file is given up after at most one
    // block beyond the limit instead of being read whole into memory.
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, got);
        if (text.size() > kLongest)
            throw DataError(name + ": longer than any status cablenet writes (" +
                            std::to_string(kLongest) + " bytes)");
    }
    // fread returns 0 both at the end of the file and on an error; without this test a failed read
    // would pass for a short status.
    if (std::ferror(file))
        throw model::NameError(name + ": cannot be read (" + std::strerror(errno) + ")");

    RunStatusRead status;
    // Counts the lines of the record as they are met, so that a record cut short can be told from
    // a full one after the loop.
    int recorded = 0;  // the lines of the record read
    // Kept apart from the value because 0.0 is an energy a report may hold: a status without the
    // line must not match such a report by accident.
    bool energy_found = false;
    double energy = 0.0;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // A last line without a line end is still read; at then passes the end of the text and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++number;
        // Lines end with a carriage return and a line feed on the Windows platform. Left in place,
        // the return would keep the first line from equalling either word.
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (number == 1) {
            if (line != optimal_word && line != not_optimal_word)
                throw DataError(where + "expected \"" + optimal_word + "\" or \"" +
                                not_optimal_word + "\", found " + quoted(line));
            status.optimal = line == optimal_word;
            continue;
        }
        // The first " = " splits the line, so a note that has another one in its text stays whole.
        // "Minor =    37" gives the key "Minor" and, after trimming, the value "37".
        const std::size_t equals = line.find(" = ");
        if (equals == std::string_view::npos)
            throw DataError(where + "expected a line \"NAME = VALUE\", found " + quoted(line));
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = trimmed(line.substr(equals + 3));
        if (number == 2) {
            if (key != "Minor" || !whole_integer(value, status.minor_iterations))
                throw DataError(where + "expected \"Minor = \" and the minor iterations, found " +
                                quoted(line));
        } else if (key == "Method") {
            status.method = value;
        } else if (key == "Options") {
            // Undoes options_written: the word for no options becomes the empty string that the
            // rest of the code expects.
            status.options = value == no_options_word ? std::string_view() : value;
        } else if (key == "Iteration Limit") {
            if (!whole_integer(value, status.iteration_limit))
                throw DataError(where + "expected an integer (the iteration limit), found " +
                                quoted(value));
        } else if (key == "Total Potential Energy") {
            if (!report_real(value, energy))
                throw DataError(where + "expected a real (the total potential energy), found " +
                                quoted(value));
            energy_found = true;
        } else if (key == "Note") {
            // Taken from the line and not from value, so blanks at the ends of a note are kept.
            status.notes.emplace_back(line.substr(equals + 3));
        } else if (key == "Program") {
            status.record.program = value;
            ++recorded;
        } else if (model::Fingerprint* fingerprint = recorded_file(status.record, key)) {
            if (!model::read_fingerprint(value, *fingerprint))
                throw DataError(where + "expected the fingerprint of " + std::string(key) +
                                " (\"xxh3-128:\" and 32 hexadecimal digits, or \"none\"), found " +
                                quoted(value));
            ++recorded;
        } else if (key == "Combination") {
            // Numbers start at 1, since 0 in the record stands for a run of no job.
            if (!whole_integer(value, status.record.combination) || status.record.combination < 1)
                throw DataError(where + "expected the number of a combination, found " +
                                quoted(value));
        }
        // Any other line is of a later cablenet, and passed over.
    }
    if (number < 2)
        throw model::EndError(name + ":" + std::to_string(number > 0 ? number : 1) +
                              ": the file ends before the minor iterations");
    if (!energy_found)
        throw model::EndError(name + ":" + std::to_string(number) +
                              ": the file ends before the total potential energy");
    // The energies are compared exactly, without a tolerance, because both are read from the same
    // written figure. The return leaves recorded false too, though the record's fields are filled
    // and the caller still uses them for its advice.
    if (status.minor_iterations != report.minor_iterations || !same(energy, report.energy)) {
        status.unknown = name + " is of another run than output.txt";
        return status;
    }
    status.known = true;
    // Program and the files; Job comes with Combination.
    status.recorded = recorded == 1 + static_cast<int>(std::size(recorded_files)) +
                                      (status.record.combination > 0 ? 1 : 0) +
                                      (status.record.modes.taken ? 1 : 0);
    return status;
}

std::string solve_again(const results::Record& record) {
    // The record may be of another combination's folder (results copied or swapped), so the
    // advice names the folder's own combination, not the one recorded.
    if (record.combination > 0)
        return "solve it again (cablenet --cases, or cablenet --cases --only K in the job's "
               "folder, K the combination of this folder)";
    // Tested after the combination, so that a run of a combination gets the advice for its job
    // even when its record also names a cases.txt.
    if (record.cases.taken) return "run cablenet --pressures again";
    return "run cablenet again";
}

void require_record(const RunStatusRead& status, const std::string& name, const std::string& folder,
                    const model::Model& model) {
    const results::Record& record = status.record;
    // Without a full record a field left empty could not be told from a file the run did not use,
    // so no comparison below would mean anything.
    if (!status.recorded)
        throw DataError(name +
                        " holds no record of what the run was computed from (a status of an "
                        "older cablenet): nothing tells that the results beside it are of this " +
                        folder + "input.txt; run cablenet again");
    const std::string again = solve_again(record);
    // Refuses a file whose fingerprint is not the one recorded; what tells how the run used it.
    const auto require = [&](const char* file, const model::Fingerprint& recorded,
                             const model::Fingerprint& found, const char* what) {
        if (recorded == found) return;
        throw DataError(name + ": " + folder + file + " is not the one the run " + what +
                        " (the run's " + model::text(recorded) + ", the file's " +
                        model::text(found) +
                        "): the results are of other inputs than the files "
                        "beside them; " +
                        again);
    };
    // Compares with the fingerprint the model carries from its reading, so the check is of the
    // input actually in use.
    require(model::input_name, record.input, model.source, "read");
    require(model::report_name, record.report,
            model::fingerprint_of_file(folder + model::report_name), "wrote");
    // The drawing script is no reader's; one of another run is refused all the same.
    if (exists(folder + model::script_name))
        require(model::script_name, record.script,
                model::fingerprint_of_file(folder + model::script_name), "wrote");
    const std::string pressures = folder + model::pressures_name;
    if (record.pressures.taken) {
        // Tested before the fingerprint is taken, so a missing file gets a message of its own
        // instead of a failure to open.
        if (!exists(pressures))
            throw DataError(name + ": the run wrote " + pressures + ", which is missing: " + again);
        require(model::pressures_name, record.pressures, model::fingerprint_of_file(pressures),
                "wrote");
    } else if (exists(pressures)) {
        // Pressures the run did not write are those that stay as drawn, written by the job
        // with input.txt; a folder that keeps its pressures in cases.txt has them of its run,
        // and pressures a run wrote name its cases.txt.
        if (exists(folder + model::cases_name))
            throw DataError(name + ": the run read no " + folder +
                            "cases.txt, which keeps the pressures of its folder (plain cablenet "
                            "reads input.txt alone): the " +
                            pressures +
                            " beside it is of another run; run cablenet --pressures there, or "
                            "cablenet --cases --only K in the job's folder");
        const reader::File file = reader::open(pressures.c_str());
        const PressuresRead read = read_pressures(file.get(), pressures, model.node_count);
        // Pressures that stay must name this same input.txt and no cases.txt; anything else marks
        // them as the product of another run.
        if (read.input != record.input || read.cases.taken)
            throw DataError(name + ": the run wrote no " + pressures +
                            ", and the one beside its report is of another run or of another "
                            "input.txt; " +
                            again);
    }
    // Modes the run did not write are removed by it; those it wrote must be its own.
    const std::string modes = folder + model::modes_name;
    // Unlike pressures.txt, a modes.txt that the run wrote may be missing without complaint; it is
    // checked only while it is there.
    if (record.modes.taken && exists(modes))
        require(model::modes_name, record.modes, model::fingerprint_of_file(modes), "wrote");
    if (record.cases.taken) {
        const std::string cases = folder + model::cases_name;
        if (!exists(cases))
            throw DataError(name + ": the run used " + cases + ", which is missing: " + again);
        require(model::cases_name, record.cases, model::fingerprint_of_file(cases), "read");
    }
}

RunStatusRead read_status(const Report& report, const model::Model& model,
                          const std::string& folder) {
    const std::string name = folder + model::status_name;
    // Cleared so that an ENOENT left by an earlier call cannot make another failure look like a
    // missing file.
    errno = 0;
    std::FILE* opened = std::fopen(name.c_str(), "rb");
    if (opened == nullptr && errno == ENOENT)
        throw DataError("no " + name + " beside " + folder +
                        "output.txt (a report of an older cablenet, or its status removed): "
                        "nothing tells what the report was computed from; run cablenet again");
    // Any other reason it cannot be opened is told as for every file read.
    const reader::File file(opened != nullptr ? opened : reader::open(name.c_str()).release());
    RunStatusRead status = read_status(file.get(), name, report);
    if (!status.known)
        throw DataError(
            name + " is of another run than " + folder +
            "output.txt (their iterations or energy differ): " + solve_again(status.record));
    // Comes after the test of known: the fingerprints are worth comparing only once the status is
    // tied to this report.
    require_record(status, name, folder, model);
    return status;
}

bool ran_tension_only(const RunStatusRead& run) {
    // known is tested first because a status of another run still has its options filled in.
    return run.known && has_option(run.options, tension_only_option);
}

}  // namespace results
