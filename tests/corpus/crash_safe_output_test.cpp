// SPDX-License-Identifier: BSD-3-Clause
// leafconv killed with SIGKILL at random moments never damages the document
// it replaces: afterwards the target is the old file byte for byte or the
// complete new package, and a partial file left behind by the kill never
// stops the next conversion. The same holds for a batch whose processes are
// all killed at once; a batch stopped by SIGTERM leaves no partial file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <random>
#include <string>

#include "tests/support/leafconv_runs.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace leaf::test {
namespace {

using Clock = std::chrono::steady_clock;

// A text document large enough that a conversion takes a while and its
// package is more than a few bytes.
std::string ManyPagePdf(int pageCount) {
  std::vector<FixturePage> pages(static_cast<size_t>(pageCount));
  for (int p = 0; p < pageCount; ++p) {
    std::string content;
    for (int line = 0; line < 40; ++line) {
      content += TextAt(72, 740 - line * 16, line % 7 == 0 ? "F2" : "F3", 11,
                        "Page " + std::to_string(p + 1) + " line " + std::to_string(line + 1) +
                            ": the quick brown fox jumps over the lazy dog again and again");
    }
    pages[static_cast<size_t>(p)].content = content;
  }
  return BuildPdf(pages, "(Crash test)");
}

struct LeafconvRun {
  bool killed = false;       // the SIGKILL ended the process
  int exitCode = -1;         // when it was not killed
  bool afterLastPage = false;  // the last page's progress had been printed
  double seconds = 0;
  double lastPageSeconds = -1;  // when the last page's progress appeared
};

enum class KillMode { None, AfterStart, AfterLastPage };

// Runs leafconv on input -> output; unless mode is None, kills it `delay`
// seconds after it started or after it reported its last page.
LeafconvRun RunLeafconv(const std::filesystem::path& input, const std::filesystem::path& output,
                int pageCount, KillMode mode, double delay) {
  // Standard error is a pseudo-terminal, since leafconv shows its progress
  // only on a terminal: errPipe[0] reads it, errPipe[1] is the child's end.
  int errPipe[2];
  OpenPseudoTerminal(errPipe);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  std::string program = LEAF_LEAFCONV;
  std::string in = input.string();
  std::string out = output.string();
  char* argv[] = {program.data(), in.data(), out.data(), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(errPipe[1]);
  if (rc != 0) {
    close(errPipe[0]);
    throw std::runtime_error("cannot start leafconv");
  }

  LeafconvRun run;
  const std::string lastPage = "Page " + std::to_string(pageCount) + "/" + std::to_string(pageCount);
  std::string err;
  bool open = true;
  Clock::time_point deadline = Clock::time_point::max();
  if (mode == KillMode::AfterStart) {
    deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
  }
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) break;
    if (!open) break;  // standard error closes when leafconv ends
    int waitMs = -1;
    if (deadline != Clock::time_point::max()) {
      waitMs = static_cast<int>(
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count() / 1000);
    }
    pollfd fd = {errPipe[0], POLLIN, 0};
    if (poll(&fd, 1, waitMs) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(errPipe[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
      continue;
    }
    err.append(buffer, static_cast<size_t>(n));
    if (run.lastPageSeconds < 0 && err.find(lastPage) != std::string::npos) {
      run.lastPageSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (mode == KillMode::AfterLastPage) {
        deadline = Clock::now() +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
      }
    }
  }
  if (mode != KillMode::None) {
    run.afterLastPage = err.find(lastPage) != std::string::npos;
    kill(pid, SIGKILL);  // a finished child is a zombie until reaped: no other process is hit
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(errPipe[0]);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

uint32_t Read16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t Read32(const std::string& b, size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

// The archive with the modification times of its members blanked, so that
// two complete packages of the same input compare equal; anything that is
// not a whole archive comes back unchanged.
std::string WithoutZipTimes(std::string b) {
  size_t at = 0;
  while (at + 30 <= b.size() && Read32(b, at) == 0x04034B50) {
    std::fill_n(b.begin() + static_cast<long>(at) + 10, 4, '\0');
    at += 30 + Read16(b, at + 26) + Read16(b, at + 28) + Read32(b, at + 18);
  }
  while (at + 46 <= b.size() && Read32(b, at) == 0x02014B50) {
    std::fill_n(b.begin() + static_cast<long>(at) + 12, 4, '\0');
    at += 46 + Read16(b, at + 28) + Read16(b, at + 30) + Read16(b, at + 32);
  }
  return b;
}

class PackageChecker {
 public:
  explicit PackageChecker(std::string documentXml) : documentXml_(std::move(documentXml)) {}

  // Empty when `path` is the complete new package, else what is wrong.
  std::string Check(const std::filesystem::path& path) {
    const std::string key = WithoutZipTimes(ReadFile(path));
    auto known = checked_.find(key);
    if (known != checked_.end()) return known->second;
    std::string problem = CheckDocx(path);
    if (problem.empty() && ReadZipMember(path, "word/document.xml") != documentXml_) {
      problem = "word/document.xml differs from a complete conversion";
    }
    checked_.emplace(key, problem);
    return problem;
  }

 private:
  std::string documentXml_;
  std::map<std::string, std::string> checked_;
};

TEST(CrashSafeOutput, KilledConversionsLeaveOldOrCompleteTarget) {
  constexpr int kPages = 50;
  constexpr int kKills = 50;
  TempDir dir;
  const auto input = dir / "book.pdf";
  const auto target = dir / "book.docx";
  const auto partial = dir / "book.docx.partial";
  WriteFile(input, ManyPagePdf(kPages));

  // One complete conversion elsewhere: its document part is what every new
  // package must hold, and its timing spreads the kills over the stages.
  const auto reference = dir / "reference.docx";
  const LeafconvRun full = RunLeafconv(input, reference, kPages, KillMode::None, 0);
  ASSERT_EQ(full.exitCode, 0);
  ASSERT_EQ(CheckDocx(reference), "");
  ASSERT_GT(full.lastPageSeconds, 0);
  PackageChecker checker(ReadZipMember(reference, "word/document.xml"));
  ASSERT_EQ(checker.Check(reference), "");
  // The shortest times seen so far: on a busy machine runs only get slower,
  // and a kill planned after the end of a run lands on nothing.
  double seconds = full.seconds;
  double tail = std::max(0.002, full.seconds - full.lastPageSeconds);

  WriteFile(target, "the old document, which must survive every interrupted conversion");
  std::mt19937 random(20240611u);
  int kills = 0;
  int killsAfterLastPage = 0;
  int partialsLeft = 0;
  int completed = 0;
  for (int attempt = 0; kills < kKills && attempt < 4 * kKills; ++attempt) {
    const std::string before = ReadFile(target);
    const bool late = attempt % 2 == 1;
    const double delay =
        std::uniform_real_distribution<double>(0, late ? 1.5 * tail : seconds)(random);
    const LeafconvRun run =
        RunLeafconv(input, target, kPages, late ? KillMode::AfterLastPage : KillMode::AfterStart, delay);
    SCOPED_TRACE("attempt " + std::to_string(attempt) + ", delay " + std::to_string(delay) + " s");
    if (run.killed) {
      ++kills;
      if (run.afterLastPage) ++killsAfterLastPage;
    } else {
      ASSERT_EQ(run.exitCode, 0) << "a conversion that was not killed failed";
      ++completed;
      seconds = std::min(seconds, run.seconds);
      if (run.lastPageSeconds > 0) tail = std::max(0.002, std::min(tail, run.seconds - run.lastPageSeconds));
      EXPECT_FALSE(std::filesystem::exists(partial)) << "a finished conversion left its partial file";
    }
    ASSERT_TRUE(std::filesystem::exists(target)) << "the target vanished";
    if (ReadFile(target) != before) {
      ASSERT_EQ(checker.Check(target), "") << "the target is neither the old file nor a complete package";
    }
    if (std::filesystem::exists(partial)) ++partialsLeft;
  }
  EXPECT_GE(kills, kKills);

  // The next conversion succeeds over whatever partial file is left, also a
  // stale one larger than the new package.
  WriteFile(partial, std::string(3 << 20, 'x'));
  const LeafconvRun last = RunLeafconv(input, target, kPages, KillMode::None, 0);
  EXPECT_EQ(last.exitCode, 0);
  EXPECT_EQ(checker.Check(target), "");
  EXPECT_FALSE(std::filesystem::exists(partial));

  std::printf("[ info ] %d kills (%d after the last page), %d conversions finished first, "
              "%d attempts ended with a partial file; conversion %.3f s, after the last page %.3f s\n",
              kills, killsAfterLastPage, completed, partialsLeft, seconds, tail);
}

struct BatchRun {
  int signal = 0;     // the signal that ended leafconv, or 0
  int exitCode = -1;  // when it exited
  double seconds = 0;
};

// Runs `leafconv --jobs 2 INPUTS -o FOLDER` in a process group of its own
// and, `delay` seconds after the start (unless negative), sends `signal` to
// the whole group (SIGKILL: the batch and its workers die at once) or, for
// SIGTERM, to the batch alone, which then stops its workers itself.
BatchRun RunBatch(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& folder,
                  int signal, double delay) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> args = {LEAF_LEAFCONV, "--jobs", "2", "-o", folder.string()};
  for (const auto& input : inputs) args.push_back(input.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) throw std::runtime_error("cannot start leafconv");

  int status = 0;
  if (delay >= 0) {
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    while (Clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) usleep(1000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
      // Still running (a finished batch is a zombie until reaped: its group
      // id is not reused meanwhile).
      kill(signal == SIGKILL ? -pid : pid, signal);
      waitpid(pid, &status, 0);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  BatchRun run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

TEST(CrashSafeOutput, KilledAndStoppedBatchesLeaveOldOrCompleteTargets) {
  constexpr int kPages = 50;
  constexpr int kFiles = 4;
  constexpr int kKills = 16;
  constexpr int kStops = 8;
  TempDir dir;
  const std::string pdf = ManyPagePdf(kPages);
  std::vector<std::filesystem::path> inputs, targets;
  for (int i = 0; i < kFiles; ++i) {
    inputs.push_back(dir / ("book" + std::to_string(i) + ".pdf"));
    WriteFile(inputs.back(), pdf);
    targets.push_back(dir / "out" / ("book" + std::to_string(i) + ".docx"));
  }
  const auto reference = dir / "reference";
  const BatchRun full = RunBatch(inputs, reference, 0, -1);
  ASSERT_EQ(full.exitCode, 0);
  PackageChecker checker(ReadZipMember(reference / "book0.docx", "word/document.xml"));
  for (int i = 0; i < kFiles; ++i) ASSERT_EQ(checker.Check(reference / targets[i].filename()), "");

  const std::string old = "the old document, which must survive every interrupted batch";
  std::filesystem::create_directories(dir / "out");
  for (const auto& target : targets) WriteFile(target, old);
  const auto checkTargets = [&](const std::string& when) {
    for (const auto& target : targets) {
      ASSERT_TRUE(std::filesystem::exists(target)) << when << ": " << target << " vanished";
      if (ReadFile(target) != old) {
        ASSERT_EQ(checker.Check(target), "") << when << ": " << target << " is damaged";
      }
    }
  };
  const auto partials = [&] {
    int count = 0;
    for (const auto& target : targets) count += std::filesystem::exists(target.string() + ".partial");
    return count;
  };

  std::mt19937 random(20261217u);
  int kills = 0, stops = 0, partialsAfterKills = 0, oldAfterStops = 0;
  for (int attempt = 0; (kills < kKills || stops < kStops) && attempt < 4 * (kKills + kStops); ++attempt) {
    // Each run starts from the old documents alone: partial files a killed
    // run left are counted there, not held against the next run.
    for (const auto& target : targets) {
      WriteFile(target, old);
      std::filesystem::remove(target.string() + ".partial");
    }
    const bool stop = kills >= kKills || (stops < kStops && attempt % 3 == 2);
    const double delay = std::uniform_real_distribution<double>(0, full.seconds)(random);
    const BatchRun run = RunBatch(inputs, dir / "out", stop ? SIGTERM : SIGKILL, delay);
    const std::string when = std::string(stop ? "SIGTERM" : "SIGKILL") + " after " + std::to_string(delay) + " s";
    if (run.signal == 0) {
      ASSERT_EQ(run.exitCode, 0) << when << ": a batch that was not stopped failed";
      EXPECT_EQ(partials(), 0) << when;
    } else if (stop) {
      ASSERT_EQ(run.signal, SIGTERM) << when;
      ++stops;
      // Stopped in order: the workers cancel or finish, nothing half-written stays.
      EXPECT_EQ(partials(), 0) << when << ": a stopped batch left a partial file";
      for (const auto& target : targets) oldAfterStops += ReadFile(target) == old;
    } else {
      ASSERT_EQ(run.signal, SIGKILL) << when;
      ++kills;
      partialsAfterKills += partials();
    }
    checkTargets(when);
  }
  EXPECT_GE(kills, kKills);
  EXPECT_GE(stops, kStops);
  // The stops came while files were still to be done, and those were left alone.
  EXPECT_GT(oldAfterStops, 0);

  // The next batch succeeds over whatever partial files are left.
  WriteFile(targets[0].string() + ".partial", std::string(3 << 20, 'x'));
  const BatchRun last = RunBatch(inputs, dir / "out", 0, -1);
  EXPECT_EQ(last.exitCode, 0);
  for (const auto& target : targets) EXPECT_EQ(checker.Check(target), "") << target;
  EXPECT_EQ(partials(), 0);
  std::printf("[ info ] batch: %d kills (%d partial files left), %d stops (%d files not converted); "
              "batch %.3f s\n", kills, partialsAfterKills, stops, oldAfterStops, full.seconds);
}

}  // namespace
}  // namespace leaf::test
