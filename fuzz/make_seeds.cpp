// SPDX-License-Identifier: BSD-3-Clause
// Writes a few small PDFs that reach every stage of a conversion (text in
// several fonts, running headers, embedded pictures, a text-less page, form
// text, an empty document) as starting points for fuzz_convert.
//   make_fuzz_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/pdf_writer.h"

namespace {

using leaf::test::BuildPdf;
using leaf::test::BuildPdfWith;
using leaf::test::FixturePage;
using leaf::test::PdfWriter;
using leaf::test::TextAt;

// Builds six seed PDFs in memory, and main writes each into the folder named on the command line.
// Seeds with plain page content go through BuildPdf. Pictures and FormText first add image or form
// objects to a PdfWriter, then put the returned object numbers into the page's extra resources
// before calling BuildPdfWith. Save truncates any older file of the same name and reports failure
// through the stream state after the write.
bool Save(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// Returns width*height*3 RGB bytes, row by row: red follows x, green follows y, and blue is a
// 200/40 checkerboard. For 16 by 12 that is 576 bytes, as the image dictionary below declares; the
// last column gets 15*255/16 = 239, so red never reaches 255.
std::string Pixels(int width, int height) {
  std::string rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgb += static_cast<char>(x * 255 / width);
      rgb += static_cast<char>(y * 255 / height);
      rgb += static_cast<char>((x + y) % 2 ? 200 : 40);
    }
  }
  return rgb;
}

std::string TextPage() {
  FixturePage page;
  page.content = TextAt(72, 720, "F2", 20, "A Heading Line") +
                 TextAt(72, 690, "F3", 11, "Body text in Times, the first line of a paragraph") +
                 TextAt(72, 676, "F3", 11, "that goes on here, with (brackets) and more.") +
                 TextAt(72, 650, "F4", 11, "An italic line") + TextAt(300, 650, "F5", 11, "code()") +
                 "BT /F1 11 Tf 0.8 0 0 rg 72 620 Td (Red ) Tj /F2 11 Tf (bold) Tj ET\n" +
                 TextAt(72, 600, "F1", 11, "Caf\xE9 na\xEFve \xAD soft hyphen");
  // The second argument is a hex string here and a literal string in RunningHeaders, so both PDF
  // string forms get parsed.
  return BuildPdf({page}, "<FEFF0054D83DDE00>");
}

std::string RunningHeaders() {
  std::vector<FixturePage> pages(3);
  for (int p = 0; p < 3; ++p) {
    // Header and page number repeat on every page while the body changes, giving repeated lines
    // across the three pages.
    pages[p].content = TextAt(72, 760, "F1", 9, "Running Header Title") +
                       TextAt(300, 30, "F1", 9, std::to_string(p + 1)) +
                       TextAt(72, 700, "F3", 12, "Page body text number " + std::to_string(p + 1)) +
                       TextAt(72, 685, "F3", 12, "continues on a second line.");
  }
  return BuildPdf(pages, "(Headers)");
}

std::string Pictures(bool withText) {
  PdfWriter writer;
  const int image = writer.AddStream(
      "/Type /XObject /Subtype /Image /Width 16 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8",
      Pixels(16, 12));
  const int grey = writer.AddStream(
      "/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8",
      std::string("\x00\x40\x80\xC0\x40\x80\xC0\xFF\x80\xC0\xFF\x00\xC0\xFF\x00\x40", 16));
  FixturePage page;
  page.extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R /Im2 " +
                        std::to_string(grey) + " 0 R >>";
  // Each cm scales the unit image square to its drawn size; Im2 is drawn twice, at 3 by 3 and at
  // 100 by 100 points, so one XObject is placed at two positions and scales.
  page.content = "q 240 0 0 180 186 400 cm /Im1 Do Q q 3 0 0 3 20 20 cm /Im2 Do Q "
                 "q 100 0 0 100 480 600 cm /Im2 Do Q\n";
  if (withText) page.content += TextAt(72, 360, "F3", 11, "A caption under the picture, long enough.");
  return BuildPdfWith({page}, writer);
}

std::string FormText() {
  PdfWriter writer;
  const int font = writer.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // The font is reachable only through the form's own resources under /FF, not through the page's,
  // so reading this text means following the form's resource dictionary.
  const int form = writer.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Resources << /Font << /FF " +
                                        std::to_string(font) + " 0 R >> >>",
                                    "BT /FF 12 Tf 10 50 Td (Text inside a form object) Tj ET");
  FixturePage page;
  page.width = 842;
  page.height = 595;
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  page.content = "q 1 0 0 1 100 300 cm /Fm1 Do Q\n" + TextAt(100, 500, "F1", 14, "Landscape page");
  return BuildPdfWith({page}, writer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_fuzz_seeds FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"seed-text.pdf", TextPage()},
      {"seed-running-headers.pdf", RunningHeaders()},
      {"seed-pictures.pdf", Pictures(true)},
      {"seed-textless-page.pdf", Pictures(false)},
      {"seed-form-text.pdf", FormText()},
      {"seed-no-pages.pdf", BuildPdf({})},
  };
  // Stops at the first seed that cannot be written and returns 1; seeds written before it stay on
  // disk.
  for (const auto& [name, bytes] : seeds) {
    if (!Save(folder / name, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
      return 1;
    }
  }
  return 0;
}
