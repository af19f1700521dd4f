/*
 * Turns the status text a run leaves beside its report into a RunStatus, and decides whether the
 * two came from the same run. The report has to be read first, because its minor iterations and
 * energy are what the status is compared with. One overload supplies the usual names, the next
 * opens the file, and the last parses and compares. A missing file or a mismatch comes back as a
 * status that is not known, with the reason in words, while malformed text throws.
 */
#include "drawing/run_status.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/errors.hpp"
#include "reader/open.hpp"
#include "results/status.hpp"

namespace drawing {

namespace {

using model::DataError;

// No status cablenet writes comes near this: a few short lines and the method's notes.
constexpr std::size_t kLongest = 1 << 16;

// Strips blanks only, not tabs. The early return is needed because substr throws when it starts at
// npos, as it would for a line of blanks.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The whole word must be the number: "12x" stops before its end and is refused, though value
// already holds 12 by then.
bool whole_integer(std::string_view word, int& value) {
    const char* last = word.data() + word.size();
    const auto result = std::from_chars(word.data(), last, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == last;
}

std::string quoted(std::string_view line) {
    std::string text = "\"";
    for (std::size_t i = 0; i < line.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        text += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    }
    return text + (line.size() > 40 ? "...\"" : "\"");
}

// Whether two figures are the same, a value that is not a number the same as another.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

RunStatus read_status(std::FILE* file, const std::string& name, const Report& report) {
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, got);
        // Checked after each block, so at most one block beyond the limit is ever held.
        if (text.size() > kLongest)
            throw DataError(name + ": longer than any status cablenet writes (" +
                            std::to_string(kLongest) + " bytes)");
    }
    // fread returns 0 both at the end and on a failure; only ferror tells them apart.
    if (std::ferror(file))
        throw model::NameError(name + ": cannot be read (" + std::strerror(errno) + ")");

    RunStatus status;
    bool energy_found = false;
    double energy = 0.0;
    int number = 0;
    // The views taken below point into text, so it must not change during this loop. A final line
    // feed starts no further line: for "Optimal\n" at becomes 8, the size, and the loop ends.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (number == 1) {
            if (line != "Optimal" && line != "NOT Optimal")
                throw DataError(where + "expected \"Optimal\" or \"NOT Optimal\", found " +
                                quoted(line));
            status.optimal = line == "Optimal";
            continue;
        }
        // The first separator splits the line, so "Note = a = b" has the value "a = b".
        const std::size_t equals = line.find(" = ");
        if (equals == std::string_view::npos)
            throw DataError(where + "expected a line \"NAME = VALUE\", found " + quoted(line));
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = trimmed(line.substr(equals + 3));
        // Only the first two lines have a fixed place. Later names come in any order, and a
        // repeated one replaces the earlier value, except notes, which accumulate.
        if (number == 2) {
            if (key != "Minor" || !whole_integer(value, status.minor_iterations))
                throw DataError(where + "expected \"Minor = \" and the minor iterations, found " +
                                quoted(line));
        } else if (key == "Method") {
            status.method = value;
        } else if (key == "Options") {
            status.options = value;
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
            status.notes.emplace_back(line.substr(equals + 3));
        }
        // Any other line is of a later cablenet, and passed over.
    }
    if (number < 2)
        throw model::EndError(name + ":" + std::to_string(number > 0 ? number : 1) +
                              ": the file ends before the minor iterations");
    if (!energy_found)
        throw model::EndError(name + ":" + std::to_string(number) +
                              ": the file ends before the total potential energy");
    // The energies must be equal exactly, with no tolerance; two NaN count as equal, so a run that
    // ended without a number still matches its report.
    if (status.minor_iterations != report.minor_iterations || !same(energy, report.energy)) {
        status.unknown = name + " is of another run than output.txt";
        return status;
    }
    status.known = true;
    return status;
}

RunStatus read_status(const std::string& name, const std::string& report_name,
                      const Report& report) {
    // Cleared so that ENOENT below can only come from this fopen.
    errno = 0;
    std::FILE* opened = std::fopen(name.c_str(), "rb");
    if (opened == nullptr && errno == ENOENT) {
        RunStatus status;
        status.unknown = "no " + name + " beside " + report_name + " (a report of an older run)";
        return status;
    }
    // Any other reason it cannot be opened is told as for every file read.
    const reader::File file(opened != nullptr ? opened : reader::open(name.c_str()).release());
    RunStatus status = read_status(file.get(), name, report);
    // The parser's reason names output.txt; this puts in the report name the caller gave.
    if (!status.known) status.unknown = name + " is of another run than " + report_name;
    return status;
}

RunStatus read_status(const Report& report) {
    return read_status(results::status_name, "output.txt", report);
}

// False also when the status is not known, so false does not prove the run went without the
// option.
bool ran_tension_only(const RunStatus& run) {
    if (!run.known) return false;
    // The options are words separated by blanks.
    const std::string_view options = run.options;
    for (std::size_t at = options.find_first_not_of(' '); at != std::string_view::npos;) {
        // For the last word end is npos: substr then stops at the end of the text, and the next
        // search gives npos, which ends the loop.
        const std::size_t end = options.find(' ', at);
        if (options.substr(at, end - at) == "--tension-only") return true;
        at = options.find_first_not_of(' ', end);
    }
    return false;
}

}  // namespace drawing
