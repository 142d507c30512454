// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "core/image/encode_image.h"
#include "core/model/option_table.h"
#include "core/pipeline/convert.h"

// environ supplies the inherited environment that is merged into the child's envp below.
extern char** environ;

namespace leaf::test {

// Each name combines a random number with the attempt number. create_directory returns false when
// the path already exists, so a name clash simply tries again, up to 100 times.
TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("leaftest-" + std::to_string(rd()) + std::to_string(attempt));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

// Owner permissions are added back first so remove_all can go into folders that a test made
// read-only. The error_code overloads keep the destructor from throwing.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after the write, so a failed open or a short write both throw.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  // A missing file gives an empty string rather than an exception.
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandSetup& setup) {
  // Entries in setup.environment come first. Each inherited entry is kept only when no added entry
  // starts with the same "NAME=". For example, an added "HOME=/x" hides the inherited HOME.
  std::vector<std::string> environment = setup.environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : setup.environment) replaced |= added.rfind(name, 0) == 0;
    if (!replaced) environment.push_back(text);
  }
  std::vector<char*> envp;
  // envp points into `environment`, which must stay alive until posix_spawnp has returned.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard input is always opened from setup.stdinFile, while stdout and stderr go
  // to the write ends of the two pipes.
  posix_spawn_file_actions_addopen(&actions, 0, setup.stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  // The child closes the read ends it inherited, so only the parent reads from the pipes.
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  if (!setup.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, setup.workingFolder.c_str());
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write ends right after the spawn. Otherwise read would never return 0,
  // and the loop below would not end when the child exits.
  close(outPipe[1]);
  close(errPipe[1]);
  CommandResult result;
  // A spawn failure reports 127, the same exit code a shell gives for a command it cannot run,
  // with empty output.
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    result.exitCode = 127;
    return result;
  }
  // Both pipes are polled together. Reading one pipe to its end first could stall if the child
  // fills the other pipe and blocks.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe's fd is set to -1, which poll ignores. POLLHUP also counts as readable here,
      // so the final read returns 0 and closes it.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal maps to 128 plus the signal number, as shells report it. For example,
  // SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool HaveProgram(const std::string& name) {
  // `name` is placed into the shell line without quoting.
  return RunCommand({"sh", "-c", "command -v " + name + " >/dev/null"}).exitCode == 0;
}

std::string ReadZipMember(const std::filesystem::path& archive, const std::string& member) {
  // Python's zipfile takes member names literally (unzip would read "[...]" as a pattern).
  CommandResult r = RunCommand(
      {"python3", "-c",
       "import sys,zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
       archive.string(), member});
  // Any failure throws, with Python's error output in the message.
  if (r.exitCode != 0) throw std::runtime_error("cannot read " + member + ": " + r.err);
  return r.out;
}

std::string ZipMemberNames(const std::filesystem::path& archive) {
  // Names come back joined by single spaces with a trailing newline from print. The exit code is
  // not checked, so a failure gives an empty or partial string.
  return RunCommand({"python3", "-c",
                     "import sys,zipfile; print(' '.join(zipfile.ZipFile(sys.argv[1]).namelist()))",
                     archive.string()})
      .out;
}

std::string ZipMemberDigests(const std::filesystem::path& archive) {
  const CommandResult r = RunCommand(
      {"python3", "-c",
       "import hashlib,sys,zipfile\n"
       "z=zipfile.ZipFile(sys.argv[1])\n"
       "for n in z.namelist(): print(n, hashlib.sha256(z.read(n)).hexdigest())",
       archive.string()});
  // A failed run is recorded as a test failure, but whatever output there was is still returned.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

std::string CheckDocx(const std::filesystem::path& docx) {
  CommandResult r = RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/check_docx.py", docx.string()});
  // An empty result means the checker script passed. Otherwise its stdout and stderr are returned
  // together as the explanation.
  if (r.exitCode == 0) return {};
  return r.out + r.err;
}

Options OffSwitches() {
  Options options;
  for (const std::string_view name : {"--no-tables", "--no-structure", "--no-compress"}) {
    // Each switch is looked up by name in kOptionTable. A name with no row, or a row with no flag,
    // is reported as a test failure and skipped, so the other switches are still applied.
    const auto row = std::find_if(std::begin(kOptionTable), std::end(kOptionTable),
                                  [name](const OptionRow& r) { return r.name == name; });
    if (row == std::end(kOptionTable) || !row->flag) {
      ADD_FAILURE() << name << " is no switch";
      continue;
    }
    // row->flag is a pointer to an Options member, and the row's own `sets` value is stored
    // through it.
    options.*row->flag = row->sets;
  }
  return options;
}

ConvertResult ConvertFile(const std::filesystem::path& in, const std::filesystem::path& out,
                          const Options& options) {
  // An empty ProgressCallback is passed, together with EncodeImage for encoding images.
  return Convert(in, out, options, ProgressCallback(), EncodeImage);
}

std::filesystem::path CorpusDir() {
  // A non-empty LEAF_CORPUS_DIR takes priority. An empty value counts as unset.
  if (const char* dir = std::getenv("LEAF_CORPUS_DIR"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::path(LEAF_SOURCE_DIR) / ".." / "shared" / "corpus";
}

std::vector<std::string> CorpusPdfNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overload turns a missing or unreadable folder into an empty list. The ".pdf"
  // match is case-sensitive.
  for (const auto& entry : std::filesystem::directory_iterator(CorpusDir(), ec)) {
    if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
  }
  // Sorting gives a fixed order, since directory_iterator returns entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string CorpusMissingReason(const std::string& suite) {
  // An empty result means there is at least one PDF to run. Otherwise the message says where it
  // looked and how to point it somewhere else.
  if (!CorpusPdfNames().empty()) return {};
  return suite + ": skipped, no PDFs in " + CorpusDir().string() +
         " (set LEAF_CORPUS_DIR to a folder of PDFs to run it)";
}

}  // namespace leaf::test
