// SPDX-License-Identifier: BSD-3-Clause
#include "gui/output_names.h"

#include <QDir>
#include <functional>
#include <string>
#include <system_error>

#include "gui/path_text.h"

namespace fs = std::filesystem;

namespace leafpress {
namespace {

// Numbers tried after the plain name, "name (2)" up to "name (9999)".
constexpr int kFirstNumber = 2;
// Numbered candidates stop here, so FirstFree makes at most 9998 further checks before it gives
// up.
constexpr int kLastNumber = 9999;

// The first of `path`, "stem (2)ext", "stem (3)ext", ... that `isFree`
// accepts; `path` itself when none is.
fs::path FirstFree(const fs::path& path, const std::function<bool(const fs::path&)>& isFree) {
  // A free plain name is kept without a number.
  if (isFree(path)) return path;
  const fs::path folder = path.parent_path();
  const fs::path stem = path.stem();
  // For "/out/report.v2.docx" the stem is "report.v2", so the first candidate is "/out/report.v2
  // (2).docx"; a name without a dot has an empty extension and gets none.
  const fs::path extension = path.extension();
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    fs::path name = stem;
    name += " (" + std::to_string(n) + ")";
    name += extension;
    const fs::path candidate = folder / name;
    if (isFree(candidate)) return candidate;
  }
  return path;
}

}  // namespace

QString LowerCaseKey(const fs::path& path) {
  QString key = ToQString(path);
  // Lowered QChar by QChar without locale rules, so the key keeps the path's length.
  for (QChar& c : key) c = c.toLower();
  return key;
}

bool PathExists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow a link, so a dangling symbolic link still counts as something
  // there and its name is not reused.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec) return false;
  return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

FolderProblem ResolveOutputFolder(const QString& typed, fs::path& folder) {
  QString text = typed.trimmed();
  if (text.isEmpty()) return FolderProblem::Empty;
  // A form such as "~name" is not expanded; it stays relative and is refused below.
  if (text == QLatin1String("~")) {
    text = QDir::homePath();
  } else if (text.startsWith(QLatin1String("~/"))) {
    text = QDir::homePath() + text.mid(1);
  }
  const fs::path path = ToPath(text);
  if (!path.is_absolute()) return FolderProblem::NotAbsolute;
  // Removes "." and ".." steps: "/a/./b/../c" becomes "/a/c".
  folder = path.lexically_normal();
  // "/a/b/" and "/a/b" are one folder.
  if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
  return FolderProblem::None;
}

fs::path WordFileFor(const fs::path& pdf, const fs::path& folder) {
  fs::path name = pdf.filename().stem();
  name += ".docx";
  return folder / name;
}

fs::path BatchOutputName(const fs::path& path, const TakenOutputs& taken) {
  return FirstFree(path, [&taken](const fs::path& candidate) {
    // Keys are lower-cased, so "Report.docx" collides with "report.docx" already taken by another
    // job.
    return !taken.contains(LowerCaseKey(candidate));
  });
}

fs::path MakeUniqueOutput(const fs::path& path, const TakenOutputs& taken) {
  return FirstFree(path, [&taken](const fs::path& candidate) {
    // A candidate must be clear both on disk and among the batch's planned outputs.
    return !PathExists(candidate) && !taken.contains(LowerCaseKey(candidate));
  });
}

}  // namespace leafpress
