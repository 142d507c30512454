// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/bitmap_pixels.h"

#include <algorithm>
#include <cstddef>

#include "core/pdf/pdfium_api.h"

namespace leaf {

namespace {

// Grey, BGR, BGRx, BGRA and premultiplied BGRA are the only layouts the switch below converts.
bool Supported(int format) {
  return format == kBitmapGray || format == kBitmapBgr || format == kBitmapBgrx ||
         format == kBitmapBgra || format == kBitmapBgraPremultiplied;
}

}  // namespace

bool ConvertToBgra(const uint8_t* source, int width, int height, int stride, int format,
                   std::vector<uint8_t>& pixels, bool& hasAlpha) {
  // Outputs are reset before the format check, so a false return leaves `pixels` empty and
  // `hasAlpha` false.
  pixels.clear();
  hasAlpha = false;
  if (!Supported(format)) return false;
  // The size is multiplied in size_t so that a large image does not overflow int. Each row writes
  // exactly width * 4 bytes, so `dst` runs through the packed output without a stride.
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* dst = pixels.data();
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Source rows are `stride` bytes apart, which may be more than a row's pixel bytes.
    const uint8_t* src = source + static_cast<ptrdiff_t>(y) * stride;
    switch (format) {
      case kBitmapGray:
        for (int x = 0; x < width; ++x, dst += 4) {
          dst[0] = dst[1] = dst[2] = src[x];
          dst[3] = 255;
        }
        break;
      case kBitmapBgr:
      case kBitmapBgrx: {
        const int step = format == kBitmapBgr ? 3 : 4;  // BGRx ignores its fourth byte
        for (int x = 0; x < width; ++x, src += step, dst += 4) {
          dst[0] = src[0];
          dst[1] = src[1];
          dst[2] = src[2];
          dst[3] = 255;
        }
        break;
      }
      case kBitmapBgra:
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
          std::copy(src, src + 4, dst);
          anyAlpha |= src[3] != 255;
        }
        break;
      case kBitmapBgraPremultiplied:
        // Undo the premultiplication; a fully transparent pixel has no colour.
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
          const unsigned a = src[3];
          if (a == 0) {
            dst[0] = dst[1] = dst[2] = dst[3] = 0;
          } else {
            // The colour is scaled back by 255 / alpha, for example 64 at alpha 128 gives 64 * 255
            // / 128 = 127. The clamp caps a colour above its alpha, so 200 at alpha 100 gives 255.
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(std::min(255u, src[c] * 255u / a));
            dst[3] = static_cast<uint8_t>(a);
          }
          anyAlpha |= a != 255;
        }
        break;
    }
  }
  hasAlpha = anyAlpha;
  return true;
}

}  // namespace leaf
