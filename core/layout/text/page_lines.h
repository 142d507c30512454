// SPDX-License-Identifier: BSD-3-Clause
// A page's finished lines from its raw text: the character scan, fragment
// merging and run building, in the text page's order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/layout/text/font_families.h"
#include "core/model/page.h"
#include "core/model/raw_text.h"

namespace leaf {

// What line building keeps from one page to the next.
struct LineBuildingContext {
  // Character storage of lines whose runs are built, kept for the lines of
  // the next pages instead of being freed and allocated again.
  SpareChars spareChars;
  // Font families of the whole document by name, numbered for
  // TextRun::weightFamily; shared by every context that builds lines of
  // the same document, so that they number each family alike.
  std::shared_ptr<FontFamilyNumbers> weightFamilies = std::make_shared<FontFamilyNumbers>();
  // Whether finished lines keep their words' places (for table detection).
  bool keepWordPlaces = false;
};

class PageMarks;

// Builds page.lines and page.styles from the raw text. page.width and
// page.height must hold the page's size; text set at a quarter turn is read
// in its own upright frame, whose width and height then replace them. With
// `marks`, characters carry their links and tagged elements into the lines'
// runs and the lines, and the page keeps the links and elements.
void BuildPageLines(const RawPageText& raw, PageContent& page, LineBuildingContext& context,
                    const PageMarks* marks = nullptr);

// Gives back the room the page's lines were built with and no longer need
// (text grown character by character, lists reserved for more): a long
// document keeps every page's lines until its last page is read.
void ReleaseSpareRoom(PageContent& page);

// Characters on the page's lines.
int64_t LineCharCount(const PageContent& page);

}  // namespace leaf
