// SPDX-License-Identifier: BSD-3-Clause
// leafconv's exit statuses, for a single file, a batch and each worker alike.
#pragma once

namespace leaf::cli {

inline constexpr int kExitOk = 0;        // written (or kept with -n), or help
inline constexpr int kExitFailed = 1;    // a conversion failed
inline constexpr int kExitUsage = 2;     // wrong usage
inline constexpr int kExitPassword = 3;  // only passwords were missing or wrong
inline constexpr int kExitWarnings = 4;  // --strict, and a document was written with warnings

}  // namespace leaf::cli
