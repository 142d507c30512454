// SPDX-License-Identifier: BSD-3-Clause
// The core's own PNG encoder: always succeeds, never compresses. It stands
// behind the codec encoder whenever that cannot deliver a file.
#pragma once

#include <cstdint>

#include "core/model/picture.h"

namespace leaf {

// Writes the top-down BGRA bitmap as a truecolour PNG (with alpha when
// hasAlpha) whose image data are unfiltered scanlines in stored deflate
// blocks. Replaces out.data, sets out.extension to "png" and returns true.
// Throws std::bad_alloc or std::length_error when the picture cannot be held.
bool EncodePng(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
               EncodedImage& out);

}  // namespace leaf
