// SPDX-License-Identifier: BSD-3-Clause
// One page of the document after line building: its size, finished lines,
// style table and encoded pictures.
#pragma once

#include <vector>

#include "core/model/page_box.h"
#include "core/model/picture.h"
#include "core/model/rulings.h"
#include "core/model/structure.h"
#include "core/model/text.h"

namespace leaf {

// One encoded picture and its place on the page, in points.
struct PagePicture {
  EncodedImage encoded;
  bool figure = false;  // a vector drawing of the page rendered, not a picture the PDF holds
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  PageBox Box() const { return {left, bottom, right, top}; }
};

struct PageContent {
  double width = 612;
  double height = 792;
  std::vector<TextLine> lines;
  std::vector<TextRun> styles;  // the page's style table; text unused
  std::vector<PagePicture> pictures;
  bool scanned = false;  // the page is one rendered picture of itself
  // Its rules and fills, those drawn as text decorations taken out once
  // line building has given them to the characters.
  PageRulings rulings;
  std::vector<TextDecoration> decorations;  // TextChar::decoration refers to these
  // The drawn places of its tick boxes and radio buttons, which its lines
  // hold as characters: the paths there are no figure's.
  std::vector<PageBox> formMarks;
  // Kept only when the conversion asks for the document's structure.
  std::vector<PageLink> links;
  std::vector<PageElement> elements;
};

}  // namespace leaf
