// Finishing a page's raw lines: fragment merging, re-ordering and re-spacing,
// then runs of equal style with real text.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/page.h"

namespace leaf {

// Code points of the CJK blocks, where words are not separated by spaces.
bool IsCjk(uint32_t codepoint);

// Merges raw line fragments into the earlier line they lie inside, then sorts
// and re-spaces the characters of every line that received a fragment or
// arrived out of order.
void MergeLineFragments(PageContent& page);

// Builds the line's runs, text and character count from its characters and
// the page's style table, then releases the characters.
void BuildRuns(const PageContent& page, TextLine& line);
// The same, except that the emptied character storage goes to `spare` for
// later lines (up to a bound) instead of being freed; with `keepWords` the
// line also keeps where each of its words lies.
void BuildRuns(const PageContent& page, TextLine& line, SpareChars& spare,
               bool keepWords = false);

}  // namespace leaf
