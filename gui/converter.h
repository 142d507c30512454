// SPDX-License-Identifier: BSD-3-Clause
// The call that converts one file of the desktop program's batch: in this
// process (leaf::Convert), or in a worker process of its own
// (worker_converter.h).
#pragma once

#include <filesystem>
#include <functional>

#include "core/pipeline/convert.h"

namespace leafpress {

// Called as leaf::Convert is. Between pages a converter may call the
// progress callback with (0, 0), which shows nothing, to learn whether to
// go on.
using Converter = std::function<leaf::ConvertResult(
    const std::filesystem::path&, const std::filesystem::path&, const leaf::Options&,
    const leaf::ProgressCallback&, const leaf::ImageEncoder&)>;

}  // namespace leafpress
