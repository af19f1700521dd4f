// The one failure path of cablenet and its companion commands: every error that ends a command
// is reported on standard error as a line end and "raised NAME : message", with exit status 1.
#pragma once

#include <functional>

namespace app {

// Runs a whole command and returns its exit status, or 1 after reporting the error that ended
// it. explain, when given, runs before the report of an error of the program's own kinds, to add
// what the command knows about it on standard output.
int guarded(const std::function<int()>& command, const std::function<void()>& explain = nullptr);

}  // namespace app
