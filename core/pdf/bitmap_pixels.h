// SPDX-License-Identifier: BSD-3-Clause
// Conversion of PDFium bitmap rows into the pixel layout of the image
// encoder: top-down, 4 bytes a pixel (blue, green, red, alpha), rows packed.
#pragma once

#include <cstdint>
#include <vector>

namespace leaf {

// Converts width x height pixels of `format` whose rows start `stride` bytes
// apart. Replaces `pixels` with width * height * 4 bytes and sets hasAlpha
// when any resulting alpha is not 255. False for a format other than grey,
// BGR, BGRx, BGRA and premultiplied BGRA; `pixels` is then left empty.
bool ConvertToBgra(const uint8_t* source, int width, int height, int stride, int format,
                   std::vector<uint8_t>& pixels, bool& hasAlpha);

}  // namespace leaf
