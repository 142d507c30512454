// SPDX-License-Identifier: BSD-3-Clause
// Starting a worker process: this very program (fork + exec of
// /proc/self/exe) or another that answers --worker the same way, its
// arguments in a fixed vector, its standard input and output on descriptors
// the caller gives and takes; never a password in its environment. Used by
// the batch (a file per worker), by page workers (runs of one document's
// pages) and by the desktop program's batch.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace leaf::cli {

struct WorkerProcess {
  pid_t pid = -1;
  int output = -1;  // read end of its standard output
};

// Starts the program with `args` (args[0] is the name it shows), its
// standard input on `input` (closed here in every case). When exec fails
// the child writes `cannotStart` to its standard output and ends with
// failure. False when no process could be started (nothing to reap).
bool StartWorkerProcess(std::vector<std::string> args, int input, std::string_view cannotStart,
                        WorkerProcess& worker);
// The same with the program file named.
bool StartWorkerProcess(const std::string& program, std::vector<std::string> args, int input,
                        std::string_view cannotStart, WorkerProcess& worker);

// A worker's standard input: a pipe holding `password` (which fits the
// pipe's buffer, so writing it cannot block), or /dev/null when it is empty.
// The descriptor to pass as `input` above, or -1 when none could be made.
int WorkerInput(const std::string& password);

}  // namespace leaf::cli
