// SPDX-License-Identifier: BSD-3-Clause
#include "cli/worker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cstring>

#include "cli/exit_codes.h"
#include "cli/password_sources.h"

extern char** environ;  // the variables this process was given

namespace leaf::cli {
namespace {

// The program the workers run: this very file, whatever PATH or argv[0] say.
constexpr char kOwnProgram[] = "/proc/self/exe";

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Puts `fd` on `target` for the program about to be started. dup2 onto
// itself would keep close-on-exec, so that case clears the flag instead.
bool MoveTo(int fd, int target) {
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

}  // namespace

bool StartWorkerProcess(std::vector<std::string> args, int input, std::string_view cannotStart,
                        WorkerProcess& worker) {
  return StartWorkerProcess(kOwnProgram, std::move(args), input, cannotStart, worker);
}

int WorkerInput(const std::string& password) {
  if (password.empty()) return open("/dev/null", O_RDONLY | O_CLOEXEC);
  int pipe[2] = {-1, -1};
  if (pipe2(pipe, O_CLOEXEC) != 0) return -1;
  const ssize_t n = write(pipe[1], password.data(), password.size());
  close(pipe[1]);
  if (n == static_cast<ssize_t>(password.size())) return pipe[0];
  close(pipe[0]);
  return -1;
}

bool StartWorkerProcess(const std::string& program, std::vector<std::string> args, int input,
                        std::string_view cannotStart, WorkerProcess& worker) {
  // Everything the new process needs is made before fork(): after it, the
  // child only moves descriptors and calls exec.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A password in the worker's environment would be readable in /proc for
  // as long as the worker runs: it travels on standard input instead.
  const std::string passwordEntry = std::string(kPasswordVariable) + "=";
  std::vector<char*> envp;
  for (char** entry = environ; *entry; ++entry) {
    const bool password = std::strncmp(*entry, passwordEntry.c_str(), passwordEntry.size()) == 0;
    if (!password) envp.push_back(*entry);
  }
  envp.push_back(nullptr);

  int output[2] = {-1, -1};
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input);
    return false;
  }
  // Stop signals wait until the child has its own handlers (the worker's).
  sigset_t stopSet, previous;
  sigemptyset(&stopSet);
  for (int signal : kStopSignals) sigaddset(&stopSet, signal);
  sigprocmask(SIG_BLOCK, &stopSet, &previous);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    for (int signal : kStopSignals) ::signal(signal, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
#if defined(__linux__)
    // A parent killed outright takes its workers along instead of leaving
    // them to work for nobody.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(kExitFailed);
#endif
    if (!MoveTo(input, STDIN_FILENO) || !MoveTo(output[1], STDOUT_FILENO)) _exit(kExitFailed);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    if (write(STDOUT_FILENO, cannotStart.data(), cannotStart.size()) < 0) {
      // Nothing more can be told.
    }
    _exit(kExitFailed);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  close(input);
  close(output[1]);
  if (pid < 0) {
    close(output[0]);
    return false;
  }
  worker.pid = pid;
  worker.output = output[0];
  return true;
}

}  // namespace leaf::cli
