// SPDX-License-Identifier: BSD-3-Clause
#include "cli/stop_signals.h"

#include <signal.h>

namespace leaf::cli {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, read after each page.
volatile sig_atomic_t g_stopSignal = 0;

void NoteStop(int signal) {
  if (g_stopSignal == 0) g_stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction note {};
  note.sa_handler = NoteStop;
  // Reads and writes carry on through the signal; the page loop sees it.
  note.sa_flags = SA_RESTART;
  sigemptyset(&note.sa_mask);
  for (int signal : kStopSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaction(signal, &note, nullptr);
  }
}

int StopSignal() { return g_stopSignal; }

void EndByStopSignal() {
  const int signal = g_stopSignal;
  if (signal == 0) return;
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

}  // namespace leaf::cli
