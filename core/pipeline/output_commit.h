// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace leaf {

// Writes `bytes` to outputPath + ".partial" and moves that onto outputPath.
// The existing target is touched only by the final move. On failure returns
// false with the user-facing message and leaves no partial file behind.
bool CommitOutput(const std::filesystem::path& outputPath, const std::vector<uint8_t>& bytes,
                  std::string& message);

}  // namespace leaf
