// Feeds generated page records (lines with runs, geometry and text, style
// tables, pictures with encoded bytes) through everything after the PDF is
// read, in the conversion's own order: header removal, statistics, section
// geometry, paragraph grouping, paragraph and picture markup, the package,
// whose XML parts are then parsed by an independent XML parser.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "core/model/page.h"
#include "core/pipeline/document_assembly.h"
#include "tests/support/package_xml_check.h"

namespace {

// A coordinate or size: mostly on or near a page, sometimes one of the
// extremes a broken PDF can make PDFium report.
double Number(FuzzedDataProvider& in, double low, double high) {
  // Ranges follow the page size, which may itself be one of the extremes.
  if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
    low = 0;
    high = 1000;
  }
  const uint8_t kind = in.ConsumeIntegral<uint8_t>();
  if (kind < 232) return in.ConsumeFloatingPointInRange<double>(low, high);
  static const double kExtremes[] = {0.0,
                                     -0.0,
                                     1e9,
                                     -1e9,
                                     1e300,
                                     -1e300,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::denorm_min(),
                                     3.4028234663852886e38,
                                     -1.0};
  return kExtremes[kind % (sizeof kExtremes / sizeof kExtremes[0])];
}

// Text as the run building makes it (valid UTF-8 of any plane), or any bytes.
std::string Text(FuzzedDataProvider& in) {
  if (in.ConsumeIntegral<uint8_t>() < 24) return in.ConsumeRandomLengthString(48);
  std::string out;
  const size_t count = in.ConsumeIntegralInRange<size_t>(0, 24);
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = 0;
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: c = ' '; break;
      case 1: c = '\t'; break;
      case 2: c = in.ConsumeIntegralInRange<uint32_t>(0x21, 0x7E); break;
      case 3: c = in.ConsumeIntegralInRange<uint32_t>(0x80, 0x7FF); break;
      case 4: c = in.ConsumeIntegralInRange<uint32_t>(0x800, 0xFFFF); break;
      default: c = in.ConsumeIntegralInRange<uint32_t>(0x10000, 0x10FFFF); break;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

leaf::TextRun Style(FuzzedDataProvider& in) {
  static const char* const kFonts[] = {"", "Arial", "Times New Roman", "Courier New", "Calibri",
                                       "A&B <Sans> \"Q\""};
  leaf::TextRun run;
  run.font = in.ConsumeBool() ? std::string(kFonts[in.ConsumeIntegralInRange<int>(0, 5)])
                              : in.ConsumeRandomLengthString(16);
  run.size = std::round(2 * Number(in, 1, 72)) / 2;
  run.bold = in.ConsumeBool();
  run.italic = in.ConsumeBool();
  run.color = in.ConsumeIntegral<uint32_t>() & (in.ConsumeBool() ? 0xFFFFFFu : 0xFFFFFFFFu);
  if (in.ConsumeIntegral<uint8_t>() < 64) {  // bold left to the weight against its family
    run.weight = in.ConsumeIntegralInRange<int32_t>(-1, 1000);
    run.weightFamily = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    run.boldByWeight = in.ConsumeBool();
  }
  return run;
}

leaf::TextLine Line(FuzzedDataProvider& in, const leaf::PageContent& page) {
  leaf::TextLine line;
  const size_t runCount = in.ConsumeIntegralInRange<size_t>(0, 6);
  for (size_t r = 0; r < runCount; ++r) {
    leaf::TextRun run = page.styles.empty() || in.ConsumeBool()
                            ? Style(in)
                            : page.styles[in.ConsumeIntegralInRange<size_t>(0, page.styles.size() - 1)];
    run.text = Text(in);
    line.text += run.text;
    line.charCount += static_cast<int32_t>(run.text.size());
    line.runs.push_back(std::move(run));
  }
  line.x0 = Number(in, -20, page.width + 20);
  line.x1 = line.x0 + Number(in, 0, page.width);
  line.baseline = Number(in, -20, page.height + 20);
  line.fontSize = Number(in, 1, 72);
  line.top = line.baseline + 0.8 * line.fontSize;
  line.bottom = line.baseline - 0.2 * line.fontSize;
  if (in.ConsumeIntegral<uint8_t>() < 16) {  // geometry as broken as it comes
    line.x1 = Number(in, -20, page.width + 20);
    line.top = Number(in, -20, page.height + 20);
    line.bottom = Number(in, -20, page.height + 20);
  }
  line.reordered = in.ConsumeBool();
  // Right-to-left lines are measured from the right edge; their runs may
  // read either way (a Latin word or a number in Arabic text).
  line.rightToLeft = in.ConsumeIntegral<uint8_t>() < 48;
  for (leaf::TextRun& run : line.runs) run.rightToLeft = line.rightToLeft && in.ConsumeBool();
  if (in.ConsumeIntegral<uint8_t>() < 24) line.angle = Number(in, -180, 180);  // turned or diagonal
  if (in.ConsumeIntegral<uint8_t>() < 8) line.charCount = in.ConsumeIntegral<int32_t>();
  return line;
}

leaf::PageImage Picture(FuzzedDataProvider& in, const leaf::PageContent& page) {
  leaf::PageImage image;
  const bool png = in.ConsumeBool();
  image.encoded.extension = png ? "png" : "jpeg";
  const std::string signature = png ? std::string("\x89PNG\r\n\x1a\n", 8) : std::string("\xFF\xD8\xFF", 3);
  const std::string rest = in.ConsumeRandomLengthString(64);
  if (in.ConsumeIntegral<uint8_t>() >= 16) {
    image.encoded.data.assign(signature.begin(), signature.end());
    image.encoded.data.insert(image.encoded.data.end(), rest.begin(), rest.end());
  }
  image.left = Number(in, 0, page.width);
  image.right = image.left + Number(in, 0, page.width);
  image.bottom = Number(in, 0, page.height);
  image.top = image.bottom + Number(in, 0, page.height);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  leaf::Options options;
  options.pageBreaks = in.ConsumeBool();
  options.removeHeaders = in.ConsumeBool();
  options.headings = in.ConsumeBool();
  options.images = in.ConsumeBool();
  options.scannedPages = in.ConsumeBool();
  options.columns = in.ConsumeBool();

  std::vector<leaf::PageContent> pages(in.ConsumeIntegralInRange<size_t>(0, 8));
  for (leaf::PageContent& page : pages) {
    if (in.ConsumeBool()) {
      page.width = Number(in, 100, 2000);
      page.height = Number(in, 100, 2000);
    }
    const size_t styleCount = in.ConsumeIntegralInRange<size_t>(0, 6);
    for (size_t s = 0; s < styleCount; ++s) page.styles.push_back(Style(in));
    page.scanned = in.ConsumeIntegral<uint8_t>() < 32;
    const size_t lineCount = page.scanned ? 0 : in.ConsumeIntegralInRange<size_t>(0, 48);
    for (size_t l = 0; l < lineCount; ++l) page.lines.push_back(Line(in, page));
    const size_t imageCount = in.ConsumeIntegralInRange<size_t>(page.scanned ? 1 : 0, 4);
    for (size_t i = 0; i < imageCount; ++i) page.images.push_back(Picture(in, page));
    if (page.scanned) {
      page.images.front().left = 0;
      page.images.front().bottom = 0;
      page.images.front().right = page.width;
      page.images.front().top = page.height;
    }
  }

  // The conversion's own stages after page extraction.
  leaf::DocxDocument docx;
  leaf::AssembleDocument(pages, options, docx);
  docx.title = Text(in);
  std::vector<leaf::PageContent>().swap(pages);

  std::vector<uint8_t> package;
  leaf::BuildPackage(docx, package);
  // A store-only ZIP always ends with its 22-byte end record.
  if (package.size() < 22 || package[package.size() - 22] != 0x50 ||
      package[package.size() - 21] != 0x4B || package[package.size() - 20] != 0x05 ||
      package[package.size() - 19] != 0x06) {
    std::fprintf(stderr, "package without its end record\n");
    std::abort();
  }
  // Whatever the records held, every XML part must parse.
  const std::string problem = leaf::test::CheckPackageXml(package.data(), package.size());
  if (!problem.empty()) {
    std::fprintf(stderr, "package with a broken XML part: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
