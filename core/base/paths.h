// SPDX-License-Identifier: BSD-3-Clause
// Conversions between file-system paths and UTF-8 text at the core's edges.
#pragma once

#include <filesystem>
#include <string>

namespace leaf {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace leaf
