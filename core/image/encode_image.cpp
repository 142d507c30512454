// SPDX-License-Identifier: BSD-3-Clause
#include "core/image/encode_image.h"

#include <spng.h>
#include <turbojpeg.h>

#include <bitset>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/image/encode_png.h"

namespace leaf {

namespace {

constexpr int kJpegQuality = 88;
// Pictures that end up as PNG are diagrams, screenshots and rendered pages.
// On those, a moderate deflate level with only the None and Up filters gives
// files as small as the codec's default (level 6, all five filters tried on
// every row) in about a third of the time.
constexpr int kPngCompressionLevel = 3;
constexpr int kPngFilters = SPNG_FILTER_CHOICE_NONE | SPNG_FILTER_CHOICE_UP;

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
struct TurboJpegBufferFree {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
struct SpngCloser {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
struct MallocFree {
  void operator()(void* memory) const { std::free(memory); }
};

bool EncodeJpeg(const uint8_t* pixels, int width, int height, int stride, EncodedImage& out) {
  // TurboJPEG reads a pitch of 0 as "rows are packed", not as "every row is
  // the same one"; leave that odd layout to the fallback.
  if (stride == 0) return false;
  std::unique_ptr<void, TurboJpegCloser> compressor(tjInitCompress());
  if (!compressor) return false;
  // A negative stride walks upwards from the top row: hand TurboJPEG the
  // bottom row with the positive pitch and let it read bottom-up.
  const uint8_t* first = pixels;
  int pitch = stride;
  int flags = 0;
  if (stride < 0) {
    first = pixels + static_cast<ptrdiff_t>(height - 1) * stride;
    pitch = -stride;
    flags |= TJFLAG_BOTTOMUP;
  }
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  const int status = tjCompress2(compressor.get(), first, width, pitch, height, TJPF_BGRX, &jpeg,
                                 &jpegSize, TJSAMP_420, kJpegQuality, flags);
  std::unique_ptr<unsigned char, TurboJpegBufferFree> owned(jpeg);
  if (status != 0 || !jpeg || jpegSize == 0) return false;
  out.data.assign(jpeg, jpeg + jpegSize);
  out.extension = "jpeg";
  return true;
}

bool EncodeCompressedPng(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                         EncodedImage& out) {
  std::unique_ptr<spng_ctx, SpngCloser> context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) return false;
  if (spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0 ||
      spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, kPngCompressionLevel) != 0 ||
      spng_set_option(context.get(), SPNG_FILTER_CHOICE, kPngFilters) != 0) {
    return false;
  }
  spng_ihdr header = {};
  header.width = static_cast<uint32_t>(width);
  header.height = static_cast<uint32_t>(height);
  header.bit_depth = 8;
  header.color_type = hasAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  if (spng_set_ihdr(context.get(), &header) != 0) return false;
  if (spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                        SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0) {
    return false;
  }
  // The codec wants RGB(A) rows; convert one row at a time.
  const size_t channels = hasAlpha ? 4 : 3;
  std::vector<uint8_t> row(static_cast<size_t>(width) * channels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* dst = row.data();
    for (int x = 0; x < width; ++x, src += 4, dst += channels) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
      if (hasAlpha) dst[3] = src[3];
    }
    const int status = spng_encode_row(context.get(), row.data(), row.size());
    // The last row answers "end of image" once the file is finished.
    if (status != 0 && !(status == SPNG_EOI && y == height - 1)) return false;
  }
  size_t length = 0;
  int error = 0;
  std::unique_ptr<void, MallocFree> png(spng_get_png_buffer(context.get(), &length, &error));
  if (!png || error != 0 || length == 0) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(png.get());
  out.data.assign(bytes, bytes + length);
  out.extension = "png";
  return true;
}

}  // namespace

bool LooksLikePhoto(const uint8_t* pixels, int width, int height, int stride) {
  const int64_t count = static_cast<int64_t>(width) * height;
  if (count < 4096) return false;  // small pictures are never JPEG
  int32_t step = static_cast<int32_t>(count >> 13);
  if (step < 1) step = 1;
  // Five bits of each of blue, green and red: 2^15 possible values.
  std::bitset<1u << 15> seen;
  int distinct = 0;
  // Pixels are numbered row by row with one running counter; visit every
  // step-th number directly.
  for (int64_t n = 0; n < count; n += step) {
    const int64_t y = n / width;
    const int64_t x = n % width;
    const uint8_t* p = pixels + static_cast<ptrdiff_t>(y * stride + x * 4);
    const uint32_t key = ((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3);
    if (!seen.test(key)) {
      seen.set(key);
      if (++distinct > 600) return true;
    }
  }
  return false;
}

bool EncodeWithCodecs(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                      EncodedImage& out) {
  // Neither codec keeps process-wide state, so there is nothing to start
  // once: each call opens and closes its own codec context.
  if (!pixels || width <= 0 || height <= 0) return false;
  const bool jpeg = !hasAlpha && LooksLikePhoto(pixels, width, height, stride);
  const bool encoded = jpeg ? EncodeJpeg(pixels, width, height, stride, out)
                            : EncodeCompressedPng(pixels, width, height, stride, hasAlpha, out);
  return encoded && !out.data.empty();
}

bool EncodeImageWith(const ImageEncoder& codec, const uint8_t* pixels, int width, int height,
                     int stride, bool hasAlpha, EncodedImage& out) {
  if (!pixels || width <= 0 || height <= 0) return false;
  try {
    if (codec && codec(pixels, width, height, stride, hasAlpha, out)) return true;
  } catch (const std::bad_alloc&) {
    // The codec's working copies did not fit; the plain PNG may still.
  }
  return EncodePng(pixels, width, height, stride, hasAlpha, out);
}

bool EncodeImage(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                 EncodedImage& out) {
  return EncodeImageWith(EncodeWithCodecs, pixels, width, height, stride, hasAlpha, out);
}

}  // namespace leaf
