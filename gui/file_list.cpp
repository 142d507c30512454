// SPDX-License-Identifier: BSD-3-Clause
#include "gui/file_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/pipeline/front_end.h"
#include "gui/path_text.h"

namespace fs = std::filesystem;

namespace leafpress {

bool IsPdfPath(const fs::path& path) {
  const std::u16string extension = path.extension().u16string();
  // The extension includes its dot, so only four code units can match. "a.PDF" gives ".PDF", which
  // lowers to ".pdf"; "a.pdfx" fails here.
  if (extension.size() != 4) return false;
  std::u16string lowered;
  for (char16_t c : extension) lowered.push_back(QChar::toLower(c));
  return lowered == u".pdf";
}

bool PathOrderLess(const fs::path& a, const fs::path& b) {
  auto left = a.begin();
  auto right = b.begin();
  for (; left != a.end() && right != b.end(); ++left, ++right) {
    const std::u16string l = left->u16string();
    const std::u16string r = right->u16string();
    if (l != r) return l < r;
  }
  // The elements were equal as far as both go. `a` sorts first only when `b` has elements left:
  // "a" is before "a/b". Equal paths give false, as std::sort requires.
  return left == a.end() && right != b.end();
}

std::vector<fs::path> CollectPdfs(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the loop never runs and the result is empty.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  const fs::recursive_directory_iterator end;
  while (!ec && it != end) {
    // A separate error code makes a failed type query skip only that entry instead of ending the
    // walk.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsPdfPath(it->path())) found.push_back(it->path());
    it.increment(ec);
  }
  // Directory iteration order is unspecified, so the list is sorted once at the end.
  std::sort(found.begin(), found.end(), PathOrderLess);
  return found;
}

fs::path FullPath(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // When the current folder cannot be read, the given path is normalised as it stands.
  if (ec) absolute = path;
  return absolute.lexically_normal();
}

QString FileIdentityKey(const fs::path& path) {
#ifdef _WIN32
  std::error_code ec;
  const fs::path canonical = fs::canonical(path, ec);
  if (ec) return QString();
  QString key = ToQString(canonical);
  // Lower-casing gives paths that differ only in letter case one key.
  for (QChar& c : key) c = c.toLower();
  return key;
#else
  struct stat status {};
  // stat follows symbolic links, so a link and its target get the same key.
  if (::stat(path.c_str(), &status) != 0) return QString();
  // For example, device 2049 and inode 131074 give "2049:131074".
  return QStringLiteral("%1:%2").arg(static_cast<qulonglong>(status.st_dev))
      .arg(static_cast<qulonglong>(status.st_ino));
#endif
}

int32_t ProbePageCount(const fs::path& path) {
  const leaf::PdfProbe probe = leaf::ProbePdf(path);
  switch (probe.outcome) {
    case leaf::PdfProbe::Outcome::kOpened: return probe.pages;
    case leaf::PdfProbe::Outcome::kNeedsPassword: return kPagesPassword;
    // Falls through to the shared return, which also covers any value outside the enum.
    case leaf::PdfProbe::Outcome::kUnreadable: break;
  }
  return kPagesUnreadable;
}

QString PagesText(int32_t pages) {
  if (pages >= 0) return QString::number(pages);
  // -2 shows "-"; every other negative count shows "?".
  return pages == kPagesPassword ? QStringLiteral("-") : QStringLiteral("?");
}

QString StateText(ItemState state, int32_t pages) {
  switch (state) {
    case ItemState::Ready:
      // A Ready row's text depends on what the probe found when the file was added.
      if (pages == kPagesPassword) {
        return QCoreApplication::translate("leafpress::FileList", "Password protected");
      }
      if (pages == kPagesUnreadable) {
        return QCoreApplication::translate("leafpress::FileList", "Cannot open (will try)");
      }
      return QCoreApplication::translate("leafpress::FileList", "Ready");
    case ItemState::Converting:
      return QCoreApplication::translate("leafpress::FileList", "Converting...");
    case ItemState::Done:
      return QCoreApplication::translate("leafpress::FileList", "Done");
    case ItemState::Failed:
      return QCoreApplication::translate("leafpress::FileList", "Failed");
    case ItemState::Skipped:
      return QCoreApplication::translate("leafpress::FileList", "Skipped");
    case ItemState::Cancelled:
      return QCoreApplication::translate("leafpress::FileList", "Cancelled");
  }
  return QString();
}

// A path that ends in a separator has an empty file name, so this returns an empty string.
QString FileNamePart(const QString& path) { return ToQString(ToPath(path).filename()); }

}  // namespace leafpress
