// SPDX-License-Identifier: BSD-3-Clause
// Ctrl-C, a closed terminal or kill during a conversion: the signal is noted
// and the conversion stops at its next page (its progress callback asks
// StopRequested), so the core removes its partial file before the program
// ends. The batch's own process forwards these signals differently
// (batch_run.cpp); its workers and a single conversion use this.
#pragma once

namespace leaf::cli {

// Notes SIGINT, SIGTERM and SIGHUP from now on instead of ending at once. A
// signal ignored when the program started (a background job) stays ignored.
void CatchStopSignals();

// The first stop signal noted, or 0.
int StopSignal();

// True once a stop signal was noted.
inline bool StopRequested() { return StopSignal() != 0; }

// Ends the program by the signal that was noted, as the shell or job runner
// that sent it expects (a shell then reports 128 + its number, 130 for
// Ctrl-C). Returns only when no signal was noted.
void EndByStopSignal();

}  // namespace leaf::cli
