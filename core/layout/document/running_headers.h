// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/page.h"

namespace leaf {

// Removes running headers, footers, page numbers and band pictures over the
// whole document. With `taken`, the repeated lines and the page numbers
// removed from page p are moved into (*taken)[p], in the page's order.
void RemoveRunningHeaders(std::vector<PageContent>& pages,
                          std::vector<std::vector<TextLine>>* taken = nullptr);

// Removes the lines the PDF marks as page furniture: declared running
// headers, footers and page numbers anywhere, other artifacts in the top and
// bottom bands. Needs the pages' elements (kept when the conversion reads
// structure).
void RemoveArtifactLines(std::vector<PageContent>& pages);

// The key under which band lines repeat: ASCII letters lower-cased, digit
// groups as one "#", other ASCII dropped, non-ASCII bytes kept
// ("Page 12 of 40" gives "page#of#").
std::string NormalizeHeaderText(std::string_view text);

// Whether a key is one of the page-number forms ("#", "page#of#", ...).
bool IsPageNumberKey(std::string_view key);

// Whether a line's text is a page number: a page-number form in which each
// "#" stands for one group of at most four digits ("12", "- 7 -", "Page 3 of
// 40"). Several groups where the form has one ("2019 1,250 3.5", a date, a
// phone number) or a longer group are not.
bool IsPageNumberText(std::string_view text);

// Position and size of a picture rounded to four points, as "L:T:WxH".
std::string PictureBandKey(double left, double right, double top, double bottom);

}  // namespace leaf
