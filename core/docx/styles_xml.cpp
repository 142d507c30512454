// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/docx_document.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/xml_text.h"
#include "core/docx/units.h"

namespace leaf {

std::string DocxDocument::StylesXml() const {
  const std::string f = EscapeXml(fontName);
  // w:sz counts half-points: an 11-point font gives 22.
  const std::string n = std::to_string(RoundToInt32(fontSize * 2.0));
  std::string out;
  out += ooxml::kXmlDeclaration;
  out += "<w:styles xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + f + "\" w:hAnsi=\"" + f +
         "\" w:cs=\"" + f + "\" w:eastAsia=\"" + f;
  out += "\"/><w:sz w:val=\"" + n + "\"/><w:szCs w:val=\"" + n;
  out += "\"/><w:lang w:val=\"en-US\"/></w:rPr></w:rPrDefault>";
  // after="120" is 6 points in twips; w:line with lineRule auto counts 240ths of a line, so 259 is
  // about 1.08 lines.
  out += "<w:pPrDefault><w:pPr><w:spacing w:after=\"120\" w:line=\"259\" w:lineRule=\"auto\"/>"
         "</w:pPr></w:pPrDefault></w:docDefaults>";
  out += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
         "<w:qFormat/></w:style>";
  // Heading1 and Heading2 always; deeper levels only where paragraphs use them.
  for (int level = 1; level <= kDeepestHeadingStyle; ++level) {
    // Bit L of headingLevels marks level L; levels 1 and 2 skip the test, and level 3 is written
    // only when bit 3 (value 8) is set.
    if (level > 2 && (structure.headingLevels & (1u << level)) == 0) continue;
    const std::string l = std::to_string(level);
    out += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + l + "\"><w:name w:val=\"heading " + l;
    out += "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/>"
           "<w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:outlineLvl w:val=\"" +
           std::to_string(level - 1);
    out += "\"/></w:pPr><w:rPr><w:b/><w:bCs/></w:rPr></w:style>";
  }
  out += "</w:styles>";
  return out;
}

}  // namespace leaf
