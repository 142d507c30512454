// SPDX-License-Identifier: BSD-3-Clause
// What a page draws around its paragraphs, as the paragraphs' own
// formatting: a fill behind a paragraph (a coloured bar behind a heading, a
// tinted call-out box), a box stroked around it, and a long rule between two
// paragraphs, which becomes a border of the nearer one.
#pragma once

#include <vector>

#include "core/model/body.h"
#include "core/model/page_box.h"
#include "core/model/rulings.h"
#include "core/model/text.h"

namespace leaf {

// The frame of each paragraph, from the page's rules and fills (those drawn
// as text decorations already taken out). `blocks` holds the box of each
// paragraph's lines on the page (empty: no frame, as for turned text);
// rules and fills inside the `taken` areas (tables) are left to them. A
// rule or a box gives one frame only; a fill is behind every paragraph it
// holds.
std::vector<BlockFrame> FrameBlocks(const std::vector<PageBox>& blocks, const PageRulings& rulings,
                                    const std::vector<PageBox>& taken, double pageWidth,
                                    double pageHeight);

// Takes the room a paragraph's top and bottom borders need (their width
// and their distance from its text) out of its space before and after: the
// gap on the page holds them.
void MakeRoomForBorders(TextBlock& block);

// The lines (indexes, ascending) before which a long rule is drawn between
// them and the line above: a paragraph ends at such a rule.
std::vector<size_t> LinesAfterRules(const std::vector<TextLine>& lines, const PageRulings& rulings);

}  // namespace leaf
