// SPDX-License-Identifier: BSD-3-Clause
// The desktop program's worker for its tests: the program's own `--worker`,
// except for two file names that stand for a converter gone wrong. Both
// report their first page and leave a partial file behind, as a worker
// killed in the middle would:
//   crashes-its-worker.pdf  aborts;
//   hangs-its-worker.pdf    hangs on that page, deaf to the polite stop.
// Only the tests run this program; nothing a user gives it reaches these.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "gui/worker_converter.h"

namespace {

// A hung worker that nobody kills still ends, so no test leaves it behind.
constexpr unsigned kHangSeconds = 60;

void BeginBadly(const leaf::cli::Arguments& parsed) {
  const std::string pageLine = "page 1 3\n";
  if (write(STDOUT_FILENO, pageLine.data(), pageLine.size()) < 0) std::_Exit(1);
  std::filesystem::path partial = parsed.output;
  partial += ".partial";
  std::ofstream(partial) << "PK half a package";
}

}  // namespace

int main(int argc, char** argv) {
  const leaf::cli::Arguments parsed =
      leaf::cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.action == leaf::cli::Action::Worker) {
    const std::string name = parsed.input.filename().string();
    if (name == "crashes-its-worker.pdf") {
      BeginBadly(parsed);
      std::abort();
    }
    if (name == "hangs-its-worker.pdf") {
      signal(SIGTERM, SIG_IGN);
      BeginBadly(parsed);
      alarm(kHangSeconds);
      for (;;) pause();
    }
  }
  if (const std::optional<int> status = leafpress::RunIfWorker(argc, argv)) return *status;
  return 2;
}
