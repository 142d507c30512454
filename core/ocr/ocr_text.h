// SPDX-License-Identifier: BSD-3-Clause
// The words read from a scan as the page's text layer: the same character
// records the PDF's own text becomes, so that lines, paragraphs, columns,
// headings and tables are built from them the same way.
#pragma once

#include "core/model/raw_text.h"
#include "core/ocr/ocr_records.h"

namespace leaf {

// How the image that was read lies on the page: it covers the whole page,
// `pageWidth` x `pageHeight` points, with `imageWidth` x `imageHeight` pixels.
struct ScanFrame {
  double pageWidth = 0;
  double pageHeight = 0;
  int imageWidth = 0;
  int imageHeight = 0;
};

// Replaces `raw` with the words as characters in their reading order: each
// word's letters share its box in equal parts (from the right for a
// right-to-left word), stand on its line's baseline and have its estimated
// size (one near the body's size taken as the body's); a space follows each word but a line's last, and a line end follows
// that one.
void OcrTextLayer(const OcrPage& page, const ScanFrame& frame, RawPageText& raw);

// The place of a box of the image on the page, in points (y upwards).
PageBox PageBoxOf(const PixelBox& box, const ScanFrame& frame);

}  // namespace leaf
