// The GUI keeps paths as QString; the core takes std::filesystem::path.
// These two functions are the only place where one becomes the other.
#pragma once

#include <QString>
#include <filesystem>

#include "core/base/paths.h"

namespace leafpress {

inline std::filesystem::path ToPath(const QString& text) {
  return leaf::PathFromUtf8(text.toStdString());
}

inline QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(leaf::PathToUtf8(path));
}

}  // namespace leafpress
