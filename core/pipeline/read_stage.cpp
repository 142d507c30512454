// SPDX-License-Identifier: BSD-3-Clause
// Stage 1 of a page's journey (page_journey.h): reading.
#include <utility>

#include "core/layout/figures/figures.h"
#include "core/layout/tables/rulings_from_graphics.h"
#include "core/layout/text/form_fields.h"
#include "core/layout/text/form_marks.h"
#include "core/layout/text/page_lines.h"
#include "core/layout/text/scanned_pages.h"
#include "core/layout/text/unmapped_chars.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/picture_warnings.h"
#include "core/pipeline/region_reading.h"

namespace leaf {
namespace {

// Characters the page draws and shows: with fewer than a page's lines need
// to count as text, the page may be a scan, decided once its lines are built.
int64_t DrawnChars(const RawPageText& raw) {
  int64_t count = 0;
  for (const RawChar& c : raw.chars) count += c.generated || c.invisible ? 0 : 1;
  return count;
}

// The route of the open page once its text is read: held open when what
// PDFium must still do depends on its lines, else closed with its embedded
// pictures read.
PageRoute Route(PageReading& reading, PageSource& source) {
  PdfPageReader& reader = reading.reader;
  const Options& options = reading.options;
  if (options.scannedPages && source.objects >= 1 &&
      (!source.hasText || DrawnChars(source.raw) < kFewestTextChars)) {
    return PageRoute::kHeldOpen;  // perhaps a scan
  }
  // Perhaps a scan an OCR program has read: its invisible layer is read
  // while the page is open, whatever else the page shows.
  if (options.scannedPages && options.ocr && source.objects >= 1 && source.hasText &&
      HasInvisibleTextLayer(source.raw)) {
    return PageRoute::kHeldOpen;
  }
  // Rulings and ruled tables' areas are found from the page's lines and its
  // graphics together.
  if (options.tables) return PageRoute::kHeldOpen;
  if (!options.images) return PageRoute::kClosed;
  // Text read in a turned frame does not share the drawing's coordinates.
  if (reader.QuarterTurnsShown() == 0) {
    ReadGraphicsOnce(reading, source.index);
    // Perhaps figures, found from the lines.
    if (HasDrawing(reading.graphics)) return PageRoute::kHeldOpen;
  }
  if (!ReadRawPictures(reader, source.index, source.width, source.height, source.pictures,
                       source.warnings)) {
    return PageRoute::kHeldOpenAtPictureLimit;
  }
  return PageRoute::kClosed;
}

}  // namespace

void ReadPage(PageReading& reading, int index, PageSource& source) {
  PdfPageReader& reader = reading.reader;
  source.index = index;
  source.pictures.clear();
  source.warnings.clear();
  source.links.clear();
  source.structure = RawPageStructure{};
  reading.graphicsPage = -1;  // those read belong to the page before
  if (!reader.Open(index)) {
    source.route = PageRoute::kMissing;
    return;
  }
  source.width = reader.Width();
  source.height = reader.Height();
  source.hasText = reader.ReadText(source.raw, reading.limits.chars);
  if (source.hasText && source.raw.charsLeftOut > 0) {
    WarnTextCutShort(reading.cutShort[index], index, source.raw);
  }
  if (source.hasText) {
    WarnUnmapped(reading.cutShort[index], index, ReplaceUnmappedIds(source.raw));
    CountUnmappedBytes(source.raw, reading.unmappedBytes);
  }
  if (source.hasText && reading.options.structure) {
    reader.ReadCharMarks(source.raw);
    reader.ReadLinks(source.links);
    reader.ReadStructure(source.structure);
  }
  if (source.hasText) {
    reader.ReadFormFields(reading.formFields);
    WriteFormFields(source.raw, reading.formFields);
  }
  source.rulings = PageRulings{};
  source.formMarks.clear();
  if (source.hasText && reader.QuarterTurnsShown() == 0) {
    ReadGraphicsOnce(reading, index);
    // Tick boxes and radio buttons become text before rulings are looked for.
    const std::vector<FormMark> marks = FindFormMarks(source.raw, reading.graphics);
    WriteFormMarks(source.raw, marks);
    for (const FormMark& mark : marks) source.formMarks.push_back(mark.box);
    DropFormMarkPaths(reading.graphics, source.formMarks);
    source.rulings = CollectRulings(reading.graphics, source.width, source.height);
  }
  source.objects = reader.ObjectCount();
  source.route = Route(reading, source);
  if (source.route == PageRoute::kClosed) reader.Close();
}

}  // namespace leaf
