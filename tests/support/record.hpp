// The record a run's status.txt ends with, for a status written by hand beside a report written
// by hand: the fingerprints of the files of the working directory as they stand.
#pragma once

#include <string>

namespace support {

// "Program = ...", then input.txt, cases.txt, output.txt, autocad.scr and pressures.txt, each
// "none" where the working directory has no such file; lines of the Windows platform.
std::string record_lines();

// A status without the lines that name the job and the combination its run was of: the status
// plain cablenet writes in the folder of a combination.
std::string without_job(const std::string& status);

// The text of the fingerprint of a file of the working directory ("xxh3-128:...").
std::string fingerprint_text(const std::string& name);

}  // namespace support
