#include "support/record.hpp"

#include <filesystem>

#include "model/fingerprint.hpp"

namespace support {

std::string fingerprint_text(const std::string& name) {
    return model::text(model::fingerprint_of_file(name));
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
