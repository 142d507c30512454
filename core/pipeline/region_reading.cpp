// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/region_reading.h"

#include <utility>

#include "core/layout/tables/tables.h"
#include "core/layout/text/form_marks.h"
#include "core/layout/text/scanned_pages.h"
#include "core/pipeline/picture_warnings.h"

namespace leaf {

// Each picture the reader reports is moved into `pictures` as it is read; the limit is checked
// only after the whole page has been read.
bool ReadRawPictures(PdfPageReader& reader, int index, double width, double height,
                     std::vector<RawPicture>& pictures, std::vector<Warning>& warnings) {
  const PictureReadCounts counts =
      reader.ReadPictures(width, height, [&pictures](RawPicture& picture) {
        pictures.push_back(std::move(picture));
        return true;
      });
  // At kMaxPicturesPerPage or more, every kept picture is dropped and no unread-picture warning is
  // added; FindRegionsOfOpenPage then answers kAgain for the page.
  if (static_cast<int>(pictures.size()) >= kMaxPicturesPerPage) {
    pictures.clear();
    return false;
  }
  WarnUnread(warnings, index, counts);
  return true;
}

// The sizes are compared exactly, so the page's size must be the very values the reader reports,
// and any quarter turn shown gives false.
bool GraphicsMatchText(const PdfPageReader& reader, const PageContent& page) {
  return reader.QuarterTurnsShown() == 0 && page.width == reader.Width() &&
         page.height == reader.Height();
}

bool IsScanOfOpenPage(PageReading& reading, int index, int objects, const PageContent& page) {
  // The cheap checks come first, so graphics are read only for a page with at least one object and
  // too little text.
  if (!reading.options.scannedPages || objects < 1 || !HasTooLittleText(page)) return false;
  ReadGraphicsOnce(reading, index);
  return IsScannedPage(page, reading.graphics.images);
}

void ReadGraphicsOnce(PageReading& reading, int index) {
  // graphicsPage names the page whose graphics reading.graphics holds, so a second call for the
  // same index reads nothing.
  if (reading.graphicsPage == index) return;
  reading.reader.ReadGraphics(reading.graphics, reading.limits.drawingObjects);
  reading.graphicsPage = index;
  if (!reading.graphics.cutShort) return;
  std::vector<Warning> warning;
  WarnDrawingCutShort(warning, index, reading.graphics);
  // A page read again (3+4 again) was told of the first time.
  std::vector<Warning>& told = reading.cutShort[index];
  for (const Warning& earlier : told) {
    if (earlier == warning.front()) return;
  }
  told.push_back(warning.front());
}

void SubmitScan(PageReading& reading, int index, const PageContent& page, ScanWork work,
                std::optional<PageSource> textLayer) {
  if (reading.scans == nullptr) return;
  // Graphics from another page give 0, which OcrResolution turns into kOcrDpi: for example, 200
  // stays 200, while 96 or 0 becomes 300.
  const int32_t dpi =
      OcrResolution(reading.graphicsPage == index ? reading.graphics.largestImageDpi : 0);
  RawPicture forReading;
  if (reading.reader.Render(dpi, page.width, page.height, forReading)) {
    reading.scans->Submit(index, std::move(forReading), dpi, page.width, page.height, work,
                          std::move(textLayer));
  }
}

bool RenderWholePage(PageReading& reading, int index, PageContent& page,
                     std::vector<Warning>& warnings, RawPicture& rendering) {
  PdfPageReader& reader = reading.reader;
  // Swapping with an empty vector frees the lines' storage, where clear() would keep it.
  std::vector<TextLine>().swap(page.lines);
  const bool rendered = reader.Render(reading.options.dpi, page.width, page.height, rendering);
  // The scan is rendered while the page is still open, so it must come before Close.
  if (rendered) SubmitScan(reading, index, page, ScanWork::kRead);
  reader.Close();
  if (!rendered) Warn(warnings, index, WarningCode::kPageNotRendered);
  return rendered;
}

void RenderFigures(PageReading& reading, const PageContent& page, std::vector<Figure>& figures,
                   std::vector<RawPicture>& renderings) {
  // With tables off, the list of areas is empty, so no area is kept free of figures.
  const std::vector<PageBox> tableAreas =
      reading.options.tables ? RuledTableAreas(page) : std::vector<PageBox>();
  // Read again (3+4 again), the drawing holds the marks' paths once more.
  DropFormMarkPaths(reading.graphics, page.formMarks);
  for (Figure& figure : FindFigures(reading.graphics, page, tableAreas)) {
    RawPicture picture;
    // A figure is kept only with its rendering, so figures and renderings stay paired by index.
    if (!reading.reader.RenderRegion(figure.box, reading.options.dpi, picture)) continue;
    figures.push_back(std::move(figure));
    renderings.push_back(std::move(picture));
  }
}

}  // namespace leaf
