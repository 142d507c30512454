// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/picture_placing.h"

#include <utility>

#include "core/image/encode_picture.h"
#include "core/layout/tables/rulings_from_graphics.h"
#include "core/pipeline/picture_warnings.h"

namespace leaf {

// The rendering is emptied whether or not it encodes, so its pixels are freed at once; the page
// counts as scanned when it holds any picture afterwards, and is warned about otherwise.
void EncodeScan(RawPicture& rendering, const ImageEncoder& encoder, int index, PageContent& page,
                std::vector<Warning>& warnings) {
  PagePicture encoded;
  if (EncodePicture(rendering, encoder, encoded)) page.pictures.push_back(std::move(encoded));
  rendering = RawPicture{};
  page.scanned = !page.pictures.empty();
  if (!page.scanned) Warn(warnings, index, WarningCode::kPageNotRendered);
}

void PlaceFigures(std::vector<Figure>& figures, std::vector<RawPicture>& renderings,
                  const ImageEncoder& encoder, PageContent& page) {
  if (figures.empty()) return;
  // `placed` and `pictures` grow in step, so placed[k] is the figure whose rendering became
  // pictures[k]; renderings must have an entry for each figure's index.
  std::vector<Figure> placed;
  std::vector<PagePicture> pictures;
  for (size_t i = 0; i < figures.size(); ++i) {
    PagePicture picture;
    const bool encoded = EncodePicture(renderings[i], encoder, picture);
    // Only figures whose rendering encoded lose their content and the rules inside them, so a
    // figure that fails keeps its text and drawing on the page.
    renderings[i] = RawPicture{};  // its pixels are no longer needed
    if (!encoded) continue;
    picture.figure = true;
    placed.push_back(std::move(figures[i]));
    pictures.push_back(std::move(picture));
  }
  RemoveFigureContent(placed, page);
  std::vector<PageBox> areas;
  for (const Figure& figure : placed) areas.push_back(figure.box);
  DropRulingsInside(areas, page.rulings);
  // Figure pictures are appended after any pictures the page already has.
  for (PagePicture& picture : pictures) page.pictures.push_back(std::move(picture));
}

}  // namespace leaf
