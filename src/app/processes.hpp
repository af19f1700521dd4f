// Independent jobs run side by side in processes of their own: each job is a child of this
// program, so it has its working directory, its signal handlers and its files to itself, and
// computes exactly what it computes alone. A child that fails tells the parent why; the parent
// ends the whole through the program's one failure path once every child has ended.
#pragma once

#include <functional>
#include <string>

namespace app {

// Runs job(1) .. job(count), at most at_once at a time, each in a child process begun in the
// order of the numbers. Standard output is flushed before each child begins, so that no line is
// written twice; a child writes its own lines whole. A job that throws ends its child with the
// error; the others go on. Once all have ended, throws the error of the lowest-numbered job that
// failed, its message begun with name(number) and followed by how many failed. A child that
// dies of SIGKILL or SIGTERM (as the parent does) ends like that, and when the parent dies its
// children are sent SIGTERM, which removes their temporary files. Returns whether every child
// could write its standard output: a job whose output was lost (a closed pipe, a full device)
// has still done its work, and is no failure of it; the caller tells the loss, once.
bool in_processes(int count, int at_once, const std::function<void(int)>& job,
                  const std::function<std::string(int)>& name);

}  // namespace app
