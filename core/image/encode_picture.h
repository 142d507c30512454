// SPDX-License-Identifier: BSD-3-Clause
// A picture as the reader rendered it, encoded into a page's picture.
#pragma once

#include "core/model/page.h"
#include "core/model/picture.h"

namespace leaf {

// Hands the picture's pixels to the encoder and keeps the picture's place;
// false when there is no encoder, no pixel or the encoder gives no file.
bool EncodePicture(const RawPicture& picture, const ImageEncoder& encoder, PagePicture& out);

// Gives `out` the picture's place on the page, leaving its file alone.
void PlacePicture(const RawPicture& picture, PagePicture& out);

}  // namespace leaf
