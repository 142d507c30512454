// SPDX-License-Identifier: BSD-3-Clause
// The command line of leafconv.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/pipeline/options.h"

namespace leaf::cli {

enum class Action { Convert, Help, Version, Usage };

// The name that stands for standard input (as the input) or standard output
// (as the output).
inline constexpr char kStandardStream[] = "-";

struct Arguments {
  Action action = Action::Usage;
  Options options;
  std::filesystem::path input;
  std::filesystem::path output;
  bool inputIsStdin = false;
  bool outputIsStdout = false;
  bool passwordGiven = false;  // --password, even an empty one
  std::optional<std::filesystem::path> passwordFile;
};

extern const char* const kUsageText;

// Parses the arguments after the program name.
Arguments ParseArguments(const std::vector<std::string>& args);

// The default output: the input with its extension replaced by ".docx".
std::filesystem::path DefaultOutputPath(const std::filesystem::path& input);

// What --version prints: the program's version and the PDFium build it uses.
std::string VersionText();

}  // namespace leaf::cli
