// SPDX-License-Identifier: BSD-3-Clause
// Each file of the desktop program's batch converted in a worker process of
// its own, so that a PDF that brings the converter down takes only that
// process with it and its row fails, while the window and the rest of the
// batch go on. The worker is the desktop program itself started with
// `--worker` (the command line's worker: the same arguments, report and
// password pipe).
#pragma once

#include <optional>
#include <string>

#include "gui/converter.h"

namespace leafpress {

// The program file the workers run: this very program, whatever PATH or
// argv[0] say, so a worker is always of the window's own version.
inline constexpr char kOwnProgramFile[] = "/proc/self/exe";

// Converts each file by running `program --worker [options] -- INPUT OUTPUT`:
// the options as arguments, the password on the worker's standard input,
// pages and the result read back from its standard output. When `progress`
// answers false (Stop) the worker is told to stop at its next page, and is
// ended outright when it does not; no partial file is left either way. A
// worker that ends without its result fails the file with
// kConverterStopped; one that cannot be started, with kConverterNotStarted.
Converter WorkerProcessConverter(std::string program = kOwnProgramFile);

// A program's entry for `--worker`: with it as the first argument, converts
// the one file and returns the exit code; otherwise nothing, and the
// program goes on as usual.
std::optional<int> RunIfWorker(int argc, char** argv);

}  // namespace leafpress
