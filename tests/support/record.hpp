// The record a run's status.txt ends with, for a status written by hand beside a report written
// by hand: the fingerprints of the files of the working directory as they stand.
#pragma once

#include <string>

namespace support {

// "Program = ...", then input.txt, cases.txt, output.txt, autocad.scr and pressures.txt, each
// "none" where the working directory has no such file; lines of the Windows platform.
std::string record_lines();

// The text of the fingerprint of a file of the working directory ("xxh3-128:...").
std::string fingerprint_text(const std::string& name);

}  // namespace support
