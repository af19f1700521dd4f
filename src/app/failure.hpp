// The one failure path of cablenet and its companion commands: every error that ends a command
// is reported on standard error as a line end and "raised NAME : message", with exit status 1.
#pragma once

#include <cstdio>
#include <functional>

namespace app {

// What the failure path says of a standard output that lost a write; a command that has written
// files by then adds which.
inline constexpr const char* lost_output = "standard output cannot be written";

// Whether stream has lost a write, once what it buffers is flushed: a full device, or a pipe
// whose reader is gone (guarded ignores SIGPIPE, so that the write fails with EPIPE instead of
// ending the program mid-way). A write that failed earlier, even in a flush of the command's
// own, leaves the error indicator set: the output is lost whether or not this flush has anything
// to do.
bool lost(std::FILE* stream);

// Runs a whole command and returns its exit status, or 1 after reporting the error that ended
// it. explain, when given, runs before the report of an error of the program's own kinds, to add
// what the command knows about it on standard output.
int guarded(const std::function<int()>& command, const std::function<void()>& explain = nullptr);

}  // namespace app
