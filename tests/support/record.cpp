/*
 * Builds the closing record of a status from whatever files stand in the working directory at the
 * moment of the call, and filters the job lines out of a status text.
 */
#include "support/record.hpp"

#include <filesystem>

#include "model/fingerprint.hpp"

namespace support {

std::string fingerprint_text(const std::string& name) {
    return model::text(model::fingerprint_of_file(name));
}

std::string without_job(const std::string& status) {
    std::string kept;
    for (std::size_t at = 0; at < status.size();) {
        std::size_t end = status.find('\n', at);
        // A last line without a line feed is handled too: end then becomes the size of the text,
        // which also stops the loop.
        end = end == std::string::npos ? status.size() : end + 1;
        const std::string line = status.substr(at, end - at);
        if (!line.starts_with("Job = ") && !line.starts_with("Combination = ")) kept += line;
        at = end;
    }
    return kept;
}

std::string record_lines() {
    std::string lines = std::string("Program = cablenet ") + CABLENET_VERSION + "\r\n";
    for (const char* name :
         {"input.txt", "cases.txt", "output.txt", "autocad.scr", "pressures.txt"})
        lines += std::string(name) + " = " +
                 (std::filesystem::exists(name) ? fingerprint_text(name) : "none") + "\r\n";
    return lines;
}

}  // namespace support
