// SPDX-License-Identifier: BSD-3-Clause
// One page of the PDF read into its page record: text lines, then either its
// pictures or, for a page without a usable text layer, one picture of it.
// The work is split between two threads: ReadPage makes PDFium's calls (the
// reader's thread), BuildPage does our own work on what it read (lines,
// picture encoding). A page whose remaining PDF work depends on its lines
// (a page with little text may be a scan; vector drawings may be figures;
// with the tables option, rulings are collected from the graphics and the
// lines together) is finished by the reader once its lines are built
// (FinishPageOnReader).
#pragma once

#include <string>
#include <vector>

#include "core/layout/page_lines.h"
#include "core/model/image.h"
#include "core/model/options.h"
#include "core/model/page.h"
#include "core/model/raw_graphics.h"
#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"

namespace leaf {

// What the reader's pages share; used on the reader's thread only.
struct PageExtractionContext {
  PageExtractionContext(const PdfDocument& document, const Options& options,
                        const ImageEncoder& encoder)
      : reader(document), options(options), encoder(encoder) {}

  PdfPageReader reader;
  const Options& options;
  const ImageEncoder& encoder;
  RawPageGraphics graphics;  // the page being read; one storage serves every page
};

// One page as the reader took it, handed to BuildPage.
struct PageRead {
  int index = 0;
  bool loaded = false;
  std::string message;  // why the page could not be loaded
  double width = 0;
  double height = 0;
  bool hasText = false;
  RawPageText raw;
  // The page's links and structure tree, read when the options ask for structure.
  std::vector<RawLink> links;
  RawPageStructure structure;
  int objects = 0;  // top-level page objects
  // The page is still open in the reader, which finishes it once BuildPage
  // has made its lines (FinishPageOnReader); BuildPage then makes only lines.
  bool finishOnReader = false;
  bool graphicsRead = false;  // into the context's graphics
  std::vector<RawPicture> pictures;  // the embedded pictures as read, to encode
  std::vector<Warning> warnings;     // what reading them lost
  // Not a page to read but the rendering of a page taken whole, in
  // pictures.front(), for BuildPage to encode (the page's lines are built).
  bool scan = false;
};

// Reads page `read.index` (PDFium's part). Unless read.finishOnReader is set,
// the page is closed again.
void ReadPage(PageExtractionContext& context, PageRead& read);

// Fills `page` from what the reader took: size and lines, and the encoded
// pictures (failures added to `warnings`). Returns true when what the reader
// took does not fit the lines (the page has too little text after all, or
// its text turned the page's frame): its pictures are then dropped, and the
// reader must finish the page (FinishPageAgain).
bool BuildPage(PageRead& read, const Options& options, const ImageEncoder& encoder,
               LineBuildingContext& lines, PageContent& page, std::vector<Warning>& warnings);

// Finishes a page left open by ReadPage, its lines built: its pictures and
// figures, or, when it has too little text, the rendering of the whole page,
// left in `scan` for EncodeScan (true then).
bool FinishPageOnReader(PageExtractionContext& context, const PageRead& read, PageContent& page,
                        std::vector<Warning>& warnings, RawPicture& scan);

// Encodes the rendering of a page taken whole as its one picture; a page
// whose rendering cannot be encoded is missing, and told.
void EncodeScan(RawPicture& scan, const ImageEncoder& encoder, int index, PageContent& page,
                std::vector<Warning>& warnings);

// Opens the page again and finishes it as FinishPageOnReader does, for a page
// BuildPage handed back.
void FinishPageAgain(PageExtractionContext& context, PageRead& read, PageContent& page,
                     std::vector<Warning>& warnings);

}  // namespace leaf
