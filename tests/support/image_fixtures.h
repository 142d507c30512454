// SPDX-License-Identifier: BSD-3-Clause
// Pictures for the tests: pixel patterns, image XObjects for fixture PDFs,
// and decoders (libspng, TurboJPEG) that read what the encoders wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/page.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_handles.h"
#include "core/pdf/pdf_native.h"
#include "core/pipeline/options.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {

// Top-down BGRA pixels, 4 bytes a pixel, rows packed.
struct Bgra {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * 4; }
};

// Smooth gradients with noise: thousands of distinct colours.
Bgra PhotoPixels(int width, int height, uint8_t alpha = 255);
// Four flat colour bands: a diagram.
Bgra FlatPixels(int width, int height);

// The same pixels as packed RGB rows, for an image XObject.
std::string ToRgb(const Bgra& image);

// Adds an 8-bit /DeviceRGB image XObject of the given packed RGB bytes,
// Flate-compressed when `compress`. Returns its object number.
int AddRgbImage(PdfWriter& writer, int width, int height, const std::string& rgb,
                bool compress = true);

// The first page of `pdf` rendered at `dpi` by PDFium, added to `writer` as
// an RGB image XObject: drawn over a whole page, it makes a scan of that
// page. Returns its object number; 0 when the page cannot be rendered.
int AddRenderedPage(PdfWriter& writer, const std::string& pdf, int dpi);

// Content that draws XObject /name into the rectangle (x, y, w, h).
std::string DrawImage(const std::string& name, double x, double y, double w, double h);

// A decoded picture: RGBA rows, whatever the file stored.
struct Decoded {
  bool ok = false;
  int width = 0;
  int height = 0;
  int colorType = -1;  // PNG colour type; -1 for JPEG
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

// Reads a PNG file with libspng, checking every CRC and the zlib checksum.
Decoded DecodePng(const std::vector<uint8_t>& file);
// Reads a JPEG file with TurboJPEG.
Decoded DecodeJpeg(const std::vector<uint8_t>& file);

// Mean absolute difference per colour channel between a decoded picture and
// the BGRA pixels it was made from (sizes must match).
double MeanColourError(const Decoded& decoded, const Bgra& source);

// A fixture PDF written to a temporary file and opened, its first page loaded.
class OpenedPdf {
 public:
  explicit OpenedPdf(const std::string& bytes);
  bool ok() const { return page_ != nullptr; }
  FPDF_DOCUMENT document() const { return NativeHandle(document_); }
  FPDF_PAGE page() const { return page_.get(); }
  // A page record with the page's size, as the extraction frame sets it up.
  PageContent Content() const;
  // The page record with the first page's pictures read and handed to
  // `encoder`, as a conversion does.
  PageContent ReadPictures(const ImageEncoder& encoder) const;

 private:
  TempDir dir_;
  PdfDocument document_;
  ScopedPage page_;
};

// An image encoder that records what it is given. It answers true with a
// one-byte "png" file, except for the first `failFirst` calls.
struct RecordingEncoder {
  struct Call {
    int width = 0;
    int height = 0;
    int stride = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> pixels;  // BGRA, as handed over
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * stride + x * 4); }
  };
  std::vector<Call> calls;
  int failFirst = 0;
  bool keepPixels = true;
  ImageEncoder encoder();
};

}  // namespace leaf::test
