// SPDX-License-Identifier: BSD-3-Clause
// The GUI keeps paths as QString; the core takes std::filesystem::path.
// These two functions are the only place where one becomes the other: both
// go through UTF-8, the encoding of paths on this platform.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace leafpress {

inline std::filesystem::path ToPath(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline QString ToQString(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}

}  // namespace leafpress
