// SPDX-License-Identifier: BSD-3-Clause
// The converting process's side of page workers (page_worker.h): it starts
// them, hands out runs of a few pages to each as it finishes its last (so
// that a run of heavy pages does not keep one worker busy while the others
// idle), gives each run's bytes to the conversion as it comes, and stops
// them all on a stop signal or when one fails.
#pragma once

#include <filesystem>

#include "core/pipeline/page_runs.h"

namespace leaf::cli {

// Pages a run holds: small, so that the work stays balanced to the end;
// large enough that a run's fixed costs (a request, starting the reading
// threads) stay far below its pages'.
inline constexpr int kPagesPerRun = 8;

// Documents of fewer pages are read by the converting process alone: below
// this, what the workers save does not pay for loading the document once
// more in each (bench/run_bench.sh measures both).
inline constexpr int32_t kLeastPagesForWorkers = 64;

// Reads `input`'s pages in `workers` page worker processes with the
// conversion's options.
PagesElsewhere PageWorkers(const std::filesystem::path& input, const Options& options,
                           int workers);

}  // namespace leaf::cli
