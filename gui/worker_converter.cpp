// SPDX-License-Identifier: BSD-3-Clause
#include "gui/worker_converter.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/worker.h"
#include "cli/worker_process.h"
#include "core/base/paths.h"

namespace fs = std::filesystem;

namespace leafpress {
namespace {

// How often Stop is looked for while a worker is on one page.
constexpr int kStopCheckMs = 200;

// How long a worker told to stop may take to finish its page and clean up
// before it is ended outright.
constexpr std::chrono::milliseconds kStopGrace{2000};

// The name a worker shows in the process list.
constexpr char kWorkerName[] = "leafpress";

// The core writes beside the output under this suffix and renames when done;
// a worker ended outright leaves that file behind.
void RemovePartialFile(const fs::path& output) {
  fs::path partial = output;
  partial += ".partial";
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(partial, ec))) fs::remove(partial, ec);
}

leaf::ConvertResult Failure(leaf::ErrorCode code, uint32_t number = 0) {
  leaf::ConvertResult result;
  result.error.code = code;
  result.error.number = number;
  if (code == leaf::ErrorCode::kCancelled) result.cancelled = true;
  return result;
}

// A running worker's standard output: page lines go to `progress`, the
// rest is its report.
class WorkerOutput {
 public:
  WorkerOutput(leaf::cli::WorkerProcess process, const leaf::ProgressCallback& progress)
      : process_(process), progress_(progress) {}

  // Reads until the worker closes its output, then reaps it; returns its
  // wait status.
  int ReadToEnd();

  const std::string& report() const { return report_; }
  bool stopped() const { return stopping_; }
  bool sawPage() const { return sawPage_; }

 private:
  void TakeLines();
  void StopWorker();

  leaf::cli::WorkerProcess process_;
  const leaf::ProgressCallback& progress_;
  std::string pending_;
  std::string report_;
  bool sawPage_ = false;
  bool stopping_ = false;
  bool killed_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

int WorkerOutput::ReadToEnd() {
  for (;;) {
    int timeout = stopping_ ? -1 : kStopCheckMs;
    if (stopping_ && !killed_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline_ - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
    }
    pollfd readable{process_.output, POLLIN, 0};
    const int ready = poll(&readable, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0 && !stopping_) {
      // A long page: Stop is not left waiting for its end.
      if (!progress_(0, 0)) StopWorker();
      continue;
    }
    if (ready <= 0) {
      // Past its time to stop, or its output cannot be watched: ended
      // outright, after which its output closes.
      kill(process_.pid, SIGKILL);
      killed_ = true;
      if (ready < 0) break;
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(process_.output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending_.append(buffer, static_cast<size_t>(n));
    TakeLines();
  }
  close(process_.output);
  report_ += pending_;  // a last line without its line end
  int status = 0;
  while (waitpid(process_.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void WorkerOutput::TakeLines() {
  size_t start = 0;
  for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = pending_.substr(start, end - start);
    int page = 0;
    int count = 0;
    if (!leaf::cli::ParsePageLine(line, page, count)) {
      report_ += line + "\n";
      continue;
    }
    sawPage_ = true;
    if (!stopping_ && !progress_(page, count)) StopWorker();
  }
  pending_.erase(0, start);
}

void WorkerOutput::StopWorker() {
  // It stops at its next page and removes its partial file itself.
  stopping_ = true;
  deadline_ = std::chrono::steady_clock::now() + kStopGrace;
  kill(process_.pid, SIGTERM);
}

leaf::ConvertResult ConvertInWorker(const std::string& program, const fs::path& input,
                                    const fs::path& output, const leaf::Options& options,
                                    const leaf::ProgressCallback& progress) {
  std::vector<std::string> args = {kWorkerName, leaf::cli::kWorkerOption};
  const std::vector<std::string> optionArgs = leaf::cli::OptionArguments(options);
  args.insert(args.end(), optionArgs.begin(), optionArgs.end());
  args.emplace_back("--");
  args.push_back(leaf::PathToUtf8(input));
  args.push_back(leaf::PathToUtf8(output));

  // The password on a pipe: never on the command line or in the environment.
  const int passwordInput = leaf::cli::WorkerInput(options.password);
  leaf::cli::WorkerProcess process;
  // A program that cannot be run leaves no output at all (see below).
  if (passwordInput < 0 ||
      !leaf::cli::StartWorkerProcess(program, std::move(args), passwordInput, {}, process)) {
    return Failure(leaf::ErrorCode::kConverterNotStarted);
  }
  WorkerOutput worker(process, progress);
  const int status = worker.ReadToEnd();

  leaf::ConvertResult result;
  if (!WIFSIGNALED(status) && leaf::cli::ParseReport(worker.report(), result)) return result;
  // No result: killed (by Stop, or by a crash), or ended without a word.
  RemovePartialFile(output);
  if (worker.stopped()) return Failure(leaf::ErrorCode::kCancelled);
  if (WIFSIGNALED(status)) {
    return Failure(leaf::ErrorCode::kConverterStopped, static_cast<uint32_t>(WTERMSIG(status)));
  }
  // Silent from the start: the program could not be run (exec failed).
  if (worker.report().empty() && !worker.sawPage()) {
    return Failure(leaf::ErrorCode::kConverterNotStarted);
  }
  return Failure(leaf::ErrorCode::kConverterStopped);
}

}  // namespace

Converter WorkerProcessConverter(std::string program) {
  return [program = std::move(program)](const fs::path& input, const fs::path& output,
                                        const leaf::Options& options,
                                        const leaf::ProgressCallback& progress,
                                        const leaf::ImageEncoder&) {
    return ConvertInWorker(program, input, output, options, progress);
  };
}

std::optional<int> RunIfWorker(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != leaf::cli::kWorkerOption) return std::nullopt;
  const leaf::cli::Arguments parsed =
      leaf::cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.action != leaf::cli::Action::Worker) return std::nullopt;
  return leaf::cli::RunWorker(parsed);
}

}  // namespace leafpress
