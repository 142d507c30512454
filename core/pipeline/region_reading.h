// SPDX-License-Identifier: BSD-3-Clause
// What a page's regions need of PDFium, on the reader's thread: its
// embedded pictures read as they are, the page rendered whole, its figures
// found and rendered. Nothing here encodes.
#pragma once

#include <optional>
#include <vector>

#include "core/layout/figures/figures.h"
#include "core/model/page.h"
#include "core/model/picture.h"
#include "core/model/warning.h"
#include "core/pipeline/page_journey.h"

namespace leaf {

// Reads the open page's embedded pictures as they are, for encoding later;
// false (and none kept) at the limit of a page, where which pictures count
// depends on which of them encode.
bool ReadRawPictures(PdfPageReader& reader, int index, double width, double height,
                     std::vector<RawPicture>& pictures, std::vector<Warning>& warnings);

// Whether the open page's drawing shares the coordinates of its text: text
// read in a turned frame does not.
bool GraphicsMatchText(const PdfPageReader& reader, const PageContent& page);

// Reads the open page's graphics into reading.graphics unless they hold
// them; a drawing cut short at the limit is told in reading.cutShort.
void ReadGraphicsOnce(PageReading& reading, int index);

// Whether the open page, its lines built, is a scan (scanned_pages.h); its
// pictures' places are read for it when its text leaves the question open.
bool IsScanOfOpenPage(PageReading& reading, int index, int objects, const PageContent& page);

// Renders the open page at the resolution to read it at and hands it to
// the scan readers, when there are any, for `work` (with the page's shown
// text layer for kPicturesOnly).
void SubmitScan(PageReading& reading, int index, const PageContent& page, ScanWork work,
                std::optional<PageSource> textLayer = {});

// The open page rendered whole for its one picture, its lines dropped;
// closes it. False (and the loss told) when it cannot be rendered.
bool RenderWholePage(PageReading& reading, int index, PageContent& page,
                     std::vector<Warning>& warnings, RawPicture& rendering);

// The open page's vector figures, found from the graphics read, its lines
// and the pictures in page.pictures, ruled tables left alone; each rendered at
// the conversion's dpi (a figure that cannot be rendered is left out).
void RenderFigures(PageReading& reading, const PageContent& page, std::vector<Figure>& figures,
                   std::vector<RawPicture>& renderings);

}  // namespace leaf
