// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/outline_reader.h"

#include <unordered_set>
#include <vector>

#include "core/base/utf8.h"
#include "core/pdf/destination_reader.h"
#include "core/pdf/pdf_native.h"

namespace leaf {
namespace {

// The first call only asks how many bytes the title takes. A result of two bytes or fewer gives an
// empty title without a second call. The one buffer is shared by every entry of an outline, so it
// is resized only when a title needs more room.
std::string BookmarkTitle(FPDF_BOOKMARK bookmark, std::vector<uint8_t>& buffer) {
  const unsigned long length = FPDFBookmark_GetTitle(bookmark, nullptr, 0);
  if (length <= 2) return {};
  buffer.assign(length, 0);
  FPDFBookmark_GetTitle(bookmark, buffer.data(), length);
  return Utf16LeToUtf8(buffer.data(), buffer.size());
}

// A bookmark's own destination is preferred. Only when it has none and its action is a GoTo is the
// action's destination used. Actions whose type LeavesDocument yields an empty destination,
// whatever the bookmark holds. A bookmark without an action counts as kActionUnsupported, so only
// its own destination is read.
RawDestination BookmarkDestination(FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark) {
  FPDF_ACTION action = FPDFBookmark_GetAction(bookmark);
  const unsigned long type = action ? FPDFAction_GetType(action) : kActionUnsupported;
  if (LeavesDocument(type)) return {};  // no place of this document
  FPDF_DEST dest = FPDFBookmark_GetDest(document, bookmark);
  if (!dest && type == kActionGoTo) dest = FPDFAction_GetDest(document, action);
  return ReadDestination(document, dest);
}

}  // namespace

// The walk is depth-first with an explicit stack rather than recursion, so deep outlines cannot
// overflow the call stack. `seen` holds every bookmark already queued, across all levels.
RawOutline ReadOutline(const PdfDocument& document) {
  RawOutline outline;
  FPDF_DOCUMENT handle = NativeHandle(document);
  if (!handle) return outline;
  struct Pending {
    FPDF_BOOKMARK bookmark;
    int32_t depth;
  };
  std::vector<Pending> stack;
  std::unordered_set<FPDF_BOOKMARK> seen;
  std::vector<uint8_t> buffer;
  // Siblings go onto the stack in reverse so that they come off in order.
  const auto pushChildren = [&](FPDF_BOOKMARK parent, int32_t depth) {
    // `depth` is the depth the children would get, so entries end at depth kMostOutlineDepth - 1
    // (63). Entries at that depth keep their title but lose their children.
    if (depth >= kMostOutlineDepth) return;
    std::vector<FPDF_BOOKMARK> children;
    for (FPDF_BOOKMARK child = FPDFBookmark_GetFirstChild(handle, parent); child;
         child = FPDFBookmark_GetNextSibling(handle, child)) {
      // A bookmark met a second time, as a sibling or as a descendant of itself, ends this sibling
      // chain at that point. The chain also ends once more than kMostOutlineEntries bookmarks have
      // been queued.
      if (!seen.insert(child).second || seen.size() > kMostOutlineEntries) break;
      children.push_back(child);
    }
    // For children A, B, C the pushes go C, B, A. A is popped first, and its own children land on
    // top of B. So A's whole subtree is emitted before B, each parent before its children.
    for (size_t k = children.size(); k-- > 0;) stack.push_back({children[k], depth});
  };
  pushChildren(nullptr, 0);
  while (!stack.empty() && outline.entries.size() < kMostOutlineEntries) {
    const Pending next = stack.back();
    stack.pop_back();
    RawOutlineEntry& entry = outline.entries.emplace_back();
    entry.title = BookmarkTitle(next.bookmark, buffer);
    entry.depth = next.depth;
    entry.destination = BookmarkDestination(handle, next.bookmark);
    pushChildren(next.bookmark, next.depth + 1);
  }
  return outline;
}

}  // namespace leaf
