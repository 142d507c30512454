// SPDX-License-Identifier: BSD-3-Clause
// Reading a page's pictures: each image object, top-level or inside form
// objects, rendered close to its own resolution into packed BGRA pixels as
// it shows on the page.
#pragma once

#include "core/model/picture.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// Renders the page's image objects, those inside form objects included (with
// the forms' matrices and clips), each cut to its visible part on the page
// (pageWidth x pageHeight points), and hands each to `accept`; after
// kMaxPicturesPerPage accepted ones the rest are only counted. Objects whose
// visible part is smaller than 6 points either way are not pictures. Returns
// what could not be handed over.
PictureReadCounts ReadPagePictures(FPDF_DOCUMENT document, FPDF_PAGE page, double pageWidth,
                                   double pageHeight, const PictureSink& accept);

// A PDFium bitmap as packed top-down BGRA; false for an empty bitmap or an
// unknown pixel format. Leaves the picture's place untouched.
bool BitmapToPicture(FPDF_BITMAP bitmap, RawPicture& out);

// The factor by which an image shown w x h points large is rendered: its own
// pixels per point along the longer side, reduced to at most 16 million
// rendered pixels, then kept between 1 and 600 / 72 pixels per point.
double RenderScale(float w, float h, unsigned pixelWidth, unsigned pixelHeight);

}  // namespace leaf
