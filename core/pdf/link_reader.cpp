// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/link_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/pdf/destination_reader.h"

namespace leaf {
namespace {

// URIs and file paths longer than this are not read: no viewer or word
// processor follows them.
constexpr unsigned long kLongestUri = 8192;

// The first call gives the size including its terminating NUL, so 1 or less is empty. The copy is
// cut at the first NUL; when none is found, find's npos is capped to the string's size.
std::string UriOf(FPDF_DOCUMENT document, FPDF_ACTION action) {
  const unsigned long length = FPDFAction_GetURIPath(document, action, nullptr, 0);
  if (length <= 1 || length > kLongestUri) return {};
  std::string uri(length, '\0');
  FPDFAction_GetURIPath(document, action, uri.data(), length);
  uri.resize(std::min<size_t>(uri.find('\0'), uri.size()));
  return uri;
}

// Reads the file path the same way as UriOf, with the same length limit.
std::string FilePathOf(FPDF_ACTION action) {
  const unsigned long length = FPDFAction_GetFilePath(action, nullptr, 0);
  if (length <= 1 || length > kLongestUri) return {};
  std::string path(length, '\0');
  FPDFAction_GetFilePath(action, path.data(), length);
  path.resize(std::min<size_t>(path.find('\0'), path.size()));
  return path;
}

bool Finite(const PageBox& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
         std::isfinite(box.bottom);
}

void ReadAreas(FPDF_LINK link, std::vector<PageBox>& areas) {
  // Each quadrilateral becomes the axis box around its four corners; a box with a non-finite edge
  // is dropped.
  const int quads = std::min(FPDFLink_CountQuadPoints(link), kMostQuadsPerLink);
  for (int q = 0; q < quads; ++q) {
    FS_QUADPOINTSF p{};
    if (!FPDFLink_GetQuadPoints(link, q, &p)) continue;
    PageBox box;
    box.left = std::min({p.x1, p.x2, p.x3, p.x4});
    box.right = std::max({p.x1, p.x2, p.x3, p.x4});
    box.bottom = std::min({p.y1, p.y2, p.y3, p.y4});
    box.top = std::max({p.y1, p.y2, p.y3, p.y4});
    if (Finite(box)) areas.push_back(box);
  }
  if (!areas.empty()) return;
  // The annotation's rect is used only when no quadrilateral gave a box.
  FS_RECTF rect{0, 0, 0, 0};
  if (!FPDFLink_GetAnnotRect(link, &rect)) return;
  PageBox box;
  box.left = std::min(rect.left, rect.right);
  box.right = std::max(rect.left, rect.right);
  box.bottom = std::min(rect.bottom, rect.top);
  box.top = std::max(rect.bottom, rect.top);
  if (Finite(box)) areas.push_back(box);
}

}  // namespace

void ReadPageLinks(FPDF_DOCUMENT document, FPDF_PAGE page, std::vector<RawLink>& out) {
  out.clear();
  int position = 0;
  FPDF_LINK link = nullptr;
  // `position` carries the enumeration from one call to the next. The loop ends at the cap or when
  // enumeration returns false.
  while (out.size() < kMostLinksPerPage && FPDFLink_Enumerate(page, &position, &link)) {
    if (!link) continue;
    // The record is added before its action is known, so a link with no readable target still
    // keeps its areas.
    RawLink& raw = out.emplace_back();
    ReadAreas(link, raw.areas);
    FPDF_ACTION action = FPDFLink_GetAction(link);
    const unsigned long type = action ? FPDFAction_GetType(action) : kActionUnsupported;
    // An action that leaves the document skips the link's own destination and goes straight to the
    // switch below.
    if (!LeavesDocument(type)) {
      if (FPDF_DEST dest = FPDFLink_GetDest(document, link)) {
        raw.action = RawLinkAction::kGoTo;
        raw.destination = ReadDestination(document, dest);
        // A destination found on the link settles it, and the action is not read.
        continue;
      }
    }
    if (!action) continue;
    switch (type) {
      case kActionGoTo:
        raw.action = RawLinkAction::kGoTo;
        raw.destination = ReadDestination(document, FPDFAction_GetDest(document, action));
        break;
      case kActionUri:
        raw.action = RawLinkAction::kUri;
        raw.uri = UriOf(document, action);
        break;
      case kActionRemoteGoTo:
        raw.action = RawLinkAction::kOtherFile;
        raw.file = FilePathOf(action);
        break;
      case kActionLaunch:
      case kActionEmbeddedGoTo:
        raw.action = RawLinkAction::kElsewhere;
        break;
      // Other action types leave the record's default action.
      default:
        break;
    }
  }
}

}  // namespace leaf
