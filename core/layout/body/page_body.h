// SPDX-License-Identifier: BSD-3-Clause
// A page's body: its paragraphs, tables and pictures in reading order, and
// the stretches of it set in columns.
#pragma once

#include <cstddef>
#include <vector>

#include "core/layout/document/document_stats.h"
#include "core/layout/paragraphs/paragraph_building.h"
#include "core/model/body.h"
#include "core/model/conversion_options.h"
#include "core/model/page.h"

namespace leaf {

// The page's lines that made a paragraph item: [first, end); empty for a picture.
struct ItemLines {
  size_t first = 0;
  size_t end = 0;
};

// The page's paragraphs, with pictures placed between them by height, in
// reading order. Picture items refer to page.pictures by index; every picture
// of the page has one, in the order PicturesInReadingOrder gives. With
// options.tables, the page's tables take the place of their text.
std::vector<BodyItem> BuildPageBody(const PageContent& page, const DocumentStats& stats,
                                    const Options& options);
// The same, with the document's structure's say on the page's lines (null:
// none) and, when `itemLines` is given, the lines of each item.
std::vector<BodyItem> BuildPageBody(const PageContent& page, const DocumentStats& stats,
                                    const Options& options, const PageHints* hints,
                                    std::vector<ItemLines>* itemLines);

// The page's pictures (indexes into page.pictures) in the order BuildPageBody
// places them, whatever it reads before, between or after them: from the
// top down, those at one height as drawn; a scanned page's as they are. The
// package names their files in this order before the body is written.
std::vector<size_t> PicturesInReadingOrder(const PageContent& page);

}  // namespace leaf
