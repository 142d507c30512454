// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/structure_reader.h"

#include <memory>
#include <string_view>
#include <type_traits>

#include "core/base/utf8.h"

namespace leaf {
namespace {

// Deleter for ScopedStructTree, so the tree is closed on every return path of ReadPageStructure.
struct StructTreeCloser {
  void operator()(FPDF_STRUCTTREE tree) const { FPDF_StructTree_Close(tree); }
};
using ScopedStructTree = std::unique_ptr<std::remove_pointer_t<FPDF_STRUCTTREE>, StructTreeCloser>;

// Marks whose names mean page furniture. Running headers, footers and page
// numbers are declared as /Type /Pagination; PDFium reads no name values, so
// the keys that only pagination artifacts carry (/Subtype: Header, Footer,
// Watermark, PageNum; /Attached: the page edges) tell them too.
constexpr std::string_view kArtifactMark = "Artifact";
constexpr std::string_view kPaginationType = "Pagination";
constexpr std::string_view kPaginationKeys[] = {"Subtype", "Attached"};

// Asks PDFium for the length first, then fills the shared scratch buffer with the UTF-16LE type
// and converts it to UTF-8.
std::string ElementType(FPDF_STRUCTELEMENT element, std::vector<uint8_t>& buffer) {
  const unsigned long length = FPDF_StructElement_GetType(element, nullptr, 0);
  // Lengths count bytes, including the two-byte terminator, so 2 or less means an empty type.
  if (length <= 2) return {};
  buffer.assign(length, 0);
  FPDF_StructElement_GetType(element, buffer.data(), length);
  return Utf16LeToUtf8(buffer.data(), buffer.size());
}

// Uses the same two-call pattern as ElementType, but either call may fail, and a failure gives an
// empty name.
std::string MarkName(FPDF_PAGEOBJECTMARK mark, std::vector<uint8_t>& buffer) {
  unsigned long length = 0;
  if (!FPDFPageObjMark_GetName(mark, nullptr, 0, &length) || length <= 2) return {};
  buffer.assign(length, 0);
  if (!FPDFPageObjMark_GetName(mark, buffer.data(), length, &length)) return {};
  return Utf16LeToUtf8(buffer.data(), buffer.size());
}

std::string MarkProperty(FPDF_PAGEOBJECTMARK mark, const char* key, std::vector<uint8_t>& buffer) {
  unsigned long length = 0;
  if (!FPDFPageObjMark_GetParamStringValue(mark, key, nullptr, 0, &length) || length <= 2) return {};
  buffer.assign(length, 0);
  if (!FPDFPageObjMark_GetParamStringValue(mark, key, buffer.data(), length, &length)) return {};
  return Utf16LeToUtf8(buffer.data(), buffer.size());
}

std::string MarkKey(FPDF_PAGEOBJECTMARK mark, int index, std::vector<uint8_t>& buffer) {
  unsigned long length = 0;
  const unsigned long i = static_cast<unsigned long>(index);
  if (!FPDFPageObjMark_GetParamKey(mark, i, nullptr, 0, &length) || length <= 2) return {};
  buffer.assign(length, 0);
  if (!FPDFPageObjMark_GetParamKey(mark, i, buffer.data(), length, &length)) return {};
  return Utf16LeToUtf8(buffer.data(), buffer.size());
}

// A mark counts as pagination when its /Type is Pagination, or when any of its parameter keys is
// one of kPaginationKeys, whatever that key's value.
bool IsPagination(FPDF_PAGEOBJECTMARK mark, std::vector<uint8_t>& buffer) {
  if (MarkProperty(mark, "Type", buffer) == kPaginationType) return true;
  const int count = FPDFPageObjMark_CountParams(mark);
  for (int k = 0; k < count; ++k) {
    const std::string key = MarkKey(mark, k, buffer);
    for (std::string_view known : kPaginationKeys) {
      if (key == known) return true;
    }
  }
  return false;
}

// Only the first mark named Artifact decides the result. An object with no such mark is kNone,
// even if other marks exist.
RawArtifact ArtifactOf(FPDF_PAGEOBJECT object, std::vector<uint8_t>& buffer) {
  const int count = FPDFPageObj_CountMarks(object);
  for (int k = 0; k < count; ++k) {
    FPDF_PAGEOBJECTMARK mark = FPDFPageObj_GetMark(object, static_cast<unsigned long>(k));
    if (!mark || MarkName(mark, buffer) != kArtifactMark) continue;
    return IsPagination(mark, buffer) ? RawArtifact::kPagination : RawArtifact::kArtifact;
  }
  return RawArtifact::kNone;
}

}  // namespace

// Walks the tree depth first with an explicit stack, so a deep tree cannot exhaust the call stack.
// Each element is appended before its children, so a child's parent index is always smaller than
// its own, and roots get -1.
void ReadPageStructure(FPDF_PAGE page, RawPageStructure& out) {
  out.elements.clear();
  out.contentOwners.clear();
  ScopedStructTree tree(FPDF_StructTree_GetForPage(page));
  if (!tree) return;
  struct Pending {
    FPDF_STRUCTELEMENT element;
    int32_t parent;
    size_t depth;
  };
  std::vector<Pending> stack;
  const int roots = FPDF_StructTree_CountChildren(tree.get());
  // Roots and children are pushed in reverse, so they are popped and indexed in the tree's own
  // order.
  for (int k = roots; k-- > 0;) {
    if (FPDF_STRUCTELEMENT root = FPDF_StructTree_GetChildAtIndex(tree.get(), k)) {
      stack.push_back({root, -1, 0});
    }
  }
  std::vector<uint8_t> buffer;
  // Once the element limit is reached, anything still on the stack is dropped.
  while (!stack.empty() && out.elements.size() < kMostElementsPerPage) {
    const Pending next = stack.back();
    stack.pop_back();
    const int32_t index = static_cast<int32_t>(out.elements.size());
    out.elements.push_back({ElementType(next.element, buffer), next.parent});
    const int ids = FPDF_StructElement_GetMarkedContentIdCount(next.element);
    for (int k = 0; k < ids; ++k) {
      const int id = FPDF_StructElement_GetMarkedContentIdAtIndex(next.element, k);
      // Negative ids are skipped. Each pair maps a marked-content id to the index of the element
      // that owns it.
      if (id >= 0) out.contentOwners.emplace_back(id, index);
    }
    // An element at the last allowed depth is kept, but its children are not pushed, so depths run
    // from 0 to kMostStructureDepth - 1.
    if (next.depth + 1 >= kMostStructureDepth) continue;
    const int children = FPDF_StructElement_CountChildren(next.element);
    for (int k = children; k-- > 0;) {
      if (FPDF_STRUCTELEMENT child = FPDF_StructElement_GetChildAtIndex(next.element, k)) {
        stack.push_back({child, index, next.depth + 1});
      }
    }
  }
}

// Depends on chars holding the text page's characters in order, since index i is passed straight
// to FPDFText_GetTextObject.
void ReadCharMarks(FPDF_TEXTPAGE textPage, std::vector<RawChar>& chars) {
  FPDF_PAGEOBJECT last = nullptr;
  int32_t id = -1;
  RawArtifact artifact = RawArtifact::kNone;
  std::vector<uint8_t> buffer;
  for (size_t i = 0; i < chars.size(); ++i) {
    FPDF_PAGEOBJECT object = FPDFText_GetTextObject(textPage, static_cast<int>(i));
    // A character with no text object keeps the markedContent and artifact values it already had.
    if (!object) continue;
    // A text object's characters share its marks: they are read once.
    if (object != last) {
      last = object;
      id = FPDFPageObj_GetMarkedContentID(object);
      artifact = ArtifactOf(object, buffer);
    }
    chars[i].markedContent = id;
    chars[i].artifact = artifact;
  }
}

}  // namespace leaf
