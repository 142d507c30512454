// SPDX-License-Identifier: BSD-3-Clause
// Nothing typed on leafconv's command line destroys a file: a document that
// would replace a PDF is refused before anything is read, problems with the
// named files are reported (with the file and the system's reason) before
// any page is converted, a stopped conversion leaves no partial file, a
// piped stream that is no PDF is judged by its first kilobyte, and the
// password stays out of the batch workers' environment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/leafconv_runs.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"
#include "tests/support/tiny_file_system.h"

extern char** environ;

namespace leaf::test {
namespace {

namespace fs = std::filesystem;

std::string OnePagePdf(const std::string& text) {
  return BuildPdf({{612, 792, TextAt(72, 700, "F1", 12, text), ""}});
}

// A text document whose conversion takes long enough to be stopped midway.
std::string ManyPagePdf(int pageCount) {
  std::vector<FixturePage> pages(static_cast<size_t>(pageCount));
  for (int p = 0; p < pageCount; ++p) {
    for (int line = 0; line < 40; ++line) {
      pages[static_cast<size_t>(p)].content +=
          TextAt(72, 740 - line * 16, "F1", 11,
                 "Page " + std::to_string(p + 1) + " line " + std::to_string(line + 1) +
                     ": the quick brown fox jumps over the lazy dog");
    }
  }
  return BuildPdf(pages);
}

// Every file under `folder`, each told by its kind, size and a hash of its
// contents (short enough to read when two snapshots differ).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (!entry.is_regular_file()) {
      files[name] = "folder";
      continue;
    }
    const std::string bytes = ReadFile(entry.path());
    const char* kind = bytes.rfind("%PDF", 0) == 0 ? "PDF" : bytes.rfind("PK", 0) == 0 ? "ZIP" : "file";
    files[name] = std::string(kind) + " of " + std::to_string(bytes.size()) + " bytes, hash " +
                  std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// Each command runs in a folder of its own holding two PDFs, PDFs named
// like documents, a folder and two lists, and must leave every file as it
// was: refusals (exit 2) come before anything is read, and the other
// problems (exit 1) before any page is converted, naming the file.
TEST(OutputSafety, RefusalsAndFileProblemsTouchNothing) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      // "leafconv *.pdf" in a folder of two PDFs, and the same PDF twice.
      {{"a.pdf", "b.pdf"}, 2,
       "Error: refusing to write a document to 'b.pdf', which is named like a PDF; to convert "
       "several files, name a folder for them with -o FOLDER\n"},
      {{"a.pdf", "a.pdf"}, 2,
       "Error: refusing to write a document to 'a.pdf', which is named like a PDF; to convert "
       "several files, name a folder for them with -o FOLDER\n"},
      {{"-", "new.PdF"}, 2,
       "Error: refusing to write a document to 'new.PdF', which is named like a PDF; to convert "
       "several files, name a folder for them with -o FOLDER\n"},
      // A PDF named like a document is its own default output, by any path.
      {{"r.docx"}, 2, "Error: refusing to write the document over its own PDF 'r.docx': name another output file\n"},
      {{"r.docx", "./r.docx"}, 2,
       "Error: refusing to write the document over its own PDF 'r.docx': name another output file\n"},
      {{"a.pdf", "hard-link.docx"}, 2,
       "Error: refusing to write the document over its own PDF 'a.pdf': name another output file\n"},
      {{"d/r.docx", "-o", "d"}, 2, "Error: d/r.docx would be written over itself\n"},
      {{"--from", "self-list"}, 2, "Error: r.docx would be written over itself\n"},
      {{"d/r.docx", "x/r.pdf", "-o", "d"}, 2,
       "Error: d/r.docx would be written over itself\nError: x/r.pdf would be written over d/r.docx\n"},
      // A NUL-separated list read by lines would misname every output.
      {{"--from", "nul-list"}, 2,
       "Error: The list nul-list holds NUL bytes: give -0 to read a list of paths ended by NUL bytes\n"},
      {{"nope.pdf"}, 1, "Error: cannot open 'nope.pdf': No such file or directory\n"},
      {{"sub"}, 1, "Error: 'sub' is a directory\n"},
      {{"a.pdf", "sub"}, 1, "Error: 'sub' is a directory\n"},
      {{"a.pdf", "no-folder/a.docx"}, 1, "Error: cannot write 'no-folder/a.docx': No such file or directory\n"},
      {{"a.pdf", "a.pdf/a.docx"}, 1, "Error: cannot write 'a.pdf/a.docx': Not a directory\n"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += " " + a;
    SCOPED_TRACE("leafconv" + joined);
    TempDir dir;
    WriteFile(dir / "a.pdf", OnePagePdf("A"));
    WriteFile(dir / "b.pdf", OnePagePdf("B"));
    WriteFile(dir / "r.docx", OnePagePdf("R"));
    fs::create_directories(dir / "d");
    fs::create_directories(dir / "x");
    fs::create_directories(dir / "sub");
    WriteFile(dir / "d/r.docx", OnePagePdf("D"));
    WriteFile(dir / "x/r.pdf", OnePagePdf("X"));
    fs::create_hard_link(dir / "a.pdf", dir / "hard-link.docx");
    WriteFile(dir / "self-list", "r.docx\n");
    WriteFile(dir / "nul-list", std::string("a.pdf\0b.pdf\0", 12));
    const auto before = Snapshot(dir.path());

    CommandSetup setup;
    setup.workingFolder = dir.path();
    setup.stdinFile = dir / "a.pdf";
    const CommandResult r = RunLeafconv(c.args, setup);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

// A run removes a stale partial file of its own target whatever its
// outcome, also when it fails before writing anything.
TEST(OutputSafety, AStalePartialGoesWhateverTheOutcome) {
  TempDir dir;
  const std::string locked = LockedPdf(dir.path());
  WriteFile(dir / "text.pdf", "not a PDF at all\n");
  struct Case {
    std::vector<std::string> args;
    std::string target;
    int code;
    std::string err;
  } cases[] = {
      {{"text.pdf"}, "text.docx", 1, "Error: Not a PDF file or the PDF is corrupted\n"},
      {{"locked.pdf", "--password", "bad"}, "locked.docx", 3, "Error: Wrong password\n"},
  };
  for (const Case& c : cases) {
    if (c.target == "locked.docx" && locked.empty()) continue;  // qpdf missing
    SCOPED_TRACE(c.args[0]);
    WriteFile(dir / (c.target + ".partial"), std::string(100000, 'x'));
    CommandSetup setup;
    setup.workingFolder = dir.path();
    const CommandResult r = RunLeafconv(c.args, setup);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / (c.target + ".partial"))));
    EXPECT_FALSE(fs::exists(dir / c.target));
  }
}

// An output folder that cannot be written is reported before the first page
// (a 1,000-page book used to be converted first), and a full disk gives the
// system's reason. Both need a tmpfs of their own (root).
TEST(OutputSafety, OutputFolderProblemsComeFirstAndGiveTheReason) {
  TempDir dir;
  WriteFile(dir / "in.pdf", ManyPagePdf(40));
  TinyFileSystem readOnly(dir / "read-only", TinyFileSystem::Access::kReadOnly);
  if (!readOnly.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << readOnly.error();
  const std::string target = (dir / "read-only/in.docx").string();
  const CommandResult early = RunLeafconv({(dir / "in.pdf").string(), target});
  EXPECT_EQ(early.exitCode, 1);
  EXPECT_EQ(early.err, "Error: cannot write '" + target + "': Read-only file system\n");

  TinyFileSystem full(dir / "full");
  ASSERT_TRUE(full.mounted()) << full.error();
  {
    std::ofstream filler(dir / "full/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (full.FreeBytes() > 0 && filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const CommandResult late = RunLeafconv({(dir / "in.pdf").string(), (dir / "full/in.docx").string()});
  EXPECT_EQ(late.exitCode, 1);
  EXPECT_EQ(late.err, "Error: Cannot write output file: No space left on device\n");
  EXPECT_FALSE(fs::exists(dir / "full/in.docx.partial"));
}

struct Ending {
  int signal = 0;     // the signal that ended it, or 0
  int exitCode = -1;  // when it exited
  std::string err;
};

// Starts leafconv with the arguments, sends `signal` once its standard
// error shows `cue` (never, when the cue is empty) and reports how it ended.
Ending SignalWhenShown(const std::vector<std::string>& arguments, const std::string& cue, int signal) {
  // Standard error is a pseudo-terminal: the cue is the progress line.
  int errPipe[2];
  OpenPseudoTerminal(errPipe);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  std::vector<std::string> args = {LEAF_LEAFCONV};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(errPipe[1]);
  if (rc != 0) {
    close(errPipe[0]);
    throw std::runtime_error("cannot start leafconv");
  }
  Ending ending;
  bool sent = cue.empty();
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(errPipe[0], buffer, sizeof buffer)) > 0) {
    ending.err.append(buffer, static_cast<size_t>(n));
    if (!sent && ending.err.find(cue) != std::string::npos) {
      kill(pid, signal);  // a finished leafconv is a zombie until reaped: no other process is hit
      sent = true;
    }
  }
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ending.exitCode = WEXITSTATUS(status);
  return ending;
}

// Ctrl-C (or kill) during the pages cancels at the next page; during the
// write the document is finished. Either way no partial file stays, the old
// document is whole or replaced by a complete one, and leafconv ends by the
// signal, as a stopped batch does.
TEST(OutputSafety, AStoppedConversionLeavesNoPartialFile) {
  constexpr int kPages = 300;
  TempDir dir;
  WriteFile(dir / "book.pdf", ManyPagePdf(kPages));
  const std::string lastPage = "Page " + std::to_string(kPages) + "/" + std::to_string(kPages);
  struct Case {
    int signal;
    std::string cue;
    bool duringPages;
  } cases[] = {
      {SIGINT, "Page 2/", true},
      {SIGTERM, "Page 2/", true},
      {SIGINT, lastPage, false},  // the package is being written
  };
  const std::string old = "the old document";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue + " " + strsignal(c.signal));
    WriteFile(dir / "book.docx", old);
    const Ending e = SignalWhenShown({(dir / "book.pdf").string(), (dir / "book.docx").string()}, c.cue,
                                     c.signal);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "book.docx.partial")));
    if (c.duringPages) {
      EXPECT_EQ(e.signal, c.signal) << e.err;
      EXPECT_EQ(e.err.substr(e.err.rfind('\n', e.err.size() - 2) + 1), "Stopped\n");
      EXPECT_EQ(ReadFile(dir / "book.docx"), old);
    } else {
      // Stopped while writing, or finished just before the signal came.
      EXPECT_TRUE(e.signal == c.signal || e.exitCode == 0) << e.signal << " " << e.exitCode << e.err;
      EXPECT_EQ(CheckDocx(dir / "book.docx"), "");
    }
  }
}

// A stream that is no PDF is refused after its first kilobyte, not read to
// the 4 GB limit: what leafconv leaves unread stays for the next reader.
// The header may start anywhere in the first 1,024 bytes, as for a file.
TEST(OutputSafety, APipedStreamIsJudgedByItsFirstKilobyte) {
  const CommandResult zeros = RunCommand(
      {"sh", "-c",
       "head -c 64M /dev/zero | { LEAFCONV_PASSWORD= \"$1\" - - >/dev/null; echo \"exit $?\" >&2; wc -c; }",
       "sh", LEAF_LEAFCONV});
  EXPECT_EQ(zeros.err, "Error: Not a PDF file or the PDF is corrupted\nexit 1\n");
  EXPECT_GT(std::stoll(zeros.out), 60ll << 20);

  TempDir dir;
  const std::string pdf = OnePagePdf("Late header");
  struct Case {
    size_t junk;
    int code;
  } cases[] = {{1024, 0}, {1025, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.junk) + " bytes before the header");
    WriteFile(dir / "late.pdf", std::string(c.junk, ' ') + pdf);
    CommandSetup piped;
    piped.stdinFile = dir / "late.pdf";
    const CommandResult fromPipe = RunLeafconv({"-", (dir / "piped.docx").string()}, piped);
    const CommandResult fromFile = RunLeafconv({(dir / "late.pdf").string()});
    EXPECT_EQ(fromPipe.exitCode, c.code) << fromPipe.err;
    EXPECT_EQ(fromFile.exitCode, c.code) << fromFile.err;
  }
}

// The batch hands its workers the password through a pipe; a copy in their
// environment would be readable in /proc while they run.
TEST(OutputSafety, WorkersDoNotInheritThePassword) {
  TempDir dir;
  WriteFile(dir / "book.pdf", ManyPagePdf(200));
  const std::string secret = "LEAFCONV_PASSWORD=not-for-workers";
  std::vector<std::string> args = {LEAF_LEAFCONV, "--jobs", "1", "-o", (dir / "out").string(),
                                   (dir / "book.pdf").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string entry = secret;
  char* envp[] = {entry.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t batch = 0;
  ASSERT_EQ(posix_spawn(&batch, argv[0], &actions, nullptr, argv.data(), envp), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The worker once it runs its own program (before exec it still holds
  // the batch's environment).
  std::string workerEnvironment;
  bool found = false;
  pid_t ended = 0;
  while (!found && (ended = waitpid(batch, nullptr, WNOHANG)) == 0) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string stat = ReadFile(entry.path() / "stat");
      const size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      int parent = 0;
      char state = 0;
      if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2 || parent != batch) continue;
      if (ReadFile(entry.path() / "cmdline").find("--worker") == std::string::npos) continue;
      workerEnvironment = ReadFile(entry.path() / "environ");
      found = true;
      break;
    }
    usleep(1000);
  }
  if (ended == 0) {  // still running (never signal a reaped process id)
    kill(batch, SIGTERM);
    waitpid(batch, nullptr, 0);
  }
  ASSERT_TRUE(found) << "the worker ended before it was seen";
  EXPECT_EQ(workerEnvironment.find("LEAFCONV_PASSWORD"), std::string::npos) << workerEnvironment;
}

}  // namespace
}  // namespace leaf::test
