// SPDX-License-Identifier: BSD-3-Clause
// Stage 1's record (page_journey.h): a page as PDFium gave it, and the
// route it goes on by. In a header of its own because the text layer of a
// scan an OCR program has read travels in it to the scan readers
// (scan_reading.h), which the journey's header includes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/page_box.h"
#include "core/model/picture.h"
#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/model/rulings.h"
#include "core/model/warning.h"

namespace leaf {

// How a page goes on after stage 1.
enum class PageRoute : uint8_t {
  kMissing,  // it could not be loaded
  // Closed: its embedded pictures are read, and its stages 2, 3 and 4 run
  // on the layout thread.
  kClosed,
  // Held open: what PDFium must still do depends on its lines; its stages 2
  // and 3 run on the reader.
  kHeldOpen,
  // Held open with as many pictures as a page may hold: which of them count
  // depends on which encode, so unless it is a scan it goes through 3 and 4
  // again, encoding its pictures one by one as they are read.
  kHeldOpenAtPictureLimit,
};

// Stage 1's record: the page as PDFium gave it.
struct PageSource {
  int index = 0;
  PageRoute route = PageRoute::kMissing;
  double width = 0;
  double height = 0;
  bool hasText = false;
  RawPageText raw;
  // The page's links and structure tree, read when the options ask for structure.
  std::vector<RawLink> links;
  RawPageStructure structure;
  // The rules and fills of its drawing, read when it shares its text's
  // coordinates (its text decorations and its tables come from them).
  PageRulings rulings;
  // The drawn places of its tick boxes and radio buttons, written into
  // `raw` as characters: their paths are no part of its drawing.
  std::vector<PageBox> formMarks;
  int objects = 0;  // top-level page objects
  // kClosed: its embedded pictures as read, and what reading them lost.
  std::vector<RawPicture> pictures;
  std::vector<Warning> warnings;
};

}  // namespace leaf
