// SPDX-License-Identifier: BSD-3-Clause
// Feeds generated page records (lines with runs, geometry, text and word
// places, style tables, pictures with encoded bytes, vector graphics read as
// rulings; with the structure option also links, tagged elements and an
// outline, indices in and out of range) through everything after the PDF is
// read, in the conversion's own order: header removal, statistics, section
// geometry, table detection, paragraph grouping, the structure's decisions,
// paragraph, table and picture markup, the package, whose XML parts are then
// parsed by an independent XML parser.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "core/layout/tables/rulings_from_graphics.h"
#include "core/model/page.h"
#include "core/model/raw_graphics.h"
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

// Places on the page that words, rules and lines of one page share, so that
// columns, rows and grids line up as tables do; any number now and then.
struct Stops {
  std::vector<double> xs;
  std::vector<double> ys;
};

double Stop(FuzzedDataProvider& in, const std::vector<double>& stops, double low, double high) {
  if (stops.empty() || in.ConsumeIntegral<uint8_t>() < 24) return Number(in, low, high);
  return stops[in.ConsumeIntegralInRange<size_t>(0, stops.size() - 1)];
}

// The words of the line's text as line building keeps them for table
// detection: set in columns at the stops, as in the rows of a table, or
// each anywhere along the line; now and then offsets and extents as broken
// as they come.
void AddWords(FuzzedDataProvider& in, const Stops& stops, const leaf::PageContent& page,
              leaf::TextLine& line) {
  if (in.ConsumeIntegral<uint8_t>() < 16) {
    const size_t count = in.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < count; ++i) {
      leaf::WordPlace w;
      w.x0 = static_cast<float>(Number(in, -20, page.width + 20));
      w.x1 = static_cast<float>(Number(in, -20, page.width + 20));
      w.begin = in.ConsumeIntegral<uint32_t>() % (line.text.size() + 8);
      w.end = in.ConsumeIntegral<uint32_t>() % (line.text.size() + 8);
      line.words.push_back(w);
    }
    return;
  }
  std::vector<double> columns;
  for (double stop : stops.xs) {
    if (std::isfinite(stop)) columns.push_back(stop);
  }
  std::sort(columns.begin(), columns.end());
  const bool aligned = in.ConsumeBool();
  const double charWidth = line.fontSize / 2;
  double x = line.x0;
  for (size_t i = 0; i < line.text.size();) {
    if (line.text[i] == ' ' || line.text[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.text.size() && line.text[end] != ' ' && line.text[end] != '\t') ++end;
    double start = x + charWidth;
    if (aligned) {
      const auto next = std::upper_bound(columns.begin(), columns.end(), x);
      if (next != columns.end()) start = *next;
    } else if (in.ConsumeBool()) {
      start = Stop(in, stops.xs, x, x + page.width / 4);
    }
    leaf::WordPlace w;
    w.x0 = static_cast<float>(start);
    w.x1 = static_cast<float>(start + charWidth * static_cast<double>(end - i));
    w.begin = static_cast<uint32_t>(i);
    w.end = static_cast<uint32_t>(end);
    line.words.push_back(w);
    x = w.x1;
    i = end;
  }
  if (!line.words.empty() && in.ConsumeBool()) {
    line.x0 = line.words.front().x0;
    line.x1 = line.words.back().x1;
  }
}

// An index into a list of `size` entries, now and then one outside it.
int32_t Index(FuzzedDataProvider& in, size_t size) {
  if (in.ConsumeIntegral<uint8_t>() < 16) return in.ConsumeIntegralInRange<int32_t>(-3, static_cast<int32_t>(size) + 3);
  return size == 0 ? -1 : in.ConsumeIntegralInRange<int32_t>(-1, static_cast<int32_t>(size) - 1);
}

// Labels, leaders and titles that the structure's decisions look for.
std::string StructuredText(FuzzedDataProvider& in) {
  static const char* const kPieces[] = {"1. ", "a) ", "(iv) ", "\xE2\x80\xA2 ", "- ", "Title", " . . . . ",
                                        "12", ", 40", "\t", "Chapter 3", "www.example.org", "i. ", "ii. "};
  std::string out;
  const size_t count = in.ConsumeIntegralInRange<size_t>(0, 5);
  for (size_t k = 0; k < count; ++k) {
    out += in.ConsumeBool() ? std::string(kPieces[in.ConsumeIntegralInRange<size_t>(0, 13)]) : Text(in);
  }
  return out;
}

leaf::RawDestination Destination(FuzzedDataProvider& in, const leaf::PageContent& page) {
  leaf::RawDestination destination;
  destination.page = in.ConsumeIntegralInRange<int32_t>(-1, 9);
  destination.hasTop = in.ConsumeBool();
  destination.top = Number(in, -20, page.height + 20);
  return destination;
}

// A line of the page, often the next one below `previous`.
leaf::TextLine Line(FuzzedDataProvider& in, const leaf::PageContent& page, const Stops& stops,
                    const leaf::TextLine* previous) {
  leaf::TextLine line;
  const size_t runCount = in.ConsumeIntegralInRange<size_t>(0, 6);
  for (size_t r = 0; r < runCount; ++r) {
    leaf::TextRun run = page.styles.empty() || in.ConsumeBool()
                            ? Style(in)
                            : page.styles[in.ConsumeIntegralInRange<size_t>(0, page.styles.size() - 1)];
    run.text = in.ConsumeBool() ? StructuredText(in) : Text(in);
    run.link = Index(in, page.links.size());
    line.text += run.text;
    line.charCount += static_cast<int32_t>(run.text.size());
    line.runs.push_back(std::move(run));
  }
  line.x0 = Stop(in, stops.xs, -20, page.width + 20);
  line.x1 = line.x0 + Number(in, 0, page.width);
  line.fontSize = previous != nullptr && in.ConsumeBool() ? previous->fontSize : Number(in, 1, 72);
  line.baseline = previous != nullptr && in.ConsumeBool()
                      ? previous->baseline - line.fontSize * (in.ConsumeBool() ? 1.2 : 0)
                      : Stop(in, stops.ys, -20, page.height + 20);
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
  line.element = Index(in, page.elements.size());
  line.afterFirstGap = Number(in, line.x0, line.x1);
  if (in.ConsumeIntegral<uint8_t>() < 8) line.charCount = in.ConsumeIntegral<int32_t>();
  AddWords(in, stops, page, line);
  return line;
}

// Rows of short cells set in columns at the stops, one line per row, as a
// table without rules is set (sometimes between the graphics' rules): the
// cells left-aligned, centred or right-aligned in their columns, words that
// the checks against false tables look at among them.
void AddTableRows(FuzzedDataProvider& in, const Stops& stops, leaf::PageContent& page) {
  static const char* const kCells[] = {"1",      "0.5",  "name", "x y", "=",  ". . . . .",
                                       "\xE2\x8E\xA1", "\xEF\xA3\xB9", "Total", "12 kg", "iv",
                                       "a b c d e", "\xE4\xB8\xAD"};
  std::vector<double> columns;
  for (double stop : stops.xs) {
    if (std::isfinite(stop)) columns.push_back(stop);
  }
  std::sort(columns.begin(), columns.end());
  if (columns.size() < 2) return;
  const leaf::TextRun style = page.styles.empty() ? Style(in) : page.styles.front();
  const double size = std::fmax(style.size, 1);
  const double step = size * in.ConsumeFloatingPointInRange<double>(0.9, 3);
  const int32_t placing = in.ConsumeIntegralInRange<int32_t>(0, 2);  // left, centre, right
  double baseline = Number(in, 0, page.height);
  const size_t rows = in.ConsumeIntegralInRange<size_t>(3, 8);
  for (size_t r = 0; r < rows; ++r, baseline -= step) {
    leaf::TextLine line;
    line.fontSize = size;
    line.baseline = baseline;
    line.top = baseline + 0.8 * size;
    line.bottom = baseline - 0.2 * size;
    leaf::TextRun run = style;
    run.text.clear();
    for (size_t c = 0; c < columns.size(); ++c) {
      if (in.ConsumeIntegral<uint8_t>() < 32) continue;  // an empty cell
      const std::string cell = kCells[in.ConsumeIntegralInRange<size_t>(0, std::size(kCells) - 1)];
      const double width = size / 2 * static_cast<double>(cell.size());
      double x = columns[c];
      if (placing == 1) x -= width / 2;
      if (placing == 2) x -= width;
      if (!run.text.empty()) run.text += ' ';
      const size_t cellStart = run.text.size();
      run.text += cell;
      // The cell's words, a space between each two.
      size_t begin = cellStart;
      for (size_t k = cellStart; k <= run.text.size(); ++k) {
        if (k < run.text.size() && run.text[k] != ' ') continue;
        const double from = x + size / 2 * static_cast<double>(begin - cellStart);
        line.words.push_back({static_cast<float>(from),
                              static_cast<float>(from + size / 2 * static_cast<double>(k - begin)),
                              static_cast<uint32_t>(begin), static_cast<uint32_t>(k)});
        begin = k + 1;
      }
    }
    if (line.words.empty()) continue;
    line.text = run.text;
    line.charCount = static_cast<int32_t>(run.text.size());
    line.x0 = line.words.front().x0;
    line.x1 = line.words.back().x1;
    line.runs.push_back(std::move(run));
    page.lines.push_back(std::move(line));
  }
}

// A page's vector graphics: straight strokes and frames along the stops
// (grids, rules under rows), filled boxes, curves and shadings, some with
// their points, some with only their bounds.
leaf::RawPageGraphics Graphics(FuzzedDataProvider& in, const leaf::PageContent& page,
                               const Stops& stops) {
  leaf::RawPageGraphics graphics;
  const size_t count = in.ConsumeIntegralInRange<size_t>(0, 24);
  for (size_t i = 0; i < count; ++i) {
    leaf::RawVectorObject object;
    object.kind = in.ConsumeIntegral<uint8_t>() < 16 ? leaf::RawVectorKind::kShading
                                                     : leaf::RawVectorKind::kPath;
    object.stroked = in.ConsumeBool();
    object.filled = in.ConsumeBool();
    object.strokeColor = in.ConsumeBool() ? 0 : in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    object.fillColor = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    object.strokeAlpha = in.ConsumeBool() ? 255 : in.ConsumeIntegral<uint8_t>();
    object.fillAlpha = in.ConsumeBool() ? 255 : in.ConsumeIntegral<uint8_t>();
    object.lineWidth = static_cast<float>(Number(in, 0, 4));
    object.firstSegment = static_cast<uint32_t>(graphics.segments.size());
    const size_t points = in.ConsumeIntegralInRange<size_t>(0, 8);
    leaf::PageBox bounds{1e300, 1e300, -1e300, -1e300};
    for (size_t k = 0; k < points; ++k) {
      leaf::RawSegment segment;
      // Mostly a move, then straight strokes along one of the axes.
      const bool across = in.ConsumeBool();
      const leaf::RawSegment* last = k > 0 ? &graphics.segments.back() : nullptr;
      segment.x = static_cast<float>(last != nullptr && !across ? last->x
                                                                : Stop(in, stops.xs, 0, page.width));
      segment.y = static_cast<float>(last != nullptr && across ? last->y
                                                               : Stop(in, stops.ys, 0, page.height));
      const uint8_t kind = in.ConsumeIntegral<uint8_t>();
      segment.kind = k == 0 || kind < 24   ? leaf::RawSegmentKind::kMoveTo
                     : kind < 48 ? leaf::RawSegmentKind::kBezierTo
                                 : leaf::RawSegmentKind::kLineTo;
      segment.closes = in.ConsumeIntegral<uint8_t>() < 32;
      bounds = {std::fmin(bounds.left, segment.x), std::fmin(bounds.bottom, segment.y),
                std::fmax(bounds.right, segment.x), std::fmax(bounds.top, segment.y)};
      graphics.segments.push_back(segment);
    }
    object.segmentCount = static_cast<int32_t>(points);
    object.storedSegments = static_cast<uint32_t>(points);
    if (in.ConsumeIntegral<uint8_t>() < 16) object.storedSegments = 0;  // the store was full
    if (points == 0 || in.ConsumeIntegral<uint8_t>() < 16) {
      bounds.left = Number(in, 0, page.width);
      bounds.right = bounds.left + Number(in, 0, page.width);
      bounds.bottom = Number(in, 0, page.height);
      bounds.top = bounds.bottom + Number(in, 0, page.height);
    }
    object.box = bounds;
    object.visible = bounds;
    graphics.objects.push_back(object);
  }
  return graphics;
}

leaf::PagePicture Picture(FuzzedDataProvider& in, const leaf::PageContent& page) {
  leaf::PagePicture image;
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
  options.tables = in.ConsumeBool();
  options.structure = in.ConsumeBool();
  options.columns = in.ConsumeBool();

  std::vector<leaf::PageContent> pages(in.ConsumeIntegralInRange<size_t>(0, 8));
  for (leaf::PageContent& page : pages) {
    if (in.ConsumeBool()) {
      page.width = Number(in, 100, 2000);
      page.height = Number(in, 100, 2000);
    }
    const size_t styleCount = in.ConsumeIntegralInRange<size_t>(0, 6);
    for (size_t s = 0; s < styleCount; ++s) page.styles.push_back(Style(in));
    if (options.structure) {
      const size_t linkCount = in.ConsumeIntegralInRange<size_t>(0, 4);
      for (size_t k = 0; k < linkCount; ++k) {
        leaf::PageLink link;
        link.kind = in.ConsumeBool() ? leaf::LinkKind::kWeb : leaf::LinkKind::kPlace;
        link.address = in.ConsumeRandomLengthString(24);
        link.destination = Destination(in, page);
        page.links.push_back(std::move(link));
      }
      const size_t elementCount = in.ConsumeIntegralInRange<size_t>(0, 8);
      for (size_t k = 0; k < elementCount; ++k) {
        leaf::PageElement element;
        element.role = static_cast<leaf::StructureRole>(
            in.ConsumeIntegralInRange<int>(0, static_cast<int>(leaf::StructureRole::kPagination)));
        element.level = in.ConsumeIntegralInRange<int32_t>(-1, 8);
        element.parent = Index(in, page.elements.size() + 2);
        page.elements.push_back(element);
      }
    }
    page.scanned = in.ConsumeIntegral<uint8_t>() < 32;
    Stops stops;
    const size_t stopCount = in.ConsumeIntegralInRange<size_t>(0, 6);
    for (size_t s = 0; s < stopCount; ++s) {
      stops.xs.push_back(Number(in, 0, page.width));
      stops.ys.push_back(Number(in, 0, page.height));
    }
    const size_t lineCount = page.scanned ? 0 : in.ConsumeIntegralInRange<size_t>(0, 48);
    for (size_t l = 0; l < lineCount; ++l) {
      page.lines.push_back(Line(in, page, stops, l > 0 ? &page.lines.back() : nullptr));
    }
    if (!page.scanned && in.ConsumeIntegral<uint8_t>() < 96) AddTableRows(in, stops, page);
    const size_t imageCount = in.ConsumeIntegralInRange<size_t>(page.scanned ? 1 : 0, 4);
    for (size_t i = 0; i < imageCount; ++i) page.pictures.push_back(Picture(in, page));
    if (page.scanned) {
      page.pictures.front().left = 0;
      page.pictures.front().bottom = 0;
      page.pictures.front().right = page.width;
      page.pictures.front().top = page.height;
    }
    // Extraction reads the rulings of every page: tables, and the fills,
    // boxes and rules of paragraphs, come from them.
    if (!page.scanned) {
      page.rulings = leaf::CollectRulings(Graphics(in, page, stops), page.width, page.height);
    }
  }

  leaf::RawOutline outline;
  const size_t entryCount = options.structure ? in.ConsumeIntegralInRange<size_t>(0, 6) : 0;
  for (size_t k = 0; k < entryCount; ++k) {
    leaf::RawOutlineEntry entry;
    entry.title = StructuredText(in);
    entry.depth = in.ConsumeIntegralInRange<int32_t>(-1, 9);
    entry.destination = Destination(in, leaf::PageContent());
    outline.entries.push_back(std::move(entry));
  }

  // The conversion's own stages after page extraction.
  leaf::DocxDocument docx;
  leaf::AssembleDocument(pages, options, docx, &outline);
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
