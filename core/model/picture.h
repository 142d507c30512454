// SPDX-License-Identifier: BSD-3-Clause
// Pictures between the reader and the writer: the pixels as read, the file
// the encoder made of them, and the encoder itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace leaf {

// An encoded picture file.
struct EncodedImage {
  std::vector<uint8_t> data;
  std::string extension;  // "png" or "jpeg"
};

// Encodes a top-down BGRA bitmap (4 bytes a pixel) into a PNG or JPEG file.
using ImageEncoder = std::function<bool(const uint8_t* pixels, int width, int height,
                                        int stride, bool hasAlpha, EncodedImage& out)>;

// A picture as the reader rendered it: packed top-down BGRA pixels and the
// place it takes on its page, in points.
struct RawPicture {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

}  // namespace leaf
