#include "core/layout/blocks.h"

#include <algorithm>
#include <cmath>

#include "core/layout/line_building.h"

namespace leaf {
namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// The code point of the UTF-8 sequence starting at text[pos]. Text made by the
// run building is well formed; a stray byte decodes as itself.
uint32_t DecodeUtf8At(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  size_t extra = 0;
  uint32_t cp = lead;
  if (lead >= 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  }
  if (extra == 0 || pos + extra >= text.size()) return lead;
  for (size_t i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return lead;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// Start of the last UTF-8 sequence of a non-empty text.
size_t LastSequenceStart(std::string_view text) {
  size_t pos = text.size() - 1;
  while (pos > 0 && static_cast<unsigned char>(text[pos]) >= 0x80 &&
         static_cast<unsigned char>(text[pos]) <= 0xBF) {
    --pos;
  }
  return pos;
}

// Line-gap ratio typical of the page: the upper median of the gaps between
// neighbouring lines of similar size, over their font size.
double MedianGap(const std::vector<TextLine>& lines) {
  std::vector<double> ratios;
  for (size_t i = 1; i < lines.size(); ++i) {
    const TextLine& above = lines[i - 1];
    const TextLine& below = lines[i];
    const double d = std::max(above.fontSize, below.fontSize);
    const double gap = above.bottom - below.top;
    if (gap > -0.3 * d && gap < 1.5 * d && std::fabs(above.fontSize - below.fontSize) < 0.5) {
      ratios.push_back(gap / d);
    }
  }
  if (ratios.empty()) return 0.1;
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  return *middle;
}

struct PageMeasures {
  double minX = 1e9;
  double maxX = -1e9;
  double width = 1;  // E: the text width, at least 1
  double centre = 0;
  double medianGap = 0.1;
};

PageMeasures MeasurePage(const std::vector<TextLine>& lines) {
  PageMeasures m;
  for (const TextLine& line : lines) {
    m.minX = std::min(m.minX, line.x0);
    m.maxX = std::max(m.maxX, line.x1);
  }
  m.width = std::max(m.maxX - m.minX, 1.0);
  m.centre = (m.minX + m.maxX) / 2;
  m.medianGap = MedianGap(lines);
  return m;
}

// Whether line f continues the paragraph whose last line is g.
bool ContinuesParagraph(const TextLine& g, const TextLine& f, size_t paragraphLines,
                        const PageMeasures& m) {
  const double l = std::max(f.fontSize, g.fontSize);
  const bool above = f.top > g.top + 0.5 * l;
  if (above) {
    // The top of a new column: only an unfinished sentence carries over.
    return !EndsSentence(g.text) && std::fabs(f.fontSize - g.fontSize) < 0.5 &&
           IsAllBold(f) == IsAllBold(g) && !IsListItem(f.text) && !f.text.empty() &&
           !IsAsciiUpper(static_cast<unsigned char>(f.text.front()));
  }
  if ((g.bottom - f.top) / l > m.medianGap + 0.35) return false;
  if (std::fabs(f.fontSize - g.fontSize) > 0.15 * l) return false;
  if (IsAllBold(f) != IsAllBold(g)) return false;
  if (IsListItem(f.text)) return false;
  if (g.x0 + 0.8 * l < f.x0 && f.x0 < g.x0 + 6 * l && paragraphLines >= 2) return false;
  if (g.x1 < f.x1 - 0.15 * (f.x1 - f.x0) && EndsSentence(g.text)) return false;
  if (g.x0 > f.x1 || f.x0 > g.x1) return false;
  return true;
}

struct LineRange {
  size_t first = 0;
  size_t end = 0;  // one past the last line
};

std::vector<LineRange> GroupLines(const std::vector<TextLine>& lines, const PageMeasures& m) {
  std::vector<LineRange> paragraphs;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (paragraphs.empty() ||
        !ContinuesParagraph(lines[paragraphs.back().end - 1], lines[i],
                            paragraphs.back().end - paragraphs.back().first, m)) {
      paragraphs.push_back({i, i + 1});
    } else {
      paragraphs.back().end = i + 1;
    }
  }
  return paragraphs;
}

int32_t Alignment(const std::vector<TextLine>& lines, LineRange r, const PageMeasures& m) {
  const double e = m.width;
  const size_t count = r.end - r.first;
  bool centred = true;
  double v = -1e9;  // rightmost end of the paragraph
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    v = std::max(v, line.x1);
    if (!(std::max(0.8 * line.fontSize, 0.03 * e) > std::fabs((line.x0 + line.x1) / 2 - m.centre) &&
          line.x0 > m.minX + 0.05 * e)) {
      centred = false;
    }
  }
  if (centred) return 1;
  const TextLine& first = lines[r.first];
  if (count == 1 && first.x1 > m.maxX - 0.02 * e && first.x0 > m.minX + 0.4 * e) return 2;
  if (count >= 2) {
    bool full = true;
    for (size_t i = r.first; i + 1 < r.end; ++i) {
      if (!(lines[i].x1 >= v - std::max(0.012 * e, 1.5))) full = false;
    }
    if (full && (count != 2 || lines[r.end - 1].x1 < v - 0.1 * e)) return 3;
  }
  return 0;
}

TextBlock MakeBlock(const std::vector<TextLine>& lines, LineRange r, const PageMeasures& m,
                    double nextTop, bool hasNext, const DocumentStats& stats,
                    const Options& options) {
  TextBlock block;
  const size_t count = r.end - r.first;
  double sizeSum = 0;
  size_t textBytes = 0;
  double laterLeft = 1e9;  // smallest x0 of the lines after the first
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    AppendLineToBlock(block.runs, line, stats, i == r.first);
    sizeSum += line.fontSize;
    textBytes += line.text.size();
    if (i > r.first) laterLeft = std::min(laterLeft, line.x0);
  }
  const double avg = sizeSum / static_cast<double>(count);
  const TextLine& first = lines[r.first];

  block.alignment = Alignment(lines, r, m);
  if (block.alignment == 0 || block.alignment == 3) {
    double w = (count > 1 ? laterLeft : first.x0) - m.minX;
    if (w < 2) w = 0;
    block.leftIndent = std::min(0.6 * m.width, w);
    const double d = first.x0 - m.minX - block.leftIndent;
    block.firstLineIndent = std::fabs(d) < 2 ? 0 : std::clamp(d, -block.leftIndent, 0.5 * m.width);
  }

  const double gap = hasNext ? lines[r.end - 1].bottom - nextTop : 0.5 * avg;
  block.spaceAfter = std::clamp(gap - avg * m.medianGap, 0.0, 36.0);
  block.headingLevel = options.headings ? HeadingLevel(avg, textBytes, count, stats) : 0;
  block.pageBreakBefore = false;
  return block;
}

}  // namespace

bool EndsSentence(std::string_view text) {
  for (size_t i = text.size(); i-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      // Whitespace, closing quotes (the bytes of U+201D count on their own)
      // and parentheses may follow the final mark.
      case ' ':
      case '\t':
      case '"':
      case '\'':
      case 0xE2:
      case 0x80:
      case 0x9D:
      case ')':
        continue;
      default:
        return c == '!' || c == '.' || c == ':' || c == ';' || c == '?';
    }
  }
  return false;
}

bool IsListItem(std::string_view text) {
  static constexpr std::string_view kMarkers[] = {
      "\xE2\x80\xA2",   // U+2022 bullet
      "\xE2\x97\x8F",   // U+25CF black circle
      "\xE2\x96\xAA",   // U+25AA black small square
      "\xE2\x97\xA6",   // U+25E6 white bullet
      "\xEF\x82\xB7",   // U+F0B7 Symbol-font bullet
      "\xE2\x80\x93 ",  // U+2013 en dash and a space
      "\xE2\x96\xA0",   // U+25A0 black square
      "- ",
      "* ",
      "\xC2\xB7",       // U+00B7 middle dot
  };
  for (std::string_view marker : kMarkers) {
    if (text.starts_with(marker)) return true;
  }
  size_t n = 0;
  bool allDigits = true;
  while (n < text.size() && n < 4) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    if (IsAsciiDigit(c)) {
      ++n;
    } else if (IsAsciiLetter(c)) {
      allDigits = false;
      ++n;
    } else {
      break;
    }
  }
  return n >= 1 && text.size() > n + 1 && (text[n] == '.' || text[n] == ')') &&
         text[n + 1] == ' ' && (allDigits || n == 1);
}

bool IsAllBold(const TextLine& line) {
  if (line.runs.empty()) return false;
  for (const TextRun& run : line.runs) {
    if (run.bold) continue;
    if (run.text.find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

void AppendLineToBlock(std::vector<TextRun>& blockRuns, const TextLine& line,
                       const DocumentStats& stats, bool isFirstLine) {
  if (!isFirstLine && !blockRuns.empty()) {
    std::string& last = blockRuns.back().text;
    const std::string_view first =
        line.runs.empty() ? std::string_view() : std::string_view(line.runs.front().text);
    const size_t n = last.size();
    if (n >= 2 && last[n - 1] == '-' && IsAsciiLetter(static_cast<unsigned char>(last[n - 2])) &&
        !first.empty() && IsAsciiLower(static_cast<unsigned char>(first.front()))) {
      last.pop_back();  // "hyphen-" + "ated" joins as "hyphenated"
    } else if (!last.empty() && !first.empty() &&
               IsCjk(DecodeUtf8At(last, LastSequenceStart(last))) &&
               IsCjk(DecodeUtf8At(first, 0))) {
      // CJK text runs on across line ends without a space.
    } else if (!last.empty() && last.back() != ' ' && last.back() != '\t') {
      last.push_back(' ');
    }
  }
  for (const TextRun& run : line.runs) {
    const bool defaultFont = run.font == stats.defaultFont;
    if (!blockRuns.empty()) {
      TextRun& previous = blockRuns.back();
      if ((defaultFont ? previous.font.empty() : previous.font == run.font) &&
          previous.size == run.size && previous.bold == run.bold &&
          previous.italic == run.italic && previous.color == run.color) {
        previous.text += run.text;
        continue;
      }
    }
    TextRun copy = run;
    if (defaultFont) copy.font.clear();
    blockRuns.push_back(std::move(copy));
  }
}

std::vector<BodyItem> BuildBlocks(const PageContent& page, const DocumentStats& stats,
                                  const Options& options) {
  std::vector<BodyItem> items;
  const auto pictureItem = [](const PageImage* image) {
    BodyItem item;
    item.isPicture = true;
    item.picture = image;
    return item;
  };
  if (page.scanned) {
    for (const PageImage& image : page.images) items.push_back(pictureItem(&image));
    return items;
  }

  std::vector<const PageImage*> pictures;
  pictures.reserve(page.images.size());
  for (const PageImage& image : page.images) pictures.push_back(&image);
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const PageImage* a, const PageImage* b) { return a->top > b->top; });
  size_t nextPicture = 0;

  const std::vector<TextLine>& lines = page.lines;
  const PageMeasures measures = MeasurePage(lines);
  const std::vector<LineRange> paragraphs = GroupLines(lines, measures);
  items.reserve(paragraphs.size() + pictures.size());
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const LineRange r = paragraphs[p];
    const double firstTop = lines[r.first].top;
    while (nextPicture < pictures.size() && pictures[nextPicture]->top >= firstTop - 1) {
      items.push_back(pictureItem(pictures[nextPicture++]));
    }
    const bool hasNext = p + 1 < paragraphs.size();
    const double nextTop = hasNext ? lines[paragraphs[p + 1].first].top : 0;
    BodyItem item;
    item.block = MakeBlock(lines, r, measures, nextTop, hasNext, stats, options);
    items.push_back(std::move(item));
  }
  while (nextPicture < pictures.size()) items.push_back(pictureItem(pictures[nextPicture++]));
  return items;
}

}  // namespace leaf
