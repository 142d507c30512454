// SPDX-License-Identifier: BSD-3-Clause
// Stage 4 of a page's journey (page_journey.h): the pictures encoded.
#include <utility>

#include "core/image/encode_picture.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/picture_placing.h"
#include "core/pipeline/picture_warnings.h"

namespace leaf {

RegionsOutcome EncodePictures(PageRegions& regions, const ImageEncoder& encoder, int index,
                              PageContent& page, std::vector<Warning>& warnings) {
  if (regions.kind == RegionsKind::kScan) {
    EncodeScan(regions.pictures.front(), encoder, index, page, warnings);
    regions.pictures.clear();
    return RegionsOutcome::kSettled;
  }
  int notEncoded = 0;
  for (RawPicture& picture : regions.pictures) {
    PagePicture encoded;
    if (EncodePicture(picture, encoder, encoded)) {
      page.pictures.push_back(std::move(encoded));
    } else if (regions.foundWithEveryPicture) {
      page.pictures.clear();
      return RegionsOutcome::kAgain;  // what the reading lost is told when it is read again
    } else {
      ++notEncoded;
    }
    picture = RawPicture{};  // its pixels are no longer needed
  }
  regions.pictures.clear();
  warnings.insert(warnings.end(), regions.warnings.begin(), regions.warnings.end());
  WarnNotEncoded(warnings, index, notEncoded);
  PlaceFigures(regions.figures, regions.figureRenderings, encoder, page);
  regions.figures.clear();
  regions.figureRenderings.clear();
  return RegionsOutcome::kSettled;
}

}  // namespace leaf
