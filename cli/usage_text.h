// SPDX-License-Identifier: BSD-3-Clause
// What leafconv prints about its own use: the help text, made from the
// option rows, and the lines that answer a command line it cannot run.
#pragma once

#include <string>
#include <string_view>

namespace leaf::cli {

// The program's name in its messages.
inline constexpr char kProgramName[] = "leafconv";

// The forms of the command line, one "Usage:" line each.
std::string ShortUsageText();

// What --help prints: the forms, one line (or more) per option, and notes.
std::string UsageText();

// The help line of one option, as UsageText shows it: its names from the
// third column, its text from the twenty-first, wrapped to 79 columns.
std::string OptionHelpLines(std::string_view names, std::string_view text);

// The answer to a usage error: "leafconv: PROBLEM" and the line that points
// to --help. With no problem (nothing was given at all), the forms of the
// command line instead of the first line.
std::string UsageErrorText(const std::string& problem);

}  // namespace leaf::cli
