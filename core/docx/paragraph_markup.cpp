#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/docx/docx_document.h"
#include "core/docx/units.h"

namespace leaf {
namespace {

const char* JustificationName(int32_t alignment) {
  switch (alignment) {
    case 1: return "center";
    case 2: return "right";
    case 3: return "both";
    default: return "left";
  }
}

// The run's text with every tab byte as its own element; the segments between
// tabs keep their spaces.
void AppendRunText(std::string& out, const std::string& text) {
  size_t position = 0;
  while (true) {
    const size_t tab = text.find('\t', position);
    const size_t end = tab == std::string::npos ? text.size() : tab;
    if (end > position) {
      out += "<w:t xml:space=\"preserve\">";
      out += EscapeXml(text.substr(position, end - position));
      out += "</w:t>";
    }
    if (tab == std::string::npos) break;
    out += "<w:tab/>";
    position = tab + 1;
  }
}

void AppendRun(std::string& out, const TextRun& run) {
  out += "<w:r><w:rPr>";
  if (!run.font.empty()) {
    const std::string f = EscapeXml(run.font);
    out += "<w:rFonts w:ascii=\"" + f + "\" w:hAnsi=\"" + f + "\" w:cs=\"" + f +
           "\" w:eastAsia=\"" + f + "\"/>";
  }
  if (run.bold) out += "<w:b/><w:bCs/>";
  if (run.italic) out += "<w:i/><w:iCs/>";
  const uint32_t color = run.color & 0xFFFFFF;
  if (color != 0) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(color));
    out += "<w:color w:val=\"";
    out += hex;
    out += "\"/>";
  }
  if (run.size > 0) {
    const std::string n = std::to_string(std::max(RoundToInt32(run.size * 2.0), 2));
    out += "<w:sz w:val=\"" + n + "\"/><w:szCs w:val=\"" + n + "\"/>";
  }
  out += "</w:rPr>";
  AppendRunText(out, run.text);
  out += "</w:r>";
}

}  // namespace

void DocxDocument::AddParagraph(const TextBlock& block) {
  std::string& out = body;
  out += "<w:p><w:pPr>";
  if (block.headingLevel == 1 || block.headingLevel == 2) {
    out += "<w:pStyle w:val=\"Heading" + std::to_string(block.headingLevel) + "\"/>";
  }
  if (block.pageBreakBefore) out += "<w:pageBreakBefore/>";
  out += "<w:spacing w:before=\"0\" w:after=\"" +
         std::to_string(ToTwips(std::clamp(block.spaceAfter, 0.0, 48.0))) + "\"/>";
  if (std::abs(block.leftIndent) >= 1 || std::abs(block.firstLineIndent) >= 1) {
    out += "<w:ind w:left=\"" + std::to_string(ToTwips(std::max(block.leftIndent, 0.0))) + "\"";
    if (block.firstLineIndent >= 1) {
      out += " w:firstLine=\"" + std::to_string(ToTwips(block.firstLineIndent)) + "\"";
    } else if (block.firstLineIndent <= -1) {
      out += " w:hanging=\"" + std::to_string(ToTwips(-block.firstLineIndent)) + "\"";
    }
    out += "/>";
  }
  out += "<w:jc w:val=\"";
  out += JustificationName(block.alignment);
  out += "\"/></w:pPr>";
  for (const TextRun& run : block.runs) {
    if (!run.text.empty()) AppendRun(out, run);
  }
  out += "</w:p>";
}

}  // namespace leaf
