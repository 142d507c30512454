// SPDX-License-Identifier: BSD-3-Clause
// Shared helpers of the tests: temporary folders, files, commands, packages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/pipeline/options.h"

namespace leaf::test {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

struct CommandResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};
// What a command gets besides its arguments.
struct CommandSetup {
  // Its standard input: never the terminal the tests run from, where a
  // program could stop and ask.
  std::filesystem::path stdinFile = "/dev/null";
  std::vector<std::string> environment;  // "NAME=value" added to (or replacing in) ours
  std::filesystem::path workingFolder;   // where it runs; empty: where the tests run
};
// Runs argv[0] with the arguments, without a shell, capturing both streams.
CommandResult RunCommand(const std::vector<std::string>& argv, const CommandSetup& setup = {});

// True when a program of that name is on PATH.
bool HaveProgram(const std::string& name);

// One member of a ZIP archive, read by Python's zipfile (not by our own code).
std::string ReadZipMember(const std::filesystem::path& archive, const std::string& member);

// The names of a ZIP archive's members in their order, as Python's zipfile
// lists them, separated by spaces and ended by a newline.
std::string ZipMemberNames(const std::filesystem::path& archive);

// Checks a .docx with Python's zipfile and XML parser; empty when valid,
// otherwise what is wrong.
std::string CheckDocx(const std::filesystem::path& docx);

// Converts with the project's real image encoder and no progress callback.
ConvertResult ConvertFile(const std::filesystem::path& in, const std::filesystem::path& out,
                          const Options& options = {});

// Folder of the shared corpus and quality documents beside the repository.
std::filesystem::path SharedDir();

// The file names of the shared corpus's PDFs, sorted.
std::vector<std::string> CorpusPdfNames();

}  // namespace leaf::test
