#include "gui/file_list.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/pipeline/front_end.h"
#include "gui/path_text.h"

namespace fs = std::filesystem;

namespace leafpress {

bool IsPdfPath(const fs::path& path) {
  const std::u16string extension = path.extension().u16string();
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
  return left == a.end() && right != b.end();
}

std::vector<fs::path> CollectPdfs(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  const fs::recursive_directory_iterator end;
  while (!ec && it != end) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsPdfPath(it->path())) found.push_back(it->path());
    it.increment(ec);
  }
  std::sort(found.begin(), found.end(), PathOrderLess);
  return found;
}

fs::path FullPath(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  return absolute.lexically_normal();
}

QString PathIdentityKey(const QString& path) {
#ifdef _WIN32
  QString key = path;
  for (QChar& c : key) c = c.toLower();
  return key;
#else
  return path;
#endif
}

int32_t ProbePageCount(const fs::path& path) {
  const leaf::PdfProbe probe = leaf::ProbePdf(path);
  switch (probe.outcome) {
    case leaf::PdfProbe::Outcome::kOpened: return probe.pages;
    case leaf::PdfProbe::Outcome::kNeedsPassword: return kPagesPassword;
    case leaf::PdfProbe::Outcome::kUnreadable: break;
  }
  return kPagesUnreadable;
}

QString PagesText(int32_t pages) {
  if (pages >= 0) return QString::number(pages);
  return pages == kPagesPassword ? QStringLiteral("-") : QStringLiteral("?");
}

QString StateText(ItemState state, int32_t pages) {
  switch (state) {
    case ItemState::Ready:
      if (pages == kPagesPassword) return QStringLiteral("Password protected");
      if (pages == kPagesUnreadable) return QStringLiteral("Cannot open (will try)");
      return QStringLiteral("Ready");
    case ItemState::Converting:
      return QStringLiteral("Converting...");
    case ItemState::Done:
      return QStringLiteral("Done");
    case ItemState::Failed:
      return QStringLiteral("Failed");
    case ItemState::Skipped:
      return QStringLiteral("Skipped");
    case ItemState::Cancelled:
      return QStringLiteral("Cancelled");
  }
  return QString();
}

QString FileNamePart(const QString& path) { return ToQString(ToPath(path).filename()); }

}  // namespace leafpress
