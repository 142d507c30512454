// SPDX-License-Identifier: BSD-3-Clause
// The core's own PNG encoder: never compresses, never throws. It stands
// behind the codec encoder whenever that cannot deliver a file.
#pragma once

#include <cstdint>

#include "core/model/picture.h"

namespace leaf {

// Writes the top-down BGRA bitmap as a truecolour PNG (with alpha when
// hasAlpha) whose image data are unfiltered scanlines in stored deflate
// blocks. Replaces out.data, sets out.extension to "png" and returns true.
// False, with out untouched, for a null or empty bitmap and for one that
// cannot be held: too large for a PNG's one data chunk, or for memory.
bool EncodePng(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
               EncodedImage& out);

}  // namespace leaf
