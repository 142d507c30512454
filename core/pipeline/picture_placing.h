// SPDX-License-Identifier: BSD-3-Clause
// Encoded pictures placed on their page: the rendering of a page taken
// whole, and the renderings of its figures.
#pragma once

#include <vector>

#include "core/layout/figures/figures.h"
#include "core/model/page.h"
#include "core/model/picture.h"
#include "core/model/warning.h"

namespace leaf {

// Encodes the rendering of a page taken whole as its one picture; a page
// whose rendering cannot be encoded is missing, and told.
void EncodeScan(RawPicture& rendering, const ImageEncoder& encoder, int index, PageContent& page,
                std::vector<Warning>& warnings);

// Encodes the figures' renderings and places the figures that encode. The
// labels and pictures inside a figure leave the page only once its rendering
// is safely encoded; so do the rules drawn inside it.
void PlaceFigures(std::vector<Figure>& figures, std::vector<RawPicture>& renderings,
                  const ImageEncoder& encoder, PageContent& page);

}  // namespace leaf
