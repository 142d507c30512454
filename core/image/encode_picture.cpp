// SPDX-License-Identifier: BSD-3-Clause
#include "core/image/encode_picture.h"

namespace leaf {

// Pixels are passed as packed rows of four bytes each, so the stride is width * 4.
bool EncodePicture(const RawPicture& picture, const ImageEncoder& encoder, PagePicture& out) {
  if (!encoder || picture.width <= 0 || picture.height <= 0 || picture.pixels.empty()) return false;
  if (!encoder(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
               picture.hasAlpha, out.encoded)) {
    return false;
  }
  // The place is copied only after a successful encode, so on false `out` keeps its earlier
  // position.
  PlacePicture(picture, out);
  return true;
}

void PlacePicture(const RawPicture& picture, PagePicture& out) {
  out.left = picture.left;
  out.right = picture.right;
  out.top = picture.top;
  out.bottom = picture.bottom;
}

}  // namespace leaf
