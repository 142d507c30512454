// SPDX-License-Identifier: BSD-3-Clause
#include "cli/page_workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/page_worker.h"
#include "cli/usage_text.h"
#include "cli/worker_process.h"
#include "core/base/paths.h"

namespace leaf::cli {
namespace {

// How often a wait for the workers looks whether the conversion was
// stopped: soon enough that Ctrl-C feels immediate.
constexpr int kStopCheckMilliseconds = 100;

// One started worker. `requests` is this process's end of the socket pair whose other end went to
// StartWorkerProcess. `received` gathers output bytes until a whole length-prefixed run is in.
// `first` and `count` name the run it was last given, and a count of 0 means an end of its output
// is expected.
struct PageWorker {
  WorkerProcess process;
  int requests = -1;      // our end of its standard input
  std::vector<unsigned char> received;
  int first = 0;          // the run it reads
  int count = 0;          // 0: none
  bool exited = false;
};

// A span of pages numbered from 0. ReadInWorkers cuts the document into spans of kPagesPerRun
// pages, the last one possibly shorter.
struct Run {
  int first;
  int count;
};

// Sends without ending this process by SIGPIPE when the worker is gone.
bool Send(int fd, const std::string& bytes) {
  // Loops because send may take fewer bytes than asked. MSG_NOSIGNAL turns writing to a closed
  // peer into a failed return. A result of 0, or an error other than EINTR, gives false.
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Shows the 0-based run as 1-based pages: first 8 with count 1 gives "page 9", and first 8 with
// count 8 gives "pages 9-16".
std::string PagesText(int first, int count) {
  return count == 1 ? "page " + std::to_string(first + 1)
                    : "pages " + std::to_string(first + 1) + "-" + std::to_string(first + count);
}

// The workers of one reading; every one is ended and reaped when it goes.
class WorkerPool {
 public:
  // Closing both descriptors first ends every worker's input. Live workers are sent SIGTERM only
  // while failed_ is still set. Then each one not yet reaped is waited for, so no finished worker
  // is left unreaped.
  ~WorkerPool() {
    for (PageWorker& worker : workers_) {
      if (worker.requests >= 0) close(worker.requests);
      if (worker.process.output >= 0) close(worker.process.output);
      if (!worker.exited && failed_) kill(worker.process.pid, SIGTERM);
    }
    for (PageWorker& worker : workers_) {
      if (!worker.exited) Reap(worker);
    }
  }

  std::vector<PageWorker> workers_;
  // ReadInWorkers clears this only on its one successful return, so every early return has the
  // destructor terminate the workers that are still running.
  bool failed_ = true;  // until every run came in

  // Retries waitpid through signal interruptions and marks the worker exited so the destructor
  // does not wait for it again. Returns the raw status for WIFSIGNALED and WTERMSIG.
  static int Reap(PageWorker& worker) {
    int status = 0;
    while (waitpid(worker.process.pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker.exited = true;
    return status;
  }
};

// Sets kOther with a 1-based page, or 0 when no page is concerned, and returns false so callers
// can write `return Fail(...)`.
bool Fail(ConversionError& error, const std::string& message, int page = 0) {
  error = ConversionError{ErrorCode::kOther, page, 0, message};
  return false;
}

// Passes each run's bytes to `take` in the order they arrive, which need not be page order.
// Returns false with `error` set when a worker cannot start, sends bytes without a request or
// bytes `take` refuses, ends with a run outstanding, or progress asks to stop.
bool ReadInWorkers(const std::filesystem::path& input, const Options& options, int workers,
                   int pageCount, const std::string& password, const ProgressCallback& progress,
                   const TakeRunBytes& take, ConversionError& error) {
  std::vector<Run> runs;
  // With 20 pages and 8 pages per run this gives (0,8), (8,8), (16,4). With 0 pages there are no
  // runs.
  for (int first = 0; first < pageCount; first += kPagesPerRun) {
    runs.push_back({first, std::min(kPagesPerRun, pageCount - first)});
  }
  // The command line is the program name, the worker option, the conversion options (their
  // password cleared by PageWorkers), then the input path after "--".
  std::vector<std::string> args = {kProgramName, kPageWorkerOption};
  const std::vector<std::string> optionArgs = OptionArguments(options);
  args.insert(args.end(), optionArgs.begin(), optionArgs.end());
  args.emplace_back("--");
  args.push_back(PathToUtf8(input));
  static const char kCannotStart[] = "";

  WorkerPool pool;
  size_t next = 0;
  int pagesDone = 0;
  // Sends the next run as two little-endian numbers. Once every run is handed out, it instead
  // closes the worker's input and sets count to 0, so the end of that worker's output is not taken
  // as a failure.
  const auto handOut = [&](PageWorker& worker) {
    if (next == runs.size()) {
      // Nothing more to read: its standard input ends, and so does it.
      close(worker.requests);
      worker.requests = -1;
      worker.count = 0;
      return true;
    }
    worker.first = runs[next].first;
    worker.count = runs[next].count;
    ++next;
    return Send(worker.requests, LittleEndian32(static_cast<uint32_t>(worker.first)) +
                                     LittleEndian32(static_cast<uint32_t>(worker.count)));
  };
  // With 3 runs and 8 workers only 3 start, since a fourth would get nothing to read.
  const int started = std::min<int>(workers, static_cast<int>(runs.size()));
  pool.workers_.reserve(static_cast<size_t>(started));
  for (int k = 0; k < started; ++k) {
    int channel[2];
    // SOCK_CLOEXEC keeps both ends from being inherited by programs started through exec later.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
      return Fail(error, "Cannot start a page conversion process");
    }
    PageWorker worker;
    if (!StartWorkerProcess(args, channel[1], kCannotStart, worker.process)) {
      close(channel[0]);
      return Fail(error, "Cannot start a page conversion process");
    }
    worker.requests = channel[0];
    // The worker joins the pool before anything is sent, so any later return closes and reaps it.
    pool.workers_.push_back(std::move(worker));
    PageWorker& added = pool.workers_.back();
    // The password goes first, on the worker's standard input only.
    if (!Send(added.requests, LittleEndian32(static_cast<uint32_t>(password.size())) + password) ||
        !handOut(added)) {
      // Gone at once: its ending tells why below.
    }
  }

  // The loop ends once every run's bytes were taken, even if some workers have not exited yet; the
  // pool's destructor then reaps them.
  size_t runsDone = 0;
  while (runsDone < runs.size()) {
    // Rebuilt on each pass from the workers whose output is still open; `polled[k]` is the worker
    // of `fds[k]`.
    std::vector<pollfd> fds;
    std::vector<PageWorker*> polled;
    for (PageWorker& worker : pool.workers_) {
      if (worker.process.output < 0) continue;
      fds.push_back({worker.process.output, POLLIN, 0});
      polled.push_back(&worker);
    }
    // The timeout makes progress, and so a stop request, get asked at least this often even while
    // no worker sends anything.
    const int ready = poll(fds.data(), fds.size(), kStopCheckMilliseconds);
    if (progress && !progress(pagesDone, pageCount)) {
      error.code = ErrorCode::kCancelled;
      return false;
    }
    if (ready < 0 && errno != EINTR) return Fail(error, "Cannot wait for the page conversion processes");
    if (ready <= 0) continue;
    for (size_t k = 0; k < fds.size(); ++k) {
      // Any event, POLLHUP included, is answered by a read, and a read of 0 bytes then means the
      // output ended.
      if (fds[k].revents == 0) continue;
      PageWorker& worker = *polled[k];
      unsigned char buffer[1 << 16];
      const ssize_t n = read(worker.process.output, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        worker.received.insert(worker.received.end(), buffer, buffer + n);
        // Takes every complete run in the buffer. For example, 20 bytes whose first four hold 10
        // give one run of 10 bytes, leaving 6 bytes for the next.
        for (;;) {
          if (worker.received.size() < 4) break;
          const uint32_t size = FromLittleEndian32(worker.received.data());
          if (worker.received.size() - 4 < size) break;
          if (worker.count == 0 || !take({worker.received.data() + 4, size})) {
            return Fail(error, "A page conversion process sent " +
                                   PagesText(worker.first, worker.count) + " damaged");
          }
          worker.received.erase(worker.received.begin(), worker.received.begin() + 4 + size);
          pagesDone += worker.count;
          ++runsDone;
          if (progress && !progress(pagesDone, pageCount)) {
            error.code = ErrorCode::kCancelled;
            return false;
          }
          // The worker gets its next run as soon as one is taken, so a worker on heavy pages does
          // not hold the others back.
          handOut(worker);
        }
        continue;
      }
      // Its output ended: fine once it has nothing left to read.
      close(worker.process.output);
      worker.process.output = -1;
      // Reaped at once for its status. With count 0 this is the normal end after its input was
      // closed.
      const int status = WorkerPool::Reap(worker);
      if (worker.count == 0) continue;
      if (progress && !progress(pagesDone, pageCount)) {
        error.code = ErrorCode::kCancelled;
        return false;
      }
      std::string how = "ended without a result";
      // A worker ended by a signal is reported by that signal's number and strsignal's name for
      // it.
      if (WIFSIGNALED(status)) {
        const char* name = strsignal(WTERMSIG(status));
        how = "ended by signal " + std::to_string(WTERMSIG(status)) +
              (name ? std::string(" (") + name + ")" : std::string());
      }
      return Fail(error, "The page conversion process for " +
                             PagesText(worker.first, worker.count) + " " + how,
                  worker.first + 1);
    }
  }
  pool.failed_ = false;
  return true;
}

}  // namespace

// The lambda keeps copies of the input, the options without their password and the worker count,
// so the reader outlives this call.
PagesElsewhere PageWorkers(const std::filesystem::path& input, const Options& options,
                           int workers) {
  // The password travels on each worker's standard input, as the
  // conversion hands it over; no copy is kept here.
  Options workerOptions = options;
  workerOptions.password.clear();
  PagesElsewhere elsewhere;
  elsewhere.leastPages = kLeastPagesForWorkers;
  elsewhere.read = [input, options = std::move(workerOptions), workers](int pageCount, const std::string& password,
                                             const ProgressCallback& progress,
                                             const TakeRunBytes& take, ConversionError& error) {
    return ReadInWorkers(input, options, workers, pageCount, password, progress, take, error);
  };
  return elsewhere;
}

}  // namespace leaf::cli
