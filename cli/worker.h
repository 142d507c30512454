// SPDX-License-Identifier: BSD-3-Clause
// One file of a batch, converted in a process of its own: the worker side
// (`leafconv --worker [options] -- INPUT OUTPUT`) and the report it sends
// back on its standard output. The password, if any, comes on its standard
// input, never on its command line or in its environment.
#pragma once

#include <string>
#include <utility>

#include "cli/arguments.h"
#include "core/pipeline/options.h"

namespace leaf::cli {

// A failure of the program's own, outside the conversion, in its own words.
inline ConversionError ProgramError(std::string message) {
  return ConversionError{ErrorCode::kOther, 0, 0, std::move(message)};
}

// Converts parsed.input to parsed.output, reports on standard output and
// returns the exit code a single conversion would have. SIGINT, SIGTERM and
// SIGHUP cancel it at the next page, so that it stops without a partial file.
int RunWorker(const Arguments& parsed);

// The report: one line per warning (its page, code and numbers), then one
// closing line (a failure's code and numbers, and the words a program's own
// failure or an unexpected one brings, kept on their line: line ends become
// spaces).
std::string FormatReport(const ConvertResult& result);

// The report of a worker that could not be started, which the starting
// side writes in its place (made before the start: writing it must not
// allocate then).
std::string CannotStartReport();

// Reads a report back. False when it is incomplete (the worker ended before
// its closing line); what was read is kept. Page lines are skipped.
bool ParseReport(const std::string& text, ConvertResult& result);

// The line a worker sends after each page, before its report, so that the
// batch can show how far it has got.
std::string FormatPageLine(int page, int pageCount);
// Reads a page line (without its line end); false for any other line.
bool ParsePageLine(const std::string& line, int& page, int& pageCount);

}  // namespace leaf::cli
