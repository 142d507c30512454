// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/page_marks.h"

#include <algorithm>
#include <cmath>

namespace leaf {
namespace {

constexpr int32_t kDeepestHeading = 6;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Writes '%' and then two upper-case hex digits, the high half first; byte 0x20 gives "%20", and
// byte 0xE9 gives "%E9".
void AppendPercentEncoded(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back('%');
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

}  // namespace

std::string WebAddress(std::string_view uri) {
  while (!uri.empty() && IsAsciiSpace(uri.front())) uri.remove_prefix(1);
  while (!uri.empty() && IsAsciiSpace(uri.back())) uri.remove_suffix(1);
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "ftp://", "mailto:"};
  std::string_view scheme;
  for (std::string_view s : kSchemes) {
    if (StartsWithNoCase(uri, s)) scheme = s;
  }
  std::string out;
  if (scheme.empty()) {
    if (!StartsWithNoCase(uri, "www.")) return {};
    out = "http://";
  } else if (uri.size() == scheme.size()) {
    return {};
  }
  static constexpr std::string_view kUnsafe = "\"<>\\^`{|}";
  for (char ch : uri) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Control bytes, the space and DEL are encoded. So is each byte of a multi-byte UTF-8
    // character, one at a time.
    if (c <= 0x20 || c >= 0x7F || kUnsafe.find(ch) != std::string_view::npos) {
      AppendPercentEncoded(out, c);
    } else {
      out.push_back(ch);
    }
  }
  if (out.size() > kLongestAddress) return {};
  return out;
}

std::string FileAddress(std::string_view path) {
  // Some producers separate folders with backslashes, as DOS does.
  std::string slashed(path);
  // Backslashes become slashes before the checks, so "\\host\share" turns into "//host/share" and
  // is then refused as a host path.
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  // A colon starts a scheme (javascript:, http:) or names a drive, and two
  // slashes start a host: neither is a file of this machine by its path.
  if (slashed.find(':') != std::string::npos || slashed.rfind("//", 0) == 0) return {};
  // The link goes to another PDF; the word processor would open any other
  // file (a script, a program) with whatever the system runs it with.
  static constexpr std::string_view kPdf = ".pdf";
  // The path must be longer than ".pdf" itself. The suffix is compared without regard to case, so
  // "A.PDF" passes. This also makes sure `slashed.front()` below has a character to read.
  if (slashed.size() <= kPdf.size() ||
      !StartsWithNoCase(std::string_view(slashed).substr(slashed.size() - kPdf.size()), kPdf)) {
    return {};
  }
  // What a URI path holds as it is; everything else ('%', '#', '?', spaces,
  // control bytes, the bytes of non-ASCII characters) is percent-encoded.
  static constexpr std::string_view kKept = "-._~/!$&'()*+,;=@";
  std::string out = slashed.front() == '/' ? "file://" : "";
  for (char ch : slashed) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        kKept.find(ch) != std::string_view::npos) {
      out.push_back(ch);
    } else {
      AppendPercentEncoded(out, c);
    }
  }
  if (out.size() > kLongestAddress) return {};
  return out;
}

// Type names match exactly and with case; anything not listed is kOther.
std::pair<StructureRole, int32_t> RoleOf(std::string_view type) {
  if (type == "P") return {StructureRole::kParagraph, 0};
  if (type == "H" || type == "Title") return {StructureRole::kHeading, 1};
  // This branch takes "H" followed by one to three digits, which keeps the number within what stoi
  // can read. "H0" gives level 0 and falls through to kOther, and "H12" is capped at 6.
  if (type.size() >= 2 && type[0] == 'H' && type.find_first_not_of("0123456789", 1) == std::string_view::npos &&
      type.size() <= 4) {
    const int32_t level = std::stoi(std::string(type.substr(1)));
    if (level >= 1) return {StructureRole::kHeading, std::min(level, kDeepestHeading)};
  }
  if (type == "L") return {StructureRole::kList, 0};
  if (type == "LI") return {StructureRole::kListItem, 0};
  if (type == "Lbl") return {StructureRole::kListLabel, 0};
  if (type == "LBody") return {StructureRole::kListBody, 0};
  if (type == "Table") return {StructureRole::kTable, 0};
  if (type == "TR") return {StructureRole::kTableRow, 0};
  if (type == "TH") return {StructureRole::kTableHeaderCell, 0};
  if (type == "TD") return {StructureRole::kTableCell, 0};
  if (type == "Artifact") return {StructureRole::kArtifact, 0};
  return {StructureRole::kOther, 0};
}

PageMarks::PageMarks(const std::vector<RawLink>& links, const RawPageStructure& structure) {
  // The box starts inverted so that the first area sets every side.
  reach_ = {1e30, 1e30, -1e30, -1e30};
  for (const RawLink& raw : links) {
    // The cap counts only links that were kept; links dropped below take up no slot.
    if (links_.size() >= static_cast<size_t>(kMostPageMarks)) break;
    PageLink link;
    if (raw.action == RawLinkAction::kUri) {
      link.kind = LinkKind::kWeb;
      link.address = WebAddress(raw.uri);
      if (link.address.empty()) continue;
    } else if (raw.action == RawLinkAction::kGoTo && raw.destination.page >= 0) {
      link.kind = LinkKind::kPlace;
      link.destination = raw.destination;
    } else if (raw.action == RawLinkAction::kOtherFile) {
      link.kind = LinkKind::kFile;
      link.address = FileAddress(raw.file);
      if (link.address.empty()) continue;
    } else {
      continue;
    }
    const int16_t index = static_cast<int16_t>(links_.size());
    links_.push_back(std::move(link));
    // A link's areas all carry its index and are appended in link order, so areas of later links
    // sit later in areas_.
    for (const PageBox& box : raw.areas) {
      areas_.push_back({box, index});
      reach_.left = std::min(reach_.left, box.left);
      reach_.bottom = std::min(reach_.bottom, box.bottom);
      reach_.right = std::max(reach_.right, box.right);
      reach_.top = std::max(reach_.top, box.top);
    }
  }

  // Two slots are held back for the artifact and pagination elements. A parent that points past
  // the kept elements becomes -1.
  const size_t kept = std::min(structure.elements.size(), static_cast<size_t>(kMostPageMarks) - 2);
  elements_.reserve(kept + 2);
  for (size_t i = 0; i < kept; ++i) {
    const RawStructElement& raw = structure.elements[i];
    const auto [role, level] = RoleOf(raw.type);
    const int32_t parent = raw.parent >= 0 && static_cast<size_t>(raw.parent) < kept ? raw.parent : -1;
    elements_.push_back({role, level, parent});
  }
  // An owner whose element fell past the cap is dropped.
  for (const auto& [id, element] : structure.contentOwners) {
    if (element >= 0 && static_cast<size_t>(element) < kept) {
      owners_.emplace_back(id, static_cast<int16_t>(element));
    }
  }
  // The first owner named for an id keeps it.
  std::stable_sort(owners_.begin(), owners_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // ElementOf searches with lower_bound, which needs owners_ sorted by id with a single entry for
  // each id.
  owners_.erase(std::unique(owners_.begin(), owners_.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                owners_.end());
  // Page furniture is marked on the content itself, tagged page or not.
  artifact_ = static_cast<int16_t>(elements_.size());
  // These two elements always come last, whether or not the page has structure.
  elements_.push_back({StructureRole::kArtifact, 0, -1});
  pagination_ = static_cast<int16_t>(elements_.size());
  elements_.push_back({StructureRole::kPagination, 0, -1});
}

int16_t PageMarks::LinkOf(const RawChar& c) const {
  // A character that is not measured has no place to test against the areas.
  if (areas_.empty() || !c.measured) return -1;
  double x = 0, y = 0;
  CharMiddle(c, x, y);
  // Testing against the union first turns most characters away without scanning every area.
  if (!reach_.Holds(x, y)) return -1;
  // The scan runs backwards, so where areas overlap, the area appended last, and with it the later
  // link, wins.
  for (size_t k = areas_.size(); k-- > 0;) {
    if (areas_[k].box.Holds(x, y)) return areas_[k].link;
  }
  return -1;
}

int16_t PageMarks::ElementOf(const RawChar& c) const {
  // Artifact flags take precedence over marked content.
  switch (c.artifact) {
    case RawArtifact::kPagination: return pagination_;
    case RawArtifact::kArtifact: return artifact_;
    case RawArtifact::kNone: break;
  }
  if (c.markedContent < 0 || owners_.empty()) return -1;
  const auto it = std::lower_bound(owners_.begin(), owners_.end(), c.markedContent,
                                   [](const auto& entry, int32_t id) { return entry.first < id; });
  // A marked-content id that has no owner gives -1.
  return it != owners_.end() && it->first == c.markedContent ? it->second : -1;
}

}  // namespace leaf
