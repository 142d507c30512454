// SPDX-License-Identifier: BSD-3-Clause
// floor: the cost of PDFium's own work in a conversion, and nothing else.
//
// It opens the PDF exactly as leafconv does and then makes, page by page, the
// same PDFium calls the conversion makes: the page and its size, the text
// page, every per-character call of the character scan, the object count,
// and (unless told --no-images) the embedded pictures rendered at the same
// scale, or, for a page without a usable text layer, the page rendered at
// the dpi. There is no layout, no encoding and no writing, so leafconv's
// wall time divided by this program's is what our own code costs on top.
//
// Takes leafconv's command line (input, optional output which is ignored,
// --no-images, --no-scan, --dpi, --password; the layout options are read and
// ignored) and prints one line of counts, so that the work cannot be skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_native.h"
#include "core/pdf/pdf_handles.h"
#include "core/pdf/pdf_library.h"
#include "core/pdf/pdfium_api.h"

namespace {

struct Totals {
  long long pages = 0;
  long long chars = 0;      // characters the scan keeps (measured or generated)
  long long measured = 0;   // characters that went through the per-character calls
  long long pictures = 0;   // embedded pictures rendered
  long long rendered = 0;   // pages rendered whole
  uint64_t checksum = 0;    // folds every value read, so nothing is optimised away
};

void Fold(Totals& totals, uint64_t value) {
  totals.checksum = totals.checksum * 1099511628211ull ^ value;
}

// Reads every byte of the bitmap's rows once, as the conversion into the
// encoder's layout must.
void ReadBitmap(FPDF_BITMAP bitmap, Totals& totals) {
  const int width = FPDFBitmap_GetWidth(bitmap);
  const int height = FPDFBitmap_GetHeight(bitmap);
  const int stride = FPDFBitmap_GetStride(bitmap);
  const int format = FPDFBitmap_GetFormat(bitmap);
  const auto* buffer = static_cast<const uint8_t*>(FPDFBitmap_GetBuffer(bitmap));
  if (!buffer || width <= 0 || height <= 0 || stride <= 0) return;
  const int bytesPerPixel = format == 1 ? 1 : format == 2 ? 3 : 4;
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  uint64_t sum = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = buffer + static_cast<size_t>(y) * stride;
    for (size_t i = 0; i < rowBytes; ++i) sum += row[i];
  }
  Fold(totals, sum ^ static_cast<uint64_t>(format));
}

// The character scan's PDFium calls: code and generated mark for every
// character; geometry, size and style only for those the scan measures.
// Returns how many characters the scan keeps on the page.
long long ScanCharacters(FPDF_TEXTPAGE textPage, std::vector<uint8_t>& fontName, Totals& totals) {
  const int count = FPDFText_CountChars(textPage);
  long long kept = 0;
  bool lineHasChars = false;
  bool highPending = false;
  FPDF_FONT lastFont = nullptr;
  FPDF_PAGEOBJECT lastObject = nullptr;
  int renderMode = 0;
  unsigned long length = 0;
  int flags = 0;
  int weight = -1;
  for (int i = 0; i < count; ++i) {
    unsigned int c = FPDFText_GetUnicode(textPage, i);
    const bool generated = FPDFText_IsGenerated(textPage, i) == 1;
    if (c == 13 || c == 10) {
      lineHasChars = false;
      continue;
    }
    if (c == 32 || c == 160 || c == 9 || c == 12288) continue;
    if (c == 2) c = 45;
    if (c == 173 || c < 32 || (c >= 65533 && c <= 65535)) continue;
    if (c >= 0xD800 && c <= 0xDBFF) {
      highPending = true;
      continue;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (!highPending) continue;
      highPending = false;
    }
    if (generated) {
      if (lineHasChars) ++kept;
      continue;
    }

    double ox = 0;
    double oy = 0;
    FPDFText_GetCharOrigin(textPage, i, &ox, &oy);
    FS_RECTF box{0, 0, 0, 0};
    const bool boxOk = FPDFText_GetLooseCharBox(textPage, i, &box) != 0;
    const double size = FPDFText_GetFontSize(textPage, i);

    // The font is read once per run of characters in it, as the reader does.
    FPDF_PAGEOBJECT object = FPDFText_GetTextObject(textPage, i);
    FPDF_FONT font = object ? FPDFTextObj_GetFont(object) : nullptr;
    // The render mode is read once per text object, as the reader does.
    if (object != nullptr && object != lastObject) renderMode = FPDFTextObj_GetTextRenderMode(object);
    lastObject = object;
    if (font == nullptr || font != lastFont) {
      lastFont = font;
      if (font && FPDFFont_GetIsEmbedded(font) == 1) {
        char family[256];
        FPDFFont_GetFamilyName(font, family, sizeof family);
      }
      length = FPDFText_GetFontInfo(textPage, i, fontName.data(),
                                    static_cast<unsigned long>(fontName.size()), nullptr);
      if (length > fontName.size()) {
        fontName.resize(length);
        length = FPDFText_GetFontInfo(textPage, i, fontName.data(),
                                      static_cast<unsigned long>(fontName.size()), nullptr);
      }
      FPDFText_GetFontInfo(textPage, i, nullptr, 0, &flags);
      weight = FPDFText_GetFontWeight(textPage, i);
    }
    unsigned int r = 0, g = 0, b = 0, a = 255;
    FPDFText_GetFillColor(textPage, i, &r, &g, &b, &a);

    Fold(totals, c ^ static_cast<uint64_t>(ox * 64) ^ static_cast<uint64_t>(oy * 64) ^
                     (boxOk ? static_cast<uint64_t>(box.right * 64) : 0) ^
                     static_cast<uint64_t>(size * 64) ^ length ^ static_cast<uint64_t>(flags) ^
                     static_cast<uint64_t>(weight) ^ (r << 16 | g << 8 | b) ^
                     reinterpret_cast<uintptr_t>(object) ^ static_cast<uint64_t>(renderMode));
    ++totals.measured;
    ++kept;
    lineHasChars = true;
  }
  return kept;
}

// The embedded pictures, rendered at the scale the conversion chooses.
void RenderPictures(FPDF_DOCUMENT document, FPDF_PAGE page, double pageWidth, double pageHeight,
                    Totals& totals) {
  const int count = FPDFPage_CountObjects(page);
  int accepted = 0;
  for (int i = 0; i < count && accepted < 300; ++i) {
    FPDF_PAGEOBJECT object = FPDFPage_GetObject(page, i);
    if (FPDFPageObj_GetType(object) != leaf::kPageObjImage) continue;
    float left = 0, bottom = 0, right = 0, top = 0;
    if (!FPDFPageObj_GetBounds(object, &left, &bottom, &right, &top)) continue;
    left = std::max(0.0f, left);
    bottom = std::max(0.0f, bottom);
    right = std::min(static_cast<float>(pageWidth), right);
    top = std::min(static_cast<float>(pageHeight), top);
    if (right - left < 6 || top - bottom < 6) continue;
    const double w = right - left;
    const double h = top - bottom;

    FS_MATRIX matrix{};
    unsigned int pixelWidth = 0, pixelHeight = 0;
    bool scaled = false;
    leaf::ScopedBitmap bitmap;
    if (FPDFPageObj_GetMatrix(object, &matrix) &&
        FPDFImageObj_GetImagePixelSize(object, &pixelWidth, &pixelHeight) && pixelWidth != 0 &&
        pixelHeight != 0) {
      double s = std::max(pixelWidth, pixelHeight) / std::max(1.0, std::max(w, h));
      if (w * h * s * s > 16000000.0) s = std::sqrt(16000000.0 / std::max(w * h, 1.0));
      s = std::clamp(s, 1.0, 600.0 / 72.0);
      if (s > 1.01) {
        FS_MATRIX larger = matrix;
        larger.a = static_cast<float>(larger.a * s);
        larger.b = static_cast<float>(larger.b * s);
        larger.c = static_cast<float>(larger.c * s);
        larger.d = static_cast<float>(larger.d * s);
        FPDFPageObj_SetMatrix(object, &larger);
        bitmap.reset(FPDFImageObj_GetRenderedBitmap(document, page, object));
        FPDFPageObj_SetMatrix(object, &matrix);
        scaled = true;
      }
    }
    if (!scaled || !bitmap) bitmap.reset(FPDFImageObj_GetRenderedBitmap(document, page, object));
    if (!bitmap) continue;
    ReadBitmap(bitmap.get(), totals);
    ++accepted;
    ++totals.pictures;
  }
}

void RenderWholePage(FPDF_PAGE page, double pageWidth, double pageHeight, int dpi,
                     Totals& totals) {
  const double k = std::clamp(dpi, 72, 600) / 72.0;
  const int width = std::max(1, static_cast<int>(k * pageWidth));
  const int height = std::max(1, static_cast<int>(k * pageHeight));
  leaf::ScopedBitmap bitmap(FPDFBitmap_Create(width, height, 0));
  if (!bitmap) return;
  FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, 0xFFFFFFFF);
  FPDF_RenderPageBitmap(bitmap.get(), page, 0, 0, width, height, 0, 1);
  ReadBitmap(bitmap.get(), totals);
  ++totals.rendered;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const leaf::cli::Arguments parsed = leaf::cli::ParseArguments(args);
  if (parsed.action != leaf::cli::Action::Convert) {
    std::fputs("Usage: floor <input.pdf> [output.docx] [leafconv options]\n", stderr);
    return parsed.action == leaf::cli::Action::Help ? 0 : 2;
  }
  const leaf::Options& options = parsed.options;

  leaf::PdfLibrary library;
  Totals totals;
  {
    leaf::PdfDocument document;
    if (!leaf::LoadDocument(parsed.input, options.password, document).loaded()) {
      std::fprintf(stderr, "Error: the PDF cannot be loaded\n");
      return 1;
    }
    const int count = FPDF_GetPageCount(leaf::NativeHandle(document));
    Fold(totals, leaf::ReadTitle(document).size());
    std::vector<uint8_t> fontName(256, 0);
    for (int index = 0; index < count; ++index) {
      leaf::ScopedPage page(FPDF_LoadPage(leaf::NativeHandle(document), index));
      if (!page) {
        std::fprintf(stderr, "Error: Cannot load page %d\n", index + 1);
        return 1;
      }
      const double width = FPDF_GetPageWidthF(page.get());
      const double height = FPDF_GetPageHeightF(page.get());
      long long chars = 0;
      leaf::ScopedTextPage textPage(FPDFText_LoadPage(page.get()));
      if (textPage) chars = ScanCharacters(textPage.get(), fontName, totals);
      const int objects = FPDFPage_CountObjects(page.get());
      if (options.scannedPages && chars < 8 && objects >= 1) {
        RenderWholePage(page.get(), width, height, options.dpi, totals);
      } else if (options.images) {
        RenderPictures(leaf::NativeHandle(document), page.get(), width, height, totals);
      }
      textPage.reset();
      totals.chars += chars;
      ++totals.pages;
    }
  }
  std::printf("%lld pages, %lld characters (%lld measured), %lld pictures, %lld rendered pages, "
              "checksum %016llx\n",
              totals.pages, totals.chars, totals.measured, totals.pictures, totals.rendered,
              static_cast<unsigned long long>(totals.checksum));
  return 0;
}
