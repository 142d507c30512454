// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/image_fixtures.h"

#include <spng.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/image/encode_picture.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/picture_reader.h"

namespace leaf::test {

// The fixed seed makes the pixels the same on every run. Red rises from left to right, green from
// top to bottom, and blue follows a sine wave; noise of ±12 is clamped to 0..255.
Bgra PhotoPixels(int width, int height, uint8_t alpha) {
  Bgra image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixels.data() + (size_t(y) * width + x) * 4;
      const double fx = double(x) / width;
      const double fy = double(y) / height;
      const int r = int(40 + 180 * fx) + noise(random);
      const int g = int(60 + 150 * fy) + noise(random);
      const int b = int(128 + 100 * std::sin(6 * (fx + fy))) + noise(random);
      p[0] = uint8_t(std::clamp(b, 0, 255));
      p[1] = uint8_t(std::clamp(g, 0, 255));
      p[2] = uint8_t(std::clamp(r, 0, 255));
      p[3] = alpha;
    }
  }
  return image;
}

Bgra FlatPixels(int width, int height) {
  // The colour index (x*4/width + y*2/height) % 4 gives four vertical bands in the top half,
  // shifted by one colour in the bottom half. The table holds RGB and is written reversed into
  // BGRA.
  static const uint8_t kColours[4][3] = {{255, 255, 255}, {200, 40, 30}, {20, 120, 220}, {0, 0, 0}};
  Bgra image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* c = kColours[(x * 4 / width + y * 2 / height) % 4];
      uint8_t* p = image.pixels.data() + (size_t(y) * width + x) * 4;
      p[0] = c[2];
      p[1] = c[1];
      p[2] = c[0];
      p[3] = 255;
    }
  }
  return image;
}

// Drops alpha and swaps blue and red.
std::string ToRgb(const Bgra& image) {
  std::string rgb;
  rgb.reserve(size_t(image.width) * image.height * 3);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    rgb.push_back(char(image.pixels[i + 2]));
    rgb.push_back(char(image.pixels[i + 1]));
    rgb.push_back(char(image.pixels[i]));
  }
  return rgb;
}

int AddRgbImage(PdfWriter& writer, int width, int height, const std::string& rgb, bool compress) {
  std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) +
                     " /Height " + std::to_string(height) +
                     " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (!compress) return writer.AddStream(dict, rgb);
  // compressBound gives the worst-case size; compress2 (level 6) then sets `size` to the real
  // length, which trims the buffer.
  uLongf size = compressBound(rgb.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(rgb.data()), rgb.size(), 6);
  packed.resize(size);
  return writer.AddStream(dict + " /Filter /FlateDecode", packed);
}

// The matrix scales the image's unit square to w by h and moves it to (x, y); q and Q keep that
// change to this one drawing.
std::string DrawImage(const std::string& name, double x, double y, double w, double h) {
  char content[160];
  std::snprintf(content, sizeof content, "q %g 0 0 %g %g %g cm /%s Do Q\n", w, h, x, y,
                name.c_str());
  return content;
}

// The result is ok only when every step succeeds. The context is freed on every path after it is
// created. colorType is the file's own type, while rgba is always 8-bit RGBA.
Decoded DecodePng(const std::vector<uint8_t>& file) {
  Decoded result;
  spng_ctx* context = spng_ctx_new(0);
  if (!context) return result;
  size_t size = 0;
  spng_ihdr header = {};
  if (spng_set_png_buffer(context, file.data(), file.size()) == 0 &&
      spng_get_ihdr(context, &header) == 0 &&
      spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
    result.rgba.resize(size);
    if (spng_decode_image(context, result.rgba.data(), size, SPNG_FMT_RGBA8, 0) == 0) {
      result.ok = true;
      result.width = int(header.width);
      result.height = int(header.height);
      result.colorType = header.color_type;
    }
  }
  spng_ctx_free(context);
  return result;
}

// colorType stays -1. A pitch of 0 packs the rows width*4 bytes apart.
Decoded DecodeJpeg(const std::vector<uint8_t>& file) {
  Decoded result;
  tjhandle handle = tjInitDecompress();
  if (!handle) return result;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  auto* bytes = const_cast<unsigned char*>(file.data());
  if (tjDecompressHeader3(handle, bytes, file.size(), &width, &height, &subsampling,
                          &colourspace) == 0) {
    result.rgba.resize(size_t(width) * height * 4);
    if (tjDecompress2(handle, bytes, file.size(), result.rgba.data(), width, 0, height,
                      TJPF_RGBA, 0) == 0) {
      result.ok = true;
      result.width = width;
      result.height = height;
    }
  }
  tjDestroy(handle);
  return result;
}

// Compares RGBA against BGRA by crossing the channel indices and ignores alpha. One pixel whose
// only error is 3 in a single channel gives 3 / 3 = 1.0.
double MeanColourError(const Decoded& decoded, const Bgra& source) {
  double total = 0;
  const size_t count = size_t(source.width) * source.height;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* d = decoded.rgba.data() + i * 4;
    const uint8_t* s = source.pixels.data() + i * 4;
    total += std::abs(d[0] - s[2]) + std::abs(d[1] - s[1]) + std::abs(d[2] - s[0]);
  }
  return total / (3.0 * double(count));
}

// If loading fails, page_ stays null and ok() is false; the other members then have no page to
// work on.
OpenedPdf::OpenedPdf(const std::string& bytes) {
  const std::filesystem::path path = dir_ / "fixture.pdf";
  WriteFile(path, bytes);
  if (LoadDocument(path, "", document_).loaded()) {
    page_.reset(FPDF_LoadPage(NativeHandle(document_), 0));
  }
}

PageContent OpenedPdf::Content() const {
  PageContent content;
  content.width = FPDF_GetPageWidthF(page_.get());
  content.height = FPDF_GetPageHeightF(page_.get());
  return content;
}

// A picture the encoder refuses is left out, and the callback returns false to ReadPagePictures.
PageContent OpenedPdf::ReadPictures(const ImageEncoder& encoder) const {
  PageContent content = Content();
  ReadPagePictures(document(), page(), content.width, content.height, [&](RawPicture& picture) {
    PagePicture image;
    if (!EncodePicture(picture, encoder, image)) return false;
    content.pictures.push_back(std::move(image));
    return true;
  });
  return content;
}

// The lambda captures `this`, so the RecordingEncoder must outlive the encoder it returns. Every
// call is recorded before the failure check. With failFirst 2, the first two calls fail and the
// third succeeds.
ImageEncoder RecordingEncoder::encoder() {
  return [this](const uint8_t* pixels, int width, int height, int stride, bool hasAlpha,
                EncodedImage& out) {
    Call call{width, height, stride, hasAlpha, {}};
    // Copies stride * height bytes, including any padding at the ends of rows.
    if (keepPixels) call.pixels.assign(pixels, pixels + size_t(stride) * height);
    calls.push_back(std::move(call));
    if (int(calls.size()) <= failFirst) return false;
    out.data = {1};
    out.extension = "png";
    return true;
  };
}

// Loads the PDF from memory and returns 0 if loading, opening the page or rendering fails. The
// page is closed before the render result is checked, and the picture is added Flate-compressed.
int AddRenderedPage(PdfWriter& writer, const std::string& pdf, int dpi) {
  PdfDocument document;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(pdf.data()), pdf.size());
  if (!LoadDocument(bytes, "", document).loaded()) return 0;
  PdfPageReader reader(document);
  if (!reader.Open(0)) return 0;
  RawPicture rendering;
  const bool rendered = reader.Render(dpi, reader.Width(), reader.Height(), rendering);
  reader.Close();
  if (!rendered) return 0;
  const Bgra pixels{rendering.width, rendering.height, std::move(rendering.pixels)};
  return AddRgbImage(writer, pixels.width, pixels.height, ToRgb(pixels));
}

}  // namespace leaf::test
