// SPDX-License-Identifier: BSD-3-Clause
// The command line of leafconv.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/pipeline/options.h"

namespace leaf::cli {

// Convert: one PDF to one document. Batch: several PDFs (named, or listed by
// --from) in worker processes. Worker: what a batch starts for each PDF.
// PageWorker: what a conversion with --jobs starts to read runs of pages.
enum class Action { Convert, Batch, Worker, PageWorker, Help, Version, Usage };

// The name that stands for standard input (as the input) or standard output
// (as the output).
inline constexpr char kStandardStream[] = "-";

struct Arguments {
  Action action = Action::Usage;
  // With Action::Usage: what is wrong, in one line; empty when nothing at
  // all was given.
  std::string error;
  Options options;
  std::filesystem::path input;
  std::filesystem::path output;
  bool inputIsStdin = false;
  bool outputIsStdout = false;
  bool passwordGiven = false;  // --password, even an empty one
  bool strict = false;         // --strict: a document written with warnings exits with 4
  std::optional<std::filesystem::path> passwordFile;

  // Batch (and Worker: exactly one input and its output).
  std::vector<std::filesystem::path> inputs;         // as named on the command line
  std::optional<std::filesystem::path> outputFolder;  // -o; else beside each PDF
  std::optional<std::filesystem::path> listFile;      // --from; "-" is standard input
  bool listNulSeparated = false;                      // -0
  // --jobs; 0: not given. A batch then runs one file per processor, a
  // single conversion reads its pages in this process.
  int32_t jobs = 0;
};

// The option that marks a worker's command line (not in the usage text: a
// batch starts its workers with it).
inline constexpr char kWorkerOption[] = "--worker";

// Parses the arguments after the program name: the conversion options of
// the option table, leafconv's own (program_options.h), and file names.
Arguments ParseArguments(const std::vector<std::string>& args);

// The arguments that give a worker the same options: every row of the
// option table whose member differs from its default (the password travels
// on the worker's standard input instead).
std::vector<std::string> OptionArguments(const Options& options);

// The default output: the input with its extension replaced by ".docx".
std::filesystem::path DefaultOutputPath(const std::filesystem::path& input);

// What --version prints: the program's version and the PDFium build it uses.
std::string VersionText();

}  // namespace leaf::cli
