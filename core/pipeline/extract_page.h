// SPDX-License-Identifier: BSD-3-Clause
// One page of the PDF read into its page record: text lines, then either its
// pictures or, for a page without a usable text layer, one picture of it.
// The work is split between two threads: ReadPage makes PDFium's calls (the
// reader's thread), BuildPage does our own work on what it read (lines,
// picture encoding). A page whose remaining PDF work depends on its lines
// (a page with little text may be a scan; vector drawings may be figures;
// with the tables option, rulings are collected from the graphics and the
// lines together) has its lines built on the reader's thread, which then
// takes what the page still needs from PDFium (CollectPageOnReader) and
// leaves the encoding to BuildPage.
#pragma once

#include <string>
#include <vector>

#include "core/layout/figures/figures.h"
#include "core/layout/text/page_lines.h"
#include "core/model/image.h"
#include "core/model/conversion_options.h"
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
  // The page is still open in the reader, which builds its lines with
  // BuildPage and then collects the rest (CollectPageOnReader).
  bool finishOnReader = false;
  bool graphicsRead = false;  // into the context's graphics
  // ReadPage found as many pictures as a page may hold: which of them count
  // depends on which encode, so the page is finished by FinishPageAgain.
  bool atPictureLimit = false;
  std::vector<RawPicture> pictures;  // the embedded pictures as read, to encode
  std::vector<Warning> warnings;     // what reading them lost
  // Not a page to read but the rendering of a page taken whole, in
  // pictures.front(), for BuildPage to encode (the page's lines are built).
  bool scan = false;
  // Not a page to read but what CollectPageOnReader took of a page whose
  // lines are built: its embedded pictures in `pictures`, its figures and
  // their renderings, for BuildPage to encode and place.
  bool collected = false;
  std::vector<Figure> figures;
  std::vector<RawPicture> figurePictures;  // one per figure
};

// Bytes of pixels the record carries to be encoded.
size_t PixelBytes(const PageRead& read);

// Reads page `read.index` (PDFium's part). Unless read.finishOnReader is set,
// the page is closed again.
void ReadPage(PageExtractionContext& context, PageRead& read);

// Fills `page` from what the reader took: size and lines, and the encoded
// pictures (failures added to `warnings`); for a record of a page the reader
// finishes (finishOnReader), only the lines. Returns true when what the reader
// took does not fit the lines or the encoding (the page has too little text
// after all, its text turned the page's frame, or an embedded picture of a
// collected page did not encode, which may change its figures): its pictures
// are then dropped, and the reader must finish the page (FinishPageAgain).
bool BuildPage(PageRead& read, const Options& options, const ImageEncoder& encoder,
               LineBuildingContext& lines, PageContent& page, std::vector<Warning>& warnings);

// What CollectPageOnReader did with a page left open by ReadPage.
enum class PageCollection {
  kScan,       // rendered whole into read.pictures.front(), read.scan set
  kCollected,  // its pictures and figures in `read`, read.collected set
  kAgain,      // as many pictures as a page may hold: FinishPageAgain finishes it
  kDone,       // nothing left to encode
};

// Takes from PDFium what a page left open by ReadPage still needs once its
// lines are built, without encoding anything: the rendering of the whole
// page when it has too little text, or else its embedded pictures, its
// rulings (tables option) and its figures, found as if every picture will
// encode, rendered. Fills `read` for BuildPage and closes the page.
// Warnings that need no encoding to be known go into `warnings` at once.
PageCollection CollectPageOnReader(PageExtractionContext& context, PageRead& read,
                                   PageContent& page, std::vector<Warning>& warnings);

// Encodes the rendering of a page taken whole as its one picture; a page
// whose rendering cannot be encoded is missing, and told.
void EncodeScan(RawPicture& scan, const ImageEncoder& encoder, int index, PageContent& page,
                std::vector<Warning>& warnings);

// Opens the page again and finishes it on the calling thread, encoding as it
// goes, for a page handed back; only one thread is left then.
void FinishPageAgain(PageExtractionContext& context, PageRead& read, PageContent& page,
                     std::vector<Warning>& warnings);

}  // namespace leaf
