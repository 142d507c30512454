// SPDX-License-Identifier: BSD-3-Clause
// Stages 3 and 4 of a page's journey again, in one step (page_journey.h).
#include <string>
#include <utility>

#include "core/image/encode_picture.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/picture_placing.h"
#include "core/pipeline/picture_warnings.h"
#include "core/pipeline/region_reading.h"

namespace leaf {
namespace {

// Finds and encodes the regions of the open page, its lines built: its
// pictures encoded as they are read and its figures, or, when it is a
// scan, the rendering of the whole page, left in `rendering` (true
// then). Closes the page.
bool FindAndEncodeInPlace(PageReading& reading, int index, int objects, PageContent& page,
                          std::vector<Warning>& warnings, RawPicture& rendering) {
  PdfPageReader& reader = reading.reader;
  const Options& options = reading.options;
  if (IsScanOfOpenPage(reading, index, objects, page)) {
    return RenderWholePage(reading, index, page, warnings, rendering);
  }
  int notEncoded = 0;
  if (options.images) {
    const PictureReadCounts counts =
        reader.ReadPictures(page.width, page.height, [&](RawPicture& picture) {
          PagePicture encoded;
          if (!EncodePicture(picture, reading.encoder, encoded)) {
            ++notEncoded;
            return false;
          }
          page.pictures.push_back(std::move(encoded));
          return true;
        });
    WarnUnread(warnings, index, counts);
  }
  if (options.images && GraphicsMatchText(reader, page)) {
    ReadGraphicsOnce(reading, index);
    std::vector<Figure> figures;
    std::vector<RawPicture> renderings;
    RenderFigures(reading, page, figures, renderings);
    PlaceFigures(figures, renderings, reading.encoder, page);
  }
  WarnNotEncoded(warnings, index, notEncoded);
  reader.Close();
  return false;
}

}  // namespace

void FindAndEncodeRegionsAgain(PageReading& reading, int index, int objects, PageContent& page,
                               std::vector<Warning>& warnings) {
  reading.graphicsPage = -1;
  if (!reading.reader.Open(index)) {
    Warn(warnings, index, WarningCode::kPageNotReloaded);
    return;
  }
  RawPicture rendering;
  if (FindAndEncodeInPlace(reading, index, objects, page, warnings, rendering)) {
    EncodeScan(rendering, reading.encoder, index, page, warnings);
  }
}

}  // namespace leaf
