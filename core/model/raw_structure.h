// SPDX-License-Identifier: BSD-3-Clause
// What a PDF says about its own structure, as the reader found it and before
// any decision: the outline (bookmarks), each page's link annotations and the
// part of the tagged-content tree that holds the page's content.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/model/page_box.h"

namespace leaf {

// A place in the document that an outline entry or a link leads to.
struct RawDestination {
  int32_t page = -1;    // 0-based; -1 when the PDF names no page of the document
  bool hasTop = false;  // the view's top edge is given
  double top = 0;       // in the page's space, y upwards
};

// One entry of the outline, in the outline's order (each entry before its
// children).
struct RawOutlineEntry {
  std::string title;  // UTF-8
  int32_t depth = 0;  // 0 for a top-level entry
  RawDestination destination;
};

struct RawOutline {
  std::vector<RawOutlineEntry> entries;
};

// What following a link annotation does.
enum class RawLinkAction : uint8_t {
  kNone,     // nothing the reader understands
  kGoTo,     // a place in this document
  kUri,      // a URI
  kElsewhere,  // a program, an embedded document
  kOtherFile,  // a place in another PDF file
};

struct RawLink {
  RawLinkAction action = RawLinkAction::kNone;
  std::string uri;  // kUri: the bytes the PDF gives
  std::string file;  // kOtherFile: the file's path as the PDF gives it (UTF-8)
  RawDestination destination;  // kGoTo
  // The areas the link covers on its page: its quadrilaterals' bounds, or
  // its rectangle when it has none.
  std::vector<PageBox> areas;
};

// Marked content that the PDF declares not to be part of the document's
// content (page furniture).
enum class RawArtifact : uint8_t {
  kNone,
  kArtifact,    // an artifact of no declared kind, or of a kind other than below
  kPagination,  // a running header, footer or page number, as declared
};

// One element of the page's tagged-content tree.
struct RawStructElement {
  std::string type;     // its structure type after the document's role map ("H1", "P", "LI", ...)
  int32_t parent = -1;  // index of its parent in the page's list; -1 below the root
};

struct RawPageStructure {
  std::vector<RawStructElement> elements;  // every parent before its children
  // (marked-content id, element index): the element that holds each marked
  // content item of the page.
  std::vector<std::pair<int32_t, int32_t>> contentOwners;
};

}  // namespace leaf
