// SPDX-License-Identifier: BSD-3-Clause
// Stage 3 of a page's journey (page_journey.h): the regions.
#include <utility>

#include "core/image/encode_picture.h"
#include "core/layout/text/scanned_pages.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/region_reading.h"

namespace leaf {
namespace {

// Empties the record, keeping its storage.
void Clear(PageRegions& regions) {
  regions.kind = RegionsKind::kParts;
  regions.pictures.clear();
  regions.figures.clear();
  regions.figureRenderings.clear();
  regions.foundWithEveryPicture = false;
  regions.warnings.clear();
}

}  // namespace

RegionsOutcome FindRegionsOfClosedPage(PageSource& source, const Options& options,
                                       const PageContent& page, PageRegions& regions) {
  Clear(regions);
  // Stage 1 took the page for one of text in the reader's frame: a page that
  // may be a scan after all (its pictures' places tell), or whose text
  // turned the frame (its pictures are placed in it), needs PDFium again.
  const bool scan = options.scannedPages && source.objects >= 1 && HasTooLittleText(page);
  const bool turned =
      options.images && (page.width != source.width || page.height != source.height);
  if (scan || turned) {
    source.pictures.clear();
    source.warnings.clear();
    return RegionsOutcome::kAgain;
  }
  regions.pictures.swap(source.pictures);
  regions.warnings.swap(source.warnings);
  source.pictures.clear();
  source.warnings.clear();
  return RegionsOutcome::kSettled;
}

RegionsOutcome FindRegionsOfOpenPage(PageReading& reading, const PageSource& source,
                                     LineBuildingContext& lines, PageContent& page,
                                     PageRegions& regions) {
  PdfPageReader& reader = reading.reader;
  const Options& options = reading.options;
  Clear(regions);
  regions.foundWithEveryPicture = true;
  if (IsScanOfOpenPage(reading, source.index, source.objects, page)) {
    // A scan an OCR program has read already: its invisible words are the
    // page's text, as if read now, and the scan is not kept behind them.
    // Its pictures are found on its rendering, and take the words over
    // them, where the text shares the rendering's frame.
    if (options.ocr && source.hasText && HasInvisibleTextLayer(source.raw)) {
      PageSource shown = source;
      ShowInvisibleText(shown.raw);
      BuildLines(shown, options, lines, page);
      if (GraphicsMatchText(reader, page)) {
        SubmitScan(reading, source.index, page, ScanWork::kPicturesOnly, std::move(shown));
      }
      reader.Close();
      return RegionsOutcome::kSettled;
    }
    RawPicture rendering;
    if (RenderWholePage(reading, source.index, page, regions.warnings, rendering)) {
      regions.kind = RegionsKind::kScan;
      regions.pictures.push_back(std::move(rendering));
    }
    return RegionsOutcome::kSettled;
  }
  if (options.images) {
    if (source.route == PageRoute::kHeldOpenAtPictureLimit ||
        !ReadRawPictures(reader, source.index, page.width, page.height, regions.pictures,
                         regions.warnings)) {
      reader.Close();
      return RegionsOutcome::kAgain;
    }
  }
  if (options.images && GraphicsMatchText(reader, page)) {
    ReadGraphicsOnce(reading, source.index);
    // Found as if every picture will encode: stage 4 sends the page
    // through 3 and 4 again when one does not.
    for (const RawPicture& picture : regions.pictures) {
      PlacePicture(picture, page.pictures.emplace_back());
    }
    RenderFigures(reading, page, regions.figures, regions.figureRenderings);
    page.pictures.clear();
  }
  reader.Close();
  return RegionsOutcome::kSettled;
}

}  // namespace leaf
