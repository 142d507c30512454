// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>

#include "core/model/picture.h"

namespace leaf {

// The image encoder both programs hand to Convert: JPEG for photographs,
// PNG otherwise, with the core's own PNG encoder as the fallback. Never
// throws: false for a null or empty bitmap, and for one that neither the
// codecs nor the fallback can hold (too large for a PNG, or for memory).
bool EncodeImage(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                 EncodedImage& out);

// EncodeImage built on another codec function: the same argument checks,
// then `codec`, then the uncompressed PNG whenever the codec returns false or
// runs out of memory.
bool EncodeImageWith(const ImageEncoder& codec, const uint8_t* pixels, int width, int height,
                     int stride, bool hasAlpha, EncodedImage& out);

// Encodes through the JPEG (TurboJPEG, quality 88) and PNG (libspng) codecs:
// JPEG for an opaque bitmap that looks like a photograph, PNG otherwise.
// True only when out holds a non-empty file; on false out may hold anything.
bool EncodeWithCodecs(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                      EncodedImage& out);

// True when the bitmap has many distinct colours and should be stored as JPEG.
bool LooksLikePhoto(const uint8_t* pixels, int width, int height, int stride);

}  // namespace leaf
