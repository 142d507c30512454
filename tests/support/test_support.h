// SPDX-License-Identifier: BSD-3-Clause
// Shared helpers of the tests: temporary folders, files, commands, packages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/pipeline/options.h"
#include "messages/message_texts.h"  // the words of result.error in test messages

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

// Each member of a ZIP archive and the SHA-256 digest of its bytes, a line
// each, as Python's zipfile reads them: two packages alike but for their
// ZIP timestamps give the same.
std::string ZipMemberDigests(const std::filesystem::path& archive);

// Checks a .docx with Python's zipfile and XML parser; empty when valid,
// otherwise what is wrong.
std::string CheckDocx(const std::filesystem::path& docx);

// Converts with the project's real image encoder and no progress callback.
ConvertResult ConvertFile(const std::filesystem::path& in, const std::filesystem::path& out,
                          const Options& options = {});

// The options as the off switches of tables, structure and compression
// leave them, found by the names a user types: the output these give must
// stay what a conversion gave before those three were on by default.
Options OffSwitches();

// The folder of real-world PDFs the corpus tests read: LEAF_CORPUS_DIR when
// set, else the shared corpus beside the repository. It is not part of the
// project, so a clone alone has none.
std::filesystem::path CorpusDir();

// The file names of the corpus's PDFs, sorted; empty without a corpus.
std::vector<std::string> CorpusPdfNames();

// Why a corpus suite has nothing to run, naming the suite and where the
// corpus was looked for; empty when the corpus is there.
std::string CorpusMissingReason(const std::string& suite);

}  // namespace leaf::test

// A suite with one test per corpus PDF: without a corpus it has no instance,
// which is allowed, and a test of its own is skipped saying why.
#define LEAF_CORPUS_SUITE(Suite)                                          \
  GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Suite);                    \
  TEST(Suite##Corpus, IsThere) {                                           \
    const std::string reason = ::leaf::test::CorpusMissingReason(#Suite);  \
    if (!reason.empty()) GTEST_SKIP() << reason;                           \
  }

namespace leaf::test {

}  // namespace leaf::test
