// SPDX-License-Identifier: BSD-3-Clause
// One long PDF read by page worker processes (--jobs with one file): the
// document is the one a single process writes, a worker that dies fails
// the conversion with a message naming its pages, and a stopped conversion
// leaves neither a partial file nor a worker behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/leafconv_runs.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

// The spawned leafconv gets the test's own environment through this.
extern char** environ;

namespace leaf::test {
namespace {

namespace fs = std::filesystem;

// Pages of a few paragraphs each, far more than page workers start at.
std::string LongPdf(int pageCount) {
  // Each page gets a heading at y 740 and 30 lines stepping down 20 units from y 700, so the last
  // line sits at 700 - 29*20 = 120.
  std::vector<FixturePage> pages(static_cast<size_t>(pageCount));
  for (int p = 0; p < pageCount; ++p) {
    std::string content;
    // Every third page, counting from the first, heads with F2 and the rest with F3, so the
    // heading font changes across the pages the workers share.
    content += TextAt(72, 740, p % 3 == 0 ? "F2" : "F3", 16, "Chapter " + std::to_string(p + 1));
    for (int line = 0; line < 30; ++line) {
      content += TextAt(72, 700 - line * 20, line % 7 == 0 ? "F2" : "F1", 11,
                        "Line " + std::to_string(line + 1) + " of page " + std::to_string(p + 1) +
                            " says what the text of a long manual would say here.");
    }
    pages[static_cast<size_t>(p)].content = content;
  }
  // BuildPdf turns the page contents into the PDF bytes that the tests write to disk.
  return BuildPdf(pages);
}

// The processes whose parent is `parent` and whose command line holds `mark`.
std::vector<pid_t> ChildrenWith(pid_t parent, const std::string& mark) {
  // Scans /proc and keeps only direct children of `parent`, so page workers of another leafconv
  // run are not picked up.
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string stat = ReadFile(entry.path() / "stat");
    // The command name in stat is in parentheses and may hold spaces or ')', so parsing starts
    // after the last ')'; a stat text with none is skipped.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    int ppid = 0;
    char state = 0;
    // After the name come the state letter and then the parent id; both must parse, or the entry
    // is skipped.
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || ppid != parent) {
      continue;
    }
    // cmdline holds the arguments separated by NUL bytes, and std::string::find searches across
    // them, so `mark` matches a whole argument or part of one.
    if (ReadFile(entry.path() / "cmdline").find(mark) == std::string::npos) continue;
    // The /proc entry's name is the process id.
    found.push_back(static_cast<pid_t>(std::stoi(entry.path().filename().string())));
  }
  return found;
}

// kill with signal 0 only checks the process; any error other than ESRCH, such as EPERM, still
// means the process exists. A zombie that is not yet reaped also counts as alive.
bool Alive(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// signal stays 0 unless leafconv was ended by a signal, and exitCode stays -1 unless it exited
// normally.
struct Ending {
  int signal = 0;
  int exitCode = -1;
  std::string err;
  std::vector<pid_t> workers;  // the page workers seen while it ran
};

// Runs leafconv; once its page workers run, `act` is called with the
// parent's id and theirs.
template <typename Act>
Ending RunAndAct(const std::vector<std::string>& arguments, const fs::path& errFile, Act act) {
  std::vector<std::string> args = {LEAF_LEAFCONV};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input and output go to /dev/null and standard error to errFile, truncated so `err`
  // holds only this run.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Ending ending;
  // If the spawn fails, the empty Ending makes the caller's check on `workers` fail.
  if (rc != 0) return ending;
  int status = 0;
  bool acted = false;
  for (;;) {
    // WNOHANG lets the loop look for workers while leafconv still runs; the loop ends once it is
    // reaped.
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (!acted) {
      // Rescanned on each pass until workers appear, so if none are ever seen, `workers` is left
      // empty.
      ending.workers = ChildrenWith(pid, "--page-worker");
      if (!ending.workers.empty()) {
        // `act` runs once, on the first scan that finds workers.
        act(pid, ending.workers);
        acted = true;
      }
    }
    usleep(2000);
  }
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ending.exitCode = WEXITSTATUS(status);
  ending.err = ReadFile(errFile);
  return ending;
}

TEST(PageWorkers, WriteTheDocumentOneProcessWrites) {
  TempDir dir;
  WriteFile(dir / "long.pdf", LongPdf(150));
  // Each option set is converted once by a single process and once with two page workers, and the
  // two documents must match.
  const std::vector<std::vector<std::string>> optionSets = {
      {}, {"--no-compress"}, {"--no-structure", "--no-tables"}, {"--page-breaks", "--keep-headers"}};
  for (const auto& options : optionSets) {
    std::string name;
    for (const std::string& o : options) name += o + " ";
    SCOPED_TRACE(name);
    std::vector<std::string> one = {(dir / "long.pdf").string(), (dir / "one.docx").string()};
    one.insert(one.end(), options.begin(), options.end());
    std::vector<std::string> two = {(dir / "long.pdf").string(), (dir / "two.docx").string(),
                                    "--jobs", "2"};
    two.insert(two.end(), options.begin(), options.end());
    const CommandResult single = RunLeafconv(one);
    const CommandResult workers = RunLeafconv(two);
    ASSERT_EQ(single.exitCode, 0) << single.err;
    ASSERT_EQ(workers.exitCode, 0) << workers.err;
    EXPECT_EQ(workers.out, single.out);
    EXPECT_EQ(CheckDocx(dir / "two.docx"), "");
    EXPECT_EQ(ZipMemberDigests(dir / "two.docx"), ZipMemberDigests(dir / "one.docx"));
  }
}

TEST(PageWorkers, AWorkerThatDiesFailsItsPagesAndNothingIsWritten) {
  TempDir dir;
  // 600 pages keep the conversion running long enough for the polling loop to see the workers.
  WriteFile(dir / "long.pdf", LongPdf(600));
  WriteFile(dir / "long.docx", "the old document");
  const Ending e = RunAndAct({(dir / "long.pdf").string(), (dir / "long.docx").string(), "--jobs", "2"},
                             dir / "err.txt",
                             [](pid_t, const std::vector<pid_t>& workers) { kill(workers[0], SIGKILL); });
  ASSERT_FALSE(e.workers.empty()) << "the workers ended before they were seen";
  EXPECT_EQ(e.exitCode, 1) << e.err;
  EXPECT_NE(e.err.find("Error: The page conversion process for pages "), std::string::npos) << e.err;
  EXPECT_NE(e.err.find(" ended by signal 9 (Killed)"), std::string::npos) << e.err;
  EXPECT_EQ(ReadFile(dir / "long.docx"), "the old document");
  EXPECT_FALSE(fs::exists(dir / "long.docx.partial"));
  for (pid_t worker : e.workers) EXPECT_FALSE(Alive(worker)) << worker;
}

TEST(PageWorkers, AStoppedConversionLeavesNoFileAndNoWorker) {
  TempDir dir;
  WriteFile(dir / "long.pdf", LongPdf(600));
  // The parent, not a worker, gets the signal, and it is expected to end by that same signal.
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    // Rewritten on each pass, so every signal is checked against a fresh old document.
    WriteFile(dir / "long.docx", "the old document");
    const Ending e = RunAndAct(
        {(dir / "long.pdf").string(), (dir / "long.docx").string(), "--jobs", "2"}, dir / "err.txt",
        [signal](pid_t parent, const std::vector<pid_t>&) { kill(parent, signal); });
    ASSERT_FALSE(e.workers.empty()) << "the workers ended before they were seen";
    EXPECT_EQ(e.signal, signal) << e.exitCode << " " << e.err;
    EXPECT_EQ(ReadFile(dir / "long.docx"), "the old document");
    EXPECT_FALSE(fs::exists(dir / "long.docx.partial"));
    // The parent reaps its workers before it ends.
    for (pid_t worker : e.workers) EXPECT_FALSE(Alive(worker)) << worker;
  }
}

}  // namespace
}  // namespace leaf::test
