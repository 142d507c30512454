// SPDX-License-Identifier: BSD-3-Clause
// Runs a planned batch: each PDF converted by a leafconv worker process of
// its own (PDFium keeps its state per process), at most `workers` at a time.
#pragma once

#include <string>
#include <vector>

#include "cli/batch_plan.h"
#include "core/pipeline/options.h"

namespace leaf::cli {

// The number of processors this process may run on.
int ProcessorCount();

// Converts every job, the largest files first, and prints one line per file
// as it ends (the summary on standard output, warnings and errors on
// standard error) and a total. Returns the
// batch's exit code: 0 when every file was written, 3 when the only
// failures were passwords, else 1; with `strict`, 4 when every file was
// written (or kept) but some with warnings. SIGINT, SIGTERM or SIGHUP stop the batch:
// no new file starts, the running ones are cancelled at their next page
// (a second signal ends them at once), no partial file stays behind, and
// the program then ends by that signal.
int RunBatch(const std::vector<BatchJob>& jobs, const Options& options, int workers,
             bool strict = false);

}  // namespace leaf::cli
