// SPDX-License-Identifier: BSD-3-Clause
// Lists over the whole document: which paragraphs are list items, of which
// list and at which level, and the lists themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout/structure/list_labels.h"
#include "core/model/body.h"

namespace leaf {

// A paragraph of the document, in reading order, as the list pass sees it.
// Distances are in points from the page's text edge.
struct ListCandidate {
  TextBlock* block = nullptr;
  bool hasLabel = false;
  ListLabel label;
  double labelX = 0;  // where the first line (and so the label) starts
  double textX = 0;   // where the text after the label starts; <= labelX when unknown
  double leftX = 0;   // where the paragraph's leftmost line starts
  int32_t taggedDepth = -1;  // a tagged list item: its depth (0 outermost); -1 untagged
  bool endsLists = false;    // a heading or a contents entry: no list runs on past it
};

// Finds the lists: consecutive labelled paragraphs of one kind whose numbers
// follow each other (or whose bullets are the same), at levels by their
// labels' indents (by the tags' nesting for tagged items). A non-labelled
// paragraph indented at least to the items' text continues an item; any
// other paragraph ends the lists. Numbered lists of one item are taken for
// numbered paragraphs, not lists, unless tagged. Each item's label leaves
// its text (the document's list draws it) and its indents become the item's: text at the
// left indent, label at the hanging first line. Returns the lists, to which
// the items' ListItem refer.
std::vector<ListInstance> AssignLists(std::vector<ListCandidate>& paragraphs);

// Labels within this distance of each other stand at one level.
constexpr double kLevelTolerancePoints = 4;
// The usual space between label and text, for items whose text position
// is unknown.
constexpr double kDefaultHangingPoints = 18;
// A list has nine levels at most, as word processors offer.
constexpr int32_t kListLevels = 9;

}  // namespace leaf
