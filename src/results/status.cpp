/*
 * Writes the lines of a status and builds the texts it shares with other users: the line of the
 * minor iterations and the fingerprint of a job. The writer goes from how the run ended to its
 * record, and has_option searches the options a run was given.
 */
#include "results/status.hpp"

#include "model/files.hpp"

namespace results {

// The first two lines must stay first, in this order, because the reader takes them by position;
// the others it finds by key.
void status(TextFile& file, const model::Model& model, const RunStatus& run) {
    file.text(ended_word(run.optimal));
    file.end();
    file.line(minor_line(model.minor_iterations));
    file.text("Method = " + run.method);
    file.end();
    file.text("Options = " + options_written(run.options));
    file.end();
    file.text("Iteration Limit = " + std::to_string(model.iteration_limit));
    file.end();
    // The report's own figure: a reader matches it against the report's summary.
    file.text("Total Potential Energy = ");
    file.real(model.energy);
    file.end();
    for (const std::string& note : run.notes) {
        file.text("Note = " + note);
        file.end();
    }
    const Record& record = run.record;
    file.keyed_line("Program", record.program);
    for (const RecordedFile& recorded : recorded_files)
        file.keyed_line(recorded.name, model::text(record.*recorded.fingerprint));
    // Left out when no modes were taken; the reader expects this line in its count only when it
    // finds such a fingerprint.
    if (record.modes.taken) file.keyed_line(model::modes_name, model::text(record.modes));
    if (record.combination > 0) {
        file.keyed_line("Job", model::text(record.job));
        file.keyed_line("Combination", std::to_string(record.combination));
    }
}

model::Fingerprint job_fingerprint(const model::Fingerprint& input, const model::Fingerprint& cases,
                                   const std::string& options) {
    // The options are part of the hashed text, so the same two files solved with other options
    // make another job.
    return model::fingerprint_of(std::string(model::input_name) + " = " + model::text(input) +
                                 "\n" + model::cases_name + " = " + model::text(cases) +
                                 "\nOptions = " + options_written(options) + "\n");
}

std::string minor_line(int minor_iterations) {
    char digits[model::integer_room(5)];
    return "Minor = " + std::string(digits, model::integer(minor_iterations, 5, digits));
}

bool has_option(std::string_view options, std::string_view option) {
    // Compares whole words, so an option is not found inside a longer one. In "--newton
    // --tension-only" the first word ends at 8 and the next begins at 9; after the last word end
    // is npos and the loop stops.
    for (std::size_t at = options.find_first_not_of(' '); at != std::string_view::npos;) {
        const std::size_t end = options.find(' ', at);
        if (options.substr(at, end - at) == option) return true;
        at = options.find_first_not_of(' ', end);
    }
    return false;
}

}  // namespace results
