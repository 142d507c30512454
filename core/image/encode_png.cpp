// SPDX-License-Identifier: BSD-3-Clause
#include "core/image/encode_png.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

#include "core/base/crc32.h"

namespace leaf {

namespace {

constexpr size_t kStoredBlockMax = 65535;
// A PNG chunk length is a 31-bit number.
constexpr size_t kPngChunkMax = 0x7FFFFFFF;

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// Adler-32 as zlib defines it. The sums are reduced every 5552 bytes, the
// most that cannot overflow 32 bits; the value equals reducing after every byte.
uint32_t Adler32(const uint8_t* data, size_t length) {
  constexpr uint32_t kBase = 65521;
  constexpr size_t kRun = 5552;
  uint32_t a = 1;
  uint32_t b = 0;
  while (length > 0) {
    const size_t n = std::min(length, kRun);
    for (size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= kBase;
    b %= kBase;
    data += n;
    length -= n;
  }
  return (b << 16) | a;
}

void AppendChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* payload,
                 size_t length) {
  PutBigEndian32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), payload, payload + length);
  PutBigEndian32(out, Crc32(out.data() + typeAt, 4 + length, 0));
}

// Multiplies two sizes; false when the product does not fit.
bool FitsProduct(size_t a, size_t b, size_t& product) {
  if (a != 0 && b > std::numeric_limits<size_t>::max() / a) return false;
  product = a * b;
  return true;
}

// The file itself, once its size is known to fit; may run out of memory.
void WritePng(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
              size_t rawSize, EncodedImage& out) {
  std::vector<uint8_t> raw;
  raw.reserve(rawSize);
  for (int row = 0; row < height; ++row) {
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(row) * stride;
    raw.push_back(0);  // filter type None
    for (int column = 0; column < width; ++column, src += 4) {
      raw.push_back(src[2]);
      raw.push_back(src[1]);
      raw.push_back(src[0]);
      if (hasAlpha) raw.push_back(src[3]);
    }
  }

  std::vector<uint8_t> zlib;
  zlib.reserve(rawSize + 5 * (rawSize / kStoredBlockMax) + 16);
  zlib.push_back(0x78);
  zlib.push_back(0x01);
  size_t offset = 0;
  do {
    const size_t length = std::min(kStoredBlockMax, rawSize - offset);
    const bool last = offset + length == rawSize;
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(length));
    zlib.push_back(static_cast<uint8_t>(length >> 8));
    zlib.push_back(static_cast<uint8_t>(~length));
    zlib.push_back(static_cast<uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + offset, raw.begin() + offset + length);
    offset += length;
  } while (offset < rawSize);
  PutBigEndian32(zlib, Adler32(raw.data(), raw.size()));
  std::vector<uint8_t>().swap(raw);

  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.push_back(8);                  // bit depth
  header.push_back(hasAlpha ? 6 : 2);   // truecolour with or without alpha
  header.push_back(0);                  // deflate
  header.push_back(0);                  // adaptive filtering (only None used)
  header.push_back(0);                  // no interlace

  static const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> file;
  file.reserve(8 + 25 + 12 + zlib.size() + 12);
  file.insert(file.end(), kSignature, kSignature + 8);
  AppendChunk(file, "IHDR", header.data(), header.size());
  AppendChunk(file, "IDAT", zlib.data(), zlib.size());
  AppendChunk(file, "IEND", nullptr, 0);

  out.data = std::move(file);
  out.extension = "png";
}

}  // namespace

bool EncodePng(const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
               EncodedImage& out) {
  if (!pixels || width <= 0 || height <= 0) return false;
  const size_t channels = hasAlpha ? 4 : 3;
  size_t rowBytes = 0;
  size_t rawSize = 0;
  if (!FitsProduct(static_cast<size_t>(width), channels, rowBytes) ||
      !FitsProduct(static_cast<size_t>(height), rowBytes + 1, rawSize)) {
    return false;
  }
  // The whole stream goes into one IDAT chunk, whose length field cannot
  // describe more than this; a larger picture would be a corrupt file.
  const size_t blocks = std::max<size_t>(1, (rawSize + kStoredBlockMax - 1) / kStoredBlockMax);
  if (rawSize > kPngChunkMax || 2 + 5 * blocks + rawSize + 4 > kPngChunkMax) return false;
  try {
    WritePng(pixels, width, height, stride, hasAlpha, rawSize, out);
  } catch (const std::bad_alloc&) {
    return false;  // a picture that does not fit in memory is left out, not the document
  }
  return true;
}

}  // namespace leaf
