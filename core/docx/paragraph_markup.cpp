// SPDX-License-Identifier: BSD-3-Clause
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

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

// The run's text with every tab byte as its own element; the segments between
// tabs keep their spaces.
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

}  // namespace

void AppendRun(std::string& out, const TextRun& run) {
  out += "<w:r><w:rPr>";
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
  if (run.rightToLeft) out += "<w:rtl/>";
  out += "</w:rPr>";
  AppendRunText(out, run.text);
  out += "</w:r>";
}

void AppendParagraph(std::string& out, const TextBlock& block, std::string_view anchors,
                     DocxStructure* structure, double textWidth) {
  out += "<w:p><w:pPr>";
  if (block.headingLevel >= 1 && block.headingLevel <= kDeepestHeadingStyle) {
    out += "<w:pStyle w:val=\"Heading";
    AppendInt(out, block.headingLevel);
    out += "\"/>";
    if (structure != nullptr) structure->headingLevels |= 1u << block.headingLevel;
  }
  if (block.pageBreakBefore) out += "<w:pageBreakBefore/>";
  if (structure != nullptr) AppendNumberingAndTabs(out, block, *structure, textWidth);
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
  out += anchors;
  const int32_t firstBookmark =
      structure != nullptr ? AppendBookmarkStarts(out, block, *structure) : 0;
  if (structure != nullptr && !block.links.empty()) {
    AppendLinkedRuns(out, block, *structure);
  } else {
    for (const TextRun& run : block.runs) {
      if (!run.text.empty()) AppendRun(out, run);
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
