// SPDX-License-Identifier: BSD-3-Clause
#include "cli/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>

#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/password_sources.h"
#include "cli/progress_line.h"
#include "cli/standard_streams.h"
#include "cli/usage_text.h"
#include "cli/warning_report.h"
#include "cli/worker.h"
#include "cli/worker_process.h"
#include "core/base/paths.h"
#include "core/pipeline/convert.h"
#include "messages/message_texts.h"

namespace leaf::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The write end of the pipe that turns a stop signal into something poll()
// sees; the signal's number is the byte written.
int g_signalPipe = -1;

void ForwardSignal(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  if (write(g_signalPipe, &byte, 1) < 0) {
    // A full pipe already holds a stop.
  }
  errno = saved;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

struct Worker {
  pid_t pid = -1;
  int report = -1;  // read end of the worker's standard output
  size_t job = 0;
  std::string text;     // its report so far
  std::string pending;  // the start of a line still to come
  int page = 0;         // the last page it reported, of pageCount
  int pageCount = 0;
};

// The order in which the files start: the largest first, so that no long
// conversion starts last and keeps one worker busy while the others idle
// (a file that cannot be read counts as empty; ties keep the list's order).
std::vector<size_t> LargestFirst(const std::vector<BatchJob>& jobs) {
  std::vector<std::pair<uintmax_t, size_t>> sized;
  for (size_t i = 0; i < jobs.size(); ++i) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(jobs[i].input, ec);
    sized.emplace_back(ec ? 0 : size, i);
  }
  std::stable_sort(sized.begin(), sized.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<size_t> order;
  for (const auto& [size, index] : sized) order.push_back(index);
  return order;
}

// What becomes of one file.
enum class FileOutcome { kWritten, kKept, kFailed, kPassword, kStopped };

class BatchRun {
 public:
  BatchRun(const std::vector<BatchJob>& jobs, const Options& options, int workers, bool strict)
      : jobs_(jobs), options_(options), workers_(workers), strict_(strict) {}

  int Run();

 private:
  bool Start(size_t job);
  void Finish(Worker& worker);
  void Stop(int signal);
  void Report(const BatchJob& job, FileOutcome outcome, const ConvertResult& result);
  void TakeReport(Worker& worker, const char* data, size_t size);
  void ShowProgress();

  const std::vector<BatchJob>& jobs_;
  const Options& options_;
  int workers_;
  bool strict_;
  std::vector<Worker> running_;
  int signalRead_ = -1;
  int stopSignal_ = 0;  // the first stop signal received
  int stopsSeen_ = 0;
  int written_ = 0, kept_ = 0, failed_ = 0, passwords_ = 0, stopped_ = 0;
  int writtenWithWarnings_ = 0;
  // On a terminal: the files done and the pages of the running ones.
  ProgressLine progress_{stderr};
};

bool BatchRun::Start(size_t job) {
  std::vector<std::string> args = {kProgramName, kWorkerOption};
  const std::vector<std::string> optionArgs = OptionArguments(options_);
  args.insert(args.end(), optionArgs.begin(), optionArgs.end());
  args.emplace_back("--");
  args.push_back(PathToUtf8(jobs_[job].input));
  args.push_back(PathToUtf8(jobs_[job].output));
  static const std::string kCannotStart = CannotStartReport();

  // The password waits in a pipe, never on a command line or in the
  // environment.
  const int input = WorkerInput(options_.password);
  if (input < 0) return false;
  WorkerProcess process;
  if (!StartWorkerProcess(std::move(args), input, kCannotStart, process)) return false;
  Worker worker;
  worker.pid = process.pid;
  worker.report = process.output;
  worker.job = job;
  running_.push_back(std::move(worker));
  return true;
}

void BatchRun::Report(const BatchJob& job, FileOutcome outcome, const ConvertResult& result) {
  // The file's lines take the place of the progress line, drawn again below.
  progress_.Clear();
  const std::string name = Printable(PathToUtf8(job.input));
  PrintWarnings(name + ": ", result.warnings);
  switch (outcome) {
    case FileOutcome::kWritten: {
      ++written_;
      std::printf("%s -> %s: %d pages -> %d paragraphs, %d images, %d scanned pages", name.c_str(),
                  Printable(PathToUtf8(job.output)).c_str(), result.pages, result.paragraphs,
                  result.images, result.scannedPages);
      const size_t warnings = result.warnings.size();
      if (warnings > 0) std::printf(", %zu warning%s", warnings, warnings == 1 ? "" : "s");
      if (warnings > 0) ++writtenWithWarnings_;
      std::printf("\n");
      break;
    }
    case FileOutcome::kKept:
      ++kept_;
      std::fprintf(stderr, "%s: not replacing existing '%s'\n", name.c_str(),
                   Printable(PathToUtf8(job.output)).c_str());
      break;
    case FileOutcome::kStopped:
      ++stopped_;
      std::fprintf(stderr, "%s: Stopped\n", name.c_str());
      break;
    case FileOutcome::kPassword:
    case FileOutcome::kFailed:
      ++(outcome == FileOutcome::kPassword ? passwords_ : failed_);
      std::fprintf(stderr, "%s: Error: %s\n", name.c_str(), ErrorText(result.error).c_str());
      break;
  }
  std::fflush(stdout);
  std::fflush(stderr);
}

void BatchRun::TakeReport(Worker& worker, const char* data, size_t size) {
  worker.pending.append(data, size);
  size_t start = 0;
  bool moved = false;
  for (size_t end; (end = worker.pending.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = worker.pending.substr(start, end - start);
    if (ParsePageLine(line, worker.page, worker.pageCount)) {
      moved = true;
    } else {
      worker.text += line + "\n";
    }
  }
  worker.pending.erase(0, start);
  if (moved) ShowProgress();
}

void BatchRun::ShowProgress() {
  if (!progress_.enabled()) return;
  const int done = written_ + kept_ + failed_ + passwords_ + stopped_;
  std::string text = "Files " + std::to_string(done) + "/" + std::to_string(jobs_.size());
  const char* separator = ": ";
  for (const Worker& worker : running_) {
    if (worker.pageCount == 0) continue;
    text += separator + PathToUtf8(jobs_[worker.job].input.filename()) + " page " +
            std::to_string(worker.page) + "/" + std::to_string(worker.pageCount);
    separator = ", ";
  }
  progress_.Show(text);
}

void BatchRun::Finish(Worker& worker) {
  CloseQuietly(worker.report);
  worker.text += worker.pending;  // a last line without its line end
  worker.pending.clear();
  int status = 0;
  while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  const BatchJob& job = jobs_[worker.job];
  ConvertResult result;
  const bool complete = ParseReport(worker.text, result);
  FileOutcome outcome = FileOutcome::kFailed;
  if (WIFSIGNALED(status)) {
    // Killed before it could clean up: its partial file is garbage.
    fs::path partial = job.output;
    partial += ".partial";
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(partial, ec))) fs::remove(partial, ec);
    if (stopSignal_ != 0) {
      outcome = FileOutcome::kStopped;
    } else {
      const char* name = strsignal(WTERMSIG(status));
      result.error = ProgramError("The conversion process ended by signal " +
                                  std::to_string(WTERMSIG(status)) +
                                  (name ? std::string(" (") + name + ")" : std::string()));
    }
  } else if (!complete) {
    result.error = ProgramError("The conversion process ended without a result");
  } else if (result.ok && WIFEXITED(status) && WEXITSTATUS(status) == kExitOk) {
    outcome = FileOutcome::kWritten;
  } else if (result.keptExisting && WIFEXITED(status) && WEXITSTATUS(status) == kExitOk) {
    outcome = FileOutcome::kKept;
  } else if (result.cancelled) {
    outcome = FileOutcome::kStopped;
  } else if (result.passwordRequired) {
    outcome = FileOutcome::kPassword;
  }
  Report(job, outcome, result);
}

void BatchRun::Stop(int signal) {
  if (stopSignal_ == 0) stopSignal_ = signal;
  ++stopsSeen_;
  // The first stop lets each worker finish its page and clean up; another
  // one ends them at once (their partial files are removed when reaped).
  for (const Worker& worker : running_) kill(worker.pid, stopsSeen_ == 1 ? SIGTERM : SIGKILL);
}

int BatchRun::Run() {
  int signalPipe[2];
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::fprintf(stderr, "Error: Cannot start the conversion processes\n");
    return kExitFailed;
  }
  signalRead_ = signalPipe[0];
  g_signalPipe = signalPipe[1];
  struct sigaction forward {};
  forward.sa_handler = ForwardSignal;
  // Output calls carry on through a signal; poll() still returns to see it.
  forward.sa_flags = SA_RESTART;
  sigemptyset(&forward.sa_mask);
  struct sigaction previous[std::size(kStopSignals)];
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &forward, &previous[i]);
  }

  const std::vector<size_t> order = LargestFirst(jobs_);
  size_t next = 0;
  for (;;) {
    while (stopSignal_ == 0 && next < order.size() &&
           static_cast<int>(running_.size()) < workers_) {
      const size_t job = order[next++];
      if (!Start(job)) {
        ConvertResult result;
        ParseReport(CannotStartReport(), result);
        Report(jobs_[job], FileOutcome::kFailed, result);
      }
    }
    if (running_.empty()) break;

    std::vector<pollfd> fds;
    fds.push_back({signalRead_, POLLIN, 0});
    for (const Worker& worker : running_) fds.push_back({worker.report, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      unsigned char signals[16];
      const ssize_t n = read(signalRead_, signals, sizeof signals);
      for (ssize_t i = 0; i < n; ++i) Stop(signals[i]);
    }
    // From the back, so that finished workers can be removed in place.
    for (size_t i = running_.size(); i-- > 0;) {
      if (fds[i + 1].revents == 0) continue;
      Worker& worker = running_[i];
      char buffer[4096];
      const ssize_t n = read(worker.report, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        TakeReport(worker, buffer, static_cast<size_t>(n));
        continue;
      }
      Finish(worker);
      running_.erase(running_.begin() + static_cast<long>(i));
      ShowProgress();
    }
  }
  // Files that never started.
  stopped_ += static_cast<int>(order.size() - next);

  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &previous[i], nullptr);
  }
  CloseQuietly(signalRead_);
  close(g_signalPipe);
  g_signalPipe = -1;

  progress_.Clear();
  const size_t files = jobs_.size();
  std::printf("%zu file%s: %d written", files, files == 1 ? "" : "s", written_);
  if (kept_ > 0) std::printf(", %d kept", kept_);
  std::printf(", %d failed", failed_ + passwords_);
  if (stopped_ > 0) std::printf(", %d stopped", stopped_);
  std::printf("\n");
  std::fflush(stdout);
  if (stopSignal_ != 0) {
    // Ended by the signal, as the caller (a shell, a job runner) expects.
    signal(stopSignal_, SIG_DFL);
    raise(stopSignal_);
  }
  if (failed_ > 0 || stopped_ > 0) return kExitFailed;
  if (passwords_ > 0) return kExitPassword;
  return strict_ && writtenWithWarnings_ > 0 ? kExitWarnings : kExitOk;
}

}  // namespace

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

int RunBatch(const std::vector<BatchJob>& jobs, const Options& options, int workers,
             bool strict) {
  BatchRun run(jobs, options, workers, strict);
  return run.Run();
}

}  // namespace leaf::cli
