// The command line of leafconv.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/pipeline/options.h"

namespace leaf::cli {

enum class Action { Convert, Help, Usage };

struct Arguments {
  Action action = Action::Usage;
  Options options;
  std::filesystem::path input;
  std::filesystem::path output;
};

extern const char* const kUsageText;

// Parses the arguments after the program name.
Arguments ParseArguments(const std::vector<std::string>& args);

// The default output: the input with its extension replaced by ".docx".
std::filesystem::path DefaultOutputPath(const std::filesystem::path& input);

}  // namespace leaf::cli
