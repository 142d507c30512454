// SPDX-License-Identifier: BSD-3-Clause
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "core/docx/control_markup.h"
#include "core/docx/docx_document.h"
#include "core/docx/justification.h"
#include "core/docx/paragraph_markup.h"
#include "core/docx/run_markup.h"
#include "core/docx/structure_markup.h"
#include "core/docx/units.h"
#include "core/docx/xml_text.h"

namespace leaf {
namespace {

// Space before and after a paragraph, and a line pitch, are at most 1584
// points in the format; space after stays within 48 points (a larger gap on
// the page is a page's end or a figure, not a paragraph's own spacing).
constexpr double kMostSpacingPoints = 1584;
constexpr double kMostSpaceAfterPoints = 48;
// A run's glyphs are scaled across from 1 to 600 percent, and its spacing
// lies within 1584 points either way, in the format.
constexpr int32_t kLeastWidthPercent = 1;
constexpr int32_t kMostWidthPercent = 600;

// The body of a long document runs to tens of megabytes: everything is
// appended to it in place, without temporary strings.

void AppendInt(std::string& out, int32_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Colour as six upper-case hex digits.
void AppendHexColor(std::string& out, uint32_t color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 20; shift >= 0; shift -= 4) out.push_back(kHex[(color >> shift) & 0xF]);
}

// The name of one of the colours a run may be highlighted in, or empty for
// any other colour (which then shades the run).
std::string_view HighlightName(uint32_t color) {
  struct Named {
    uint32_t color;
    std::string_view name;
  };
  static constexpr Named kHighlights[] = {
      {0xFFFF00, "yellow"},    {0x00FF00, "green"},       {0x00FFFF, "cyan"},
      {0xFF00FF, "magenta"},   {0x0000FF, "blue"},        {0xFF0000, "red"},
      {0x000080, "darkBlue"},  {0x008080, "darkCyan"},    {0x008000, "darkGreen"},
      {0x800080, "darkMagenta"}, {0x800000, "darkRed"},   {0x808000, "darkYellow"},
      {0x808080, "darkGray"},  {0xC0C0C0, "lightGray"},   {0x000000, "black"},
  };
  for (const Named& named : kHighlights) {
    if (named.color == (color & 0xFFFFFF)) return named.name;
  }
  return {};
}

// A plain fill of the colour behind a run or a paragraph.
void AppendShading(std::string& out, uint32_t color) {
  out += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"";
  AppendHexColor(out, color);
  out += "\"/>";
}

// One side's border, in the format's units: eighths of a point wide (2 to
// 96), and its distance from the text in whole points.
constexpr double kEighthsPerPoint = 8;
constexpr int32_t kThinnestBorder = 2;
constexpr int32_t kThickestBorder = 96;

void AppendBorder(std::string& out, std::string_view side, const BorderLine& border) {
  if (!(border.width > 0)) return;
  out += "<w:";
  out += side;
  out += " w:val=\"single\" w:sz=\"";
  AppendInt(out, std::clamp(RoundToInt32(border.width * kEighthsPerPoint), kThinnestBorder,
                            kThickestBorder));
  out += "\" w:space=\"";
  AppendInt(out, RoundToInt32(std::clamp(border.space, 0.0, kWidestBorderSpace)));
  out += "\" w:color=\"";
  AppendHexColor(out, border.color);
  out += "\"/>";
}

// The paragraph's borders and shading, in the order the format wants them.
void AppendFrame(std::string& out, const BlockFrame& frame) {
  const bool bordered = frame.top.width > 0 || frame.left.width > 0 || frame.bottom.width > 0 ||
                        frame.right.width > 0;
  if (bordered) {
    out += "<w:pBdr>";
    AppendBorder(out, "top", frame.top);
    AppendBorder(out, "left", frame.left);
    AppendBorder(out, "bottom", frame.bottom);
    AppendBorder(out, "right", frame.right);
    out += "</w:pBdr>";
  }
  if (frame.shaded) AppendShading(out, frame.shading);
}

}  // namespace

void AppendRunText(std::string& out, std::string_view text) {
  size_t position = 0;
  while (true) {
    const size_t tab = text.find('\t', position);
    const size_t end = tab == std::string_view::npos ? text.size() : tab;
    if (end > position) {
      out += "<w:t xml:space=\"preserve\">";
      AppendEscapedXml(out, text.substr(position, end - position));
      out += "</w:t>";
    }
    if (tab == std::string_view::npos) break;
    out += "<w:tab/>";
    position = tab + 1;
  }
}

void AppendRun(std::string& out, const TextRun& run, bool superscript) {
  out += "<w:r>";
  AppendRunProperties(out, run, superscript);
  AppendRunText(out, run.text);
  out += "</w:r>";
}

void AppendRunProperties(std::string& out, const TextRun& run, bool superscript) {
  out += "<w:rPr>";
  if (!run.font.empty()) {
    out += "<w:rFonts w:ascii=\"";
    AppendEscapedXml(out, run.font);
    out += "\" w:hAnsi=\"";
    AppendEscapedXml(out, run.font);
    out += "\" w:cs=\"";
    AppendEscapedXml(out, run.font);
    out += "\" w:eastAsia=\"";
    AppendEscapedXml(out, run.font);
    out += "\"/>";
  }
  if (run.bold) out += "<w:b/><w:bCs/>";
  if (run.italic) out += "<w:i/><w:iCs/>";
  const TextDecoration& decoration = run.decoration;
  if (decoration.strike) out += "<w:strike/>";
  const uint32_t color = run.color & 0xFFFFFF;
  if (color != 0) {
    out += "<w:color w:val=\"";
    AppendHexColor(out, color);
    out += "\"/>";
  }
  const int32_t spacing = ToTwips(std::clamp(run.letterSpacing, -kMostSpacingPoints, kMostSpacingPoints));
  if (spacing != 0) {
    out += "<w:spacing w:val=\"";
    AppendInt(out, spacing);
    out += "\"/>";
  }
  if (run.widthPercent != 100) {
    out += "<w:w w:val=\"";
    AppendInt(out, std::clamp(run.widthPercent, kLeastWidthPercent, kMostWidthPercent));
    out += "\"/>";
  }
  if (run.size > 0) {
    const int32_t halfPoints = std::max(RoundToInt32(run.size * 2.0), 2);
    out += "<w:sz w:val=\"";
    AppendInt(out, halfPoints);
    out += "\"/><w:szCs w:val=\"";
    AppendInt(out, halfPoints);
    out += "\"/>";
  }
  const std::string_view highlight =
      decoration.shaded ? HighlightName(decoration.shading) : std::string_view();
  if (!highlight.empty()) {
    out += "<w:highlight w:val=\"";
    out += highlight;
    out += "\"/>";
  }
  if (decoration.underline) {
    out += "<w:u w:val=\"single\"";
    if ((decoration.underlineColor & 0xFFFFFF) != 0) {
      out += " w:color=\"";
      AppendHexColor(out, decoration.underlineColor);
      out += "\"";
    }
    out += "/>";
  }
  if (decoration.shaded && highlight.empty()) AppendShading(out, decoration.shading);
  if (superscript) out += "<w:vertAlign w:val=\"superscript\"/>";
  if (run.rightToLeft) out += "<w:rtl/>";
  out += "</w:rPr>";
}

void AppendParagraph(std::string& out, const TextBlock& block, std::string_view leadingRuns,
                     DocxStructure* structure, double textWidth) {
  out += "<w:p><w:pPr>";
  if (block.headingLevel >= 1 && block.headingLevel <= kDeepestHeadingStyle) {
    out += "<w:pStyle w:val=\"Heading";
    AppendInt(out, block.headingLevel);
    out += "\"/>";
    if (structure != nullptr) structure->headingLevels |= 1u << block.headingLevel;
  }
  if (block.pageBreakBefore) out += "<w:pageBreakBefore/>";
  if (structure != nullptr) AppendNumbering(out, block, *structure);
  AppendFrame(out, block.frame);
  if (structure != nullptr) AppendContentsTab(out, block, textWidth);
  // In a right-to-left paragraph Word reads the indents and "left" and
  // "right" alignment from the right edge, as layout measured them.
  if (block.rightToLeft) out += "<w:bidi/>";
  out += "<w:spacing w:before=\"";
  AppendInt(out, ToTwips(std::clamp(block.spaceBefore, 0.0, kMostSpacingPoints)));
  out += "\" w:after=\"";
  AppendInt(out, ToTwips(std::clamp(block.spaceAfter, 0.0, kMostSpaceAfterPoints)));
  // The lines are set at the pitch measured on the page, whatever their
  // font's own height; unmeasured, at that height (single spacing) rather
  // than the document's default.
  if (block.lineSpacing > 0) {
    out += "\" w:line=\"";
    AppendInt(out, ToTwips(std::min(block.lineSpacing, kMostSpacingPoints)));
    out += "\" w:lineRule=\"exact\"/>";
  } else {
    out += "\" ";
    out += kSingleLineSpacing;
    out += "/>";
  }
  if (std::abs(block.leftIndent) >= 1 || std::abs(block.firstLineIndent) >= 1) {
    out += "<w:ind w:left=\"";
    AppendInt(out, ToTwips(std::max(block.leftIndent, 0.0)));
    out += "\"";
    if (block.firstLineIndent >= 1) {
      out += " w:firstLine=\"";
      AppendInt(out, ToTwips(block.firstLineIndent));
      out += "\"";
    } else if (block.firstLineIndent <= -1) {
      out += " w:hanging=\"";
      AppendInt(out, ToTwips(-block.firstLineIndent));
      out += "\"";
    }
    out += "/>";
  }
  out += "<w:jc w:val=\"";
  out += JustificationValue(block.alignment);
  out += "\"/></w:pPr>";
  out += leadingRuns;
  const int32_t firstBookmark =
      structure != nullptr ? AppendBookmarkStarts(out, block, *structure) : 0;
  if (structure != nullptr && !block.links.empty()) {
    AppendLinkedRuns(out, block, *structure);
  } else if (structure != nullptr) {
    const TextRun* before = nullptr;
    for (const TextRun& run : block.runs) {
      if (run.text.empty()) continue;
      AppendStructuredRun(out, run, before, *structure);
      before = &run;
    }
  } else {
    const TextRun* before = nullptr;
    for (const TextRun& run : block.runs) {
      if (run.text.empty()) continue;
      AppendRunOrControl(out, run, before);
      before = &run;
    }
  }
  if (structure != nullptr) AppendBookmarkEnds(out, block, firstBookmark);
  out += "</w:p>";
}

void DocxDocument::AddParagraph(const TextBlock& block) {
  lastParagraphStart = body.size();
  AppendParagraph(body, block, pendingAnchors, &structure, TextWidth());
  pendingAnchors.clear();
}

}  // namespace leaf
