#include "gui/output_names.h"

#include <system_error>

#include "gui/path_text.h"

namespace fs = std::filesystem;

namespace leafpress {

QString LowerCaseKey(const fs::path& path) {
  QString key = ToQString(path);
  for (QChar& c : key) c = c.toLower();
  return key;
}

bool PathExists(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec) return false;
  return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

fs::path WordFileFor(const fs::path& pdf, const fs::path& folder) {
  fs::path name = pdf.filename().stem();
  name += ".docx";
  return folder / name;
}

fs::path MakeUniqueOutput(const fs::path& path, const TakenOutputs& taken) {
  const auto isFree = [&taken](const fs::path& candidate) {
    return !PathExists(candidate) && !taken.contains(LowerCaseKey(candidate));
  };
  if (isFree(path)) return path;
  const fs::path folder = path.parent_path();
  const fs::path stem = path.stem();
  const fs::path extension = path.extension();
  for (int n = 2; n <= 9999; ++n) {
    fs::path name = stem;
    name += " (" + std::to_string(n) + ")";
    name += extension;
    const fs::path candidate = folder / name;
    if (isFree(candidate)) return candidate;
  }
  return path;
}

}  // namespace leafpress
