// SPDX-License-Identifier: BSD-3-Clause
// The document structure layout hands on: where a page's links lead and what
// its tagged elements are, and, in the body, hyperlinks, bookmarks and lists.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/raw_structure.h"

namespace leaf {

// Where a hyperlink leads: a web or mail address, a place in the document,
// or another file by its path.
enum class LinkKind : uint8_t { kWeb, kPlace, kFile };

// A link of a page that layout found usable; characters it covers refer to
// it by index (TextChar::link, then TextRun::link).
struct PageLink {
  LinkKind kind = LinkKind::kWeb;
  std::string address;          // kWeb, kFile: the address as the document will hold it
  RawDestination destination;   // kPlace
};

// What a tagged element of a page is to layout.
enum class StructureRole : uint8_t {
  kOther,       // grouping and inline elements (Document, Sect, Span, Link, ...)
  kParagraph,
  kHeading,     // level in PageElement::level
  kList,
  kListItem,
  kListLabel,
  kListBody,
  kTable,
  kTableRow,
  kTableHeaderCell,
  kTableCell,
  kArtifact,    // page furniture of no declared kind
  kPagination,  // running headers, footers and page numbers, as the PDF declares them
};

// One tagged element of a page; lines and characters refer to it by index.
struct PageElement {
  StructureRole role = StructureRole::kOther;
  int32_t level = 0;    // kHeading: 1 to 6
  int32_t parent = -1;  // index into the page's elements; -1 at the top
};

// A hyperlink of a paragraph; its runs refer to it by index (TextRun::link).
struct Hyperlink {
  LinkKind kind = LinkKind::kWeb;
  std::string target;  // kWeb, kFile: the address; kPlace: the name of the bookmark
};

// How the items of a list are labelled; the document draws the labels.
enum class ListFormat : uint8_t {
  kBullet,
  kDecimal,
  kLowerLetter,
  kUpperLetter,
  kLowerRoman,
  kUpperRoman,
};

// One kind of list: the format and its label text, a bullet character
// (UTF-8) or the number's frame with "%" standing for the number ("%.",
// "%)", "(%)").
struct ListKind {
  ListFormat format = ListFormat::kBullet;
  std::string text;
  bool operator==(const ListKind&) const = default;
};

// One list of the document: its kind, the level its items take and the
// number its first item shows.
struct ListInstance {
  ListKind kind;
  int32_t level = 0;  // 0 to 8
  int32_t start = 1;
};

// A paragraph's place in a list.
struct ListItem {
  int32_t list = -1;  // index of the document's list; -1: not a list item
  int32_t level = 0;
};

}  // namespace leaf
