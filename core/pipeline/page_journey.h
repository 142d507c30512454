// SPDX-License-Identifier: BSD-3-Clause
// A page's journey from the PDF to the document, stage by stage. Each stage
// is a function of the record the stage before it produced, and runs on the
// thread named here; nothing else decides where a stage runs.
//
//   stage        input                    output                    thread
//   1 read       the page's number        PageSource                reader
//   2 lines      PageSource               PageContent: its lines    layout; reader for a page held open
//   3 regions    PageSource, its lines    PageRegions               layout; reader for a page held open
//   4 pictures   PageRegions              PageContent: pictures     layout
//   3+4 again    the page's number        PageContent: pictures     caller, once reader and layout end
//   -- once every page has come through, on the caller's thread (document_assembly.h) --
//   5 plan       all pages' PageContent   DocumentPlan              caller
//   6 body       PageContent, the plan    the page's BodyItems      caller
//   7 flow       the page's BodyItems     the document's BodyItems  caller
//   8 markup     the document's items     DocxDocument, package     caller
//
// The reader is the caller's thread: PDFium is called there and nowhere
// else. Stage 1 reads what PDFium gives without any layout. What PDFium must
// still do for a page may depend on its lines: whether it is a scan (too
// little text: rendered whole), which of its drawings are figures (rendered
// as pictures), which rules it draws (for tables). Such a page is held open
// and its stages 2 and 3 run on the reader; any other page is closed after
// stage 1, its embedded pictures read, and goes through 2, 3 and 4 on the
// layout thread, so that the reader goes on to the next page meanwhile.
// Where a later stage finds that what an earlier one took for granted does
// not hold (the lines of a closed page show a scan after all, a picture the
// figures were found with does not encode), the page goes through 3 and 4
// again in one step once both threads have ended.
//
// A scan is read by OCR beside these threads: stage 3 renders it for
// reading as well and hands it to the scan readers (scan_reading.h), whose
// workers read scans at once, one engine each; once every page has come
// through (and before stage 5), the caller puts each scan's words and
// pictures in place of its page picture. A scan that carries an invisible
// text layer takes that layer as its lines in stage 3 instead, and is
// handed over only for its picture blocks: put in place, they take the
// layer's words over them.
//
// Work still to come (figures built from the drawings, a form's marks) is
// one more stage in this table, with its own record and thread, or one more
// kind of region in PageRegions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/layout/figures/figures.h"
#include "core/layout/text/page_lines.h"
#include "core/layout/text/unmapped_chars.h"
#include "core/model/conversion_options.h"
#include "core/model/page.h"
#include "core/model/picture.h"
#include "core/model/raw_graphics.h"
#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"
#include "core/pipeline/page_source.h"
#include "core/pipeline/scan_reading.h"

namespace leaf {

// What the reader's pages share; used on the reader's thread only.
struct PageReading {
  PageReading(const PdfDocument& document, const Options& options, const ImageEncoder& encoder,
              const PageLimits& limits = PageLimits())
      : reader(document), options(options), encoder(encoder), limits(limits) {}

  PdfPageReader reader;
  const Options& options;
  const ImageEncoder& encoder;
  const PageLimits limits;
  // Per page index, what was left out of its text or drawing at the limits,
  // told once however often the page is read.
  std::map<int, std::vector<Warning>> cutShort;
  // The one-byte codes of unmapped characters per font over the pages read,
  // for the document-wide guess of their code page.
  FontCodeBytes unmappedBytes;
  // The vector graphics of page `graphicsPage` (-1: of none); one storage
  // serves every page.
  RawPageGraphics graphics;
  int graphicsPage = -1;
  // The form fields of the page being read; one storage serves every page.
  std::vector<FormControl> formFields;
  // Where scans go to be read; null when they are kept as pictures.
  ScanReaders* scans = nullptr;
};

// What stage 3 found the page shows besides its text.
enum class RegionsKind : uint8_t {
  kParts,  // embedded pictures and figures, beside the text
  kScan,   // the page rendered whole, in pictures.front(); its lines are dropped
};

// Stage 3's record: the page's regions that become pictures, still to be
// encoded. The text's region is the page's lines; where tables may stand
// comes with them (PageContent::rulings, read in stage 1).
struct PageRegions {
  RegionsKind kind = RegionsKind::kParts;
  std::vector<RawPicture> pictures;  // the embedded pictures as read
  std::vector<Figure> figures;       // vector figures, and their renderings (one each)
  std::vector<RawPicture> figureRenderings;
  // Found with the page held open, as if every embedded picture will
  // encode: one that does not sends the page through 3 and 4 again.
  bool foundWithEveryPicture = false;
  std::vector<Warning> warnings;  // what reading the pictures or rendering lost
};

// Stage 3's verdict.
enum class RegionsOutcome : uint8_t {
  kSettled,  // on to stage 4
  kAgain,    // through 3 and 4 again, once both threads have ended
};

// 1 read [reader]: opens the page and reads its text layer (with its
// characters' marks, links and structure tree when the options ask for
// structure) and decides its route; a kClosed page's embedded pictures are
// read and the page closed, a page held open stays open for stages 2 and 3.
void ReadPage(PageReading& reading, int index, PageSource& source);

// 2 lines [layout, or reader for a page held open]: the page's size and its
// lines, built from the text layer.
void BuildLines(const PageSource& source, const Options& options, LineBuildingContext& lines,
                PageContent& page);

// 3 regions of a closed page [layout]: its embedded pictures as read. kAgain
// when its lines show that it needed PDFium after all (it has too little
// text and may be a scan, or its text turned the frame the pictures were
// placed in).
RegionsOutcome FindRegionsOfClosedPage(PageSource& source, const Options& options,
                                       const PageContent& page, PageRegions& regions);

// 3 regions of a page held open [reader]: the rendering of the whole page
// when it has too little text (also handed to the scan readers when OCR is
// on), or, with OCR on, the lines of a scan's invisible text layer; otherwise
// its embedded pictures and its figures, found as if every picture will
// encode, rendered. Nothing is encoded here. Closes the page. kAgain at the picture
// limit.
RegionsOutcome FindRegionsOfOpenPage(PageReading& reading, const PageSource& source,
                                     LineBuildingContext& lines, PageContent& page,
                                     PageRegions& regions);

// 4 pictures [layout]: encodes the regions' pictures and places them on the
// page; the labels, pictures and rules inside a figure leave the page once
// its rendering is encoded. What the regions' reading lost, and the
// pictures that do not encode, go into `warnings`. kAgain (nothing placed)
// when a picture the regions were found with does not encode.
RegionsOutcome EncodePictures(PageRegions& regions, const ImageEncoder& encoder, int index,
                              PageContent& page, std::vector<Warning>& warnings);

// 3+4 again [caller, once reader and layout have ended]: opens the page
// again and finds and encodes its regions in one step, each picture encoded
// as it is read; its lines are built.
void FindAndEncodeRegionsAgain(PageReading& reading, int index, int objects, PageContent& page,
                               std::vector<Warning>& warnings);

}  // namespace leaf
