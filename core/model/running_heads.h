// SPDX-License-Identifier: BSD-3-Clause
// The running heads of a document as Word keeps them: the rows of its page
// header and page footer, for every page or, where the PDF alternates them,
// for odd and even pages, and for the first page where it differs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/body.h"
#include "core/model/text.h"

namespace leaf {

// Which pages a header or footer serves, as Word names them.
enum class HeadPages : uint8_t {
  kDefault,  // every page, or the odd pages where even pages have their own
  kEven,
  kFirst,
};
inline constexpr size_t kHeadPagesKinds = 3;

// One row of a header or footer: the parts that stand on one line of the
// page, joined by tabs to the centre and right tab stops when there are
// several.
struct HeadRow {
  std::vector<TextRun> runs;
  // The run that shows the page's number, written as Word's page number
  // field with its text as the value shown until Word updates it; -1 none.
  int32_t pageNumberRun = -1;
  Alignment alignment = Alignment::kLeft;  // of a row of one part
  bool tabbed = false;  // parts at the left, the centre and the right: tab stops there
};

using RunningHead = std::vector<HeadRow>;  // top to bottom

// Text stamped across the pages at an angle ("DRAFT", "COPY"), which Word
// shows behind the text of every page from the page header.
struct Watermark {
  std::string text;  // empty: none
  std::string font;
  uint32_t color = 0;  // 0xRRGGBB
  double angle = 0;    // degrees counterclockwise from upright
  double length = 0;   // points along the text
  double size = 0;     // points: the font's size
  // Its middle, in points from the page's left and top edges.
  double centerX = 0;
  double centerY = 0;
};

struct RunningHeads {
  std::array<RunningHead, kHeadPagesKinds> headers;  // by HeadPages
  std::array<RunningHead, kHeadPagesKinds> footers;
  Watermark watermark;  // in every header part
  bool evenPagesDiffer = false;
  bool firstPageDiffers = false;
  // The number the first page carries, where the PDF's page numbers do not
  // start at 1 (a book whose numbering counts its front matter); 0: from 1.
  int32_t firstPageNumber = 0;

  bool HasRows() const {
    for (size_t k = 0; k < kHeadPagesKinds; ++k) {
      if (!headers[k].empty() || !footers[k].empty()) return true;
    }
    return false;
  }
  bool Empty() const { return !HasRows() && watermark.text.empty(); }
};

}  // namespace leaf
