// SPDX-License-Identifier: BSD-3-Clause
// Which pages are scans: rendered whole as one picture instead of read as
// text. A page is one when it has too little text to be read as text and
// pictures cover most of it; a page that shows a few words or digits on an
// otherwise empty or drawn page keeps them as text.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/page.h"
#include "core/model/page_box.h"
#include "core/model/raw_text.h"

namespace leaf {

// A page with fewer characters than this on its lines may be a scan: a scan's
// text layer is empty or holds stray marks.
constexpr int64_t kFewestTextChars = 8;

// Whether the page has too little text to be read as text.
bool HasTooLittleText(const PageContent& page);

// More than this share of a page covered by pictures is "most of it": a scan
// is one picture of the whole page (or strips or layers of one), while a
// photograph or a logo beside a caption leaves much of the page free.
constexpr double kScanPictureShare = 0.5;

// The share of a page of `pageArea` square points that the union of the
// `pictures` (their places on the page, in one frame) covers, from 0 to 1.
double PictureShare(const std::vector<PageBox>& pictures, double pageArea);

// Whether the page, its lines built, is a scan, given the places of its
// image objects.
bool IsScannedPage(const PageContent& page, const std::vector<PageBox>& pictures);

// Whether the page's text layer holds at least as many invisible characters
// as a page of text needs: the words an OCR program left over its scan.
bool HasInvisibleTextLayer(const RawPageText& raw);

// Makes the invisible characters of `raw` shown ones, for a scan whose
// invisible layer is its text.
void ShowInvisibleText(RawPageText& raw);

}  // namespace leaf
