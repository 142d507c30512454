// SPDX-License-Identifier: BSD-3-Clause
// What a page's links and tagged content mean to its characters: which links
// are usable and what they lead to, what each tagged element is, and which
// link and which element each character belongs to. Line building carries
// the answers on its characters (TextChar::link, TextChar::element).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/model/structure.h"
#include "core/model/text.h"

namespace leaf {

class PageMarks {
 public:
  // Keeps the links that lead to a web or mail address, to a page of the
  // document or to another file by a usable path, and the page's elements
  // with their roles; kMostPageMarks of each at most.
  PageMarks(const std::vector<RawLink>& links, const RawPageStructure& structure);

  // The usable link that covers the character's middle (the last one in
  // the page's order, which a viewer would follow), or -1.
  int16_t LinkOf(const RawChar& c) const;
  // The element that holds the character's content: the artifact elements
  // for page furniture, the owner of its marked content otherwise; -1 none.
  int16_t ElementOf(const RawChar& c) const;

  const std::vector<PageLink>& links() const { return links_; }
  const std::vector<PageElement>& elements() const { return elements_; }

 private:
  struct Area {
    PageBox box;
    int16_t link = -1;
  };
  std::vector<PageLink> links_;
  std::vector<Area> areas_;
  PageBox reach_;  // the union of the areas
  std::vector<PageElement> elements_;
  std::vector<std::pair<int32_t, int16_t>> owners_;  // (marked-content id, element), by id
  int16_t artifact_ = -1;
  int16_t pagination_ = -1;
};

// The address a hyperlink to this URI gets: http, https, ftp and mail
// addresses (and "www." names, taken as http) with spaces, control bytes and
// characters URIs may not hold percent-encoded; empty for anything else (a
// file, a program, a script) and for addresses longer than kLongestAddress.
std::string WebAddress(std::string_view uri);
constexpr size_t kLongestAddress = 2048;

// The address a hyperlink to another PDF file gets from the path the PDF
// gives: a relative path stays relative (to the document's folder, where the
// PDF's other files were beside it), an absolute one becomes a file URL;
// folders named with backslashes get slashes, and what a URI path may not
// hold is percent-encoded. Empty for a path that could be anything but a
// file of this machine (one with a scheme or a drive, a "//host" share), for
// a file not named .pdf, and for addresses longer than kLongestAddress.
std::string FileAddress(std::string_view path);

// The role of a structure type ("P", "H2", "LI", ...) and, for headings, its
// level (1 to 6; "H" and "Title" give 1).
std::pair<StructureRole, int32_t> RoleOf(std::string_view type);

}  // namespace leaf
