// SPDX-License-Identifier: BSD-3-Clause
// Finishing a page's raw lines: fragment merging, re-ordering and re-spacing,
// then runs of equal style with real text.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/page.h"

namespace leaf {

// The separator before c, which stands `distance` points right of the
// character before it: a tab beyond 2.5 sizes, a space beyond 0.18 sizes
// (0.1 between two letters of a joined script such as Arabic; never
// between two CJK characters); a space c already has stays unless the two
// (nearly) touch.
Gap GapByDistance(const TextChar& previous, const TextChar& c, double distance);

// Puts the characters of a line that was assembled from fragments or arrived
// out of order back into x order and decides the separators again from the
// distances. A space the scan saw is kept unless the characters touch.
void RepairLine(TextLine& line);

// Merges raw line fragments into the earlier line they lie inside, then sorts
// and re-spaces the characters of every line that received a fragment or
// arrived out of order.
void MergeLineFragments(PageContent& page);

// Joins the pieces of a right-to-left line that the text page broke apart:
// it ends a line wherever the pen moves left, which right-to-left text
// drawn in stretches does at every stretch, inside words too. A line that
// follows a right-to-left line on the same baseline and continues it to the
// left (touching it, or a word gap away) goes into it, so that its words
// come out whole and in order.
void JoinRightToLeftPieces(PageContent& page);

// Builds the line's runs, text and character count from its characters and
// the page's style table, then releases the characters.
void BuildRuns(const PageContent& page, TextLine& line);
// The same, except that the emptied character storage goes to `spare` for
// later lines (up to a bound) instead of being freed; with `keepWords` the
// line also keeps where each of its words lies.
void BuildRuns(const PageContent& page, TextLine& line, SpareChars& spare,
               bool keepWords = false);

}  // namespace leaf
