// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/running_head_parts.h"

#include <algorithm>

#include "core/docx/justification.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/run_markup.h"
#include "core/docx/units.h"
#include "core/docx/watermark_markup.h"

namespace leaf {
namespace {

// Maps the part's pages to its w:type value; kDefault leaves the switch and returns "default", as
// does any value outside the cases.
const char* TypeName(HeadPages pages) {
  switch (pages) {
    case HeadPages::kEven:
      return "even";
    case HeadPages::kFirst:
      return "first";
    case HeadPages::kDefault:
      break;
  }
  return "default";
}

// Indexes the headers or footers array by the enum's integer value, so every HeadPages value must
// be a valid index into both arrays.
const RunningHead& RowsOf(const RunningHeads& heads, bool footer, HeadPages pages) {
  const size_t kind = static_cast<size_t>(pages);
  return footer ? heads.footers[kind] : heads.headers[kind];
}

// A tabbed row gets a centre and a right tab stop and no justification; an untabbed row writes
// w:jc only for alignments other than left.
void AppendRow(std::string& out, const HeadRow& row, double textWidth) {
  out += "<w:p><w:pPr>";
  if (row.tabbed) {
    // The text width's middle and its right edge, as Word's own header style has them.
    out += "<w:tabs><w:tab w:val=\"center\" w:pos=\"";
    // Clamped at zero so a negative text width gives no negative stop; a 468-point width puts the
    // centre stop at 234 points.
    out += std::to_string(ToTwips(std::max(0.0, textWidth / 2)));
    out += "\"/><w:tab w:val=\"right\" w:pos=\"";
    out += std::to_string(ToTwips(std::max(0.0, textWidth)));
    out += "\"/></w:tabs>";
  } else if (row.alignment != Alignment::kLeft) {
    out += "<w:jc w:val=\"";
    out += JustificationValue(row.alignment);
    out += "\"/>";
  }
  out += "</w:pPr>";
  for (size_t r = 0; r < row.runs.size(); ++r) {
    // The run whose index equals pageNumberRun is wrapped in the PAGE field; a negative
    // pageNumberRun matches no index, so every run is written plainly.
    if (static_cast<int32_t>(r) == row.pageNumberRun) {
      // The number shown is the page's own: Word counts it on every page.
      out += "<w:fldSimple w:instr=\" PAGE \">";
      AppendRun(out, row.runs[r]);
      out += "</w:fldSimple>";
    } else {
      AppendRun(out, row.runs[r]);
    }
  }
  out += "</w:p>";
}

}  // namespace

// Builds the parts in a fixed order: all headers, then all footers, each in the order default,
// even, first, numbered from 1 within each kind. With both differences set and rows present that
// gives header1 to header3 and footer1 to footer3. The content types, relationships and references
// each rebuild this list, so their names and ids agree while `heads` stays unchanged.
std::vector<HeadPart> HeadParts(const RunningHeads& heads) {
  std::vector<HeadPart> parts;
  if (heads.Empty()) return parts;
  std::vector<HeadPages> kinds = {HeadPages::kDefault};
  if (heads.evenPagesDiffer) kinds.push_back(HeadPages::kEven);
  if (heads.firstPageDiffers) kinds.push_back(HeadPages::kFirst);
  const bool marked = !heads.watermark.text.empty();
  for (const bool footer : {false, true}) {
    // When there are no rows, only the header parts are made, to carry the watermark.
    if (footer && !heads.HasRows()) break;  // a watermark alone needs no footer
    int number = 1;
    for (const HeadPages pages : kinds) {
      HeadPart part;
      const std::string kind = footer ? "footer" : "header";
      part.name = "word/" + kind + std::to_string(number) + ".xml";
      part.relId = std::string(footer ? "rIdFooter" : "rIdHeader") + std::to_string(number);
      part.footer = footer;
      part.pages = pages;
      // The part points into `heads`, so `heads` must outlive the returned parts.
      part.rows = &RowsOf(heads, footer, pages);
      if (marked && !footer) part.watermark = &heads.watermark;
      part.number = number;
      parts.push_back(std::move(part));
      ++number;
    }
  }
  return parts;
}

std::string HeadPartXml(const HeadPart& part, double textWidth) {
  std::string out = ooxml::kXmlDeclaration;
  out += part.footer ? "<w:ftr" : "<w:hdr";
  out += " xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\" xmlns:r=\"";
  out += ooxml::kRelationshipsNs;
  out += "\"";
  if (part.watermark != nullptr) AppendWatermarkNamespaces(out);
  out += ">";
  // The watermark paragraph comes before the rows; the empty paragraph is written only when there
  // is neither a watermark nor any row.
  if (part.watermark != nullptr) {
    AppendWatermarkParagraph(out, *part.watermark, part.number);
  } else if (part.rows == nullptr || part.rows->empty()) {
    out += "<w:p/>";  // a part holds at least one paragraph, also where a page shows no head
  }
  if (part.rows != nullptr) {
    for (const HeadRow& row : *part.rows) AppendRow(out, row, textWidth);
  }
  out += part.footer ? "</w:ftr>" : "</w:hdr>";
  return out;
}

void AppendHeadSettings(std::string& out, const RunningHeads& heads) {
  if (!heads.Empty() && heads.evenPagesDiffer) out += "<w:evenAndOddHeaders/>";
}

void AppendHeadContentTypes(std::string& out, const RunningHeads& heads) {
  for (const HeadPart& part : HeadParts(heads)) {
    out += "<Override PartName=\"/" + part.name + "\" ContentType=\"";
    out += part.footer ? ooxml::kFooterContentType : ooxml::kHeaderContentType;
    out += "\"/>";
  }
}

void AppendHeadRelationships(std::string& out, const RunningHeads& heads) {
  for (const HeadPart& part : HeadParts(heads)) {
    out += "<Relationship Id=\"" + part.relId + "\" Type=\"";
    out += part.footer ? ooxml::kFooterRel : ooxml::kHeaderRel;
    // Targets are relative to the document part's folder, "word/".
    out += "\" Target=\"" + part.name.substr(5) + "\"/>";
  }
}

void AppendHeadReferences(std::string& out, const RunningHeads& heads) {
  // Word's order: every header reference, then every footer reference.
  for (const HeadPart& part : HeadParts(heads)) {
    out += part.footer ? "<w:footerReference" : "<w:headerReference";
    out += " w:type=\"";
    out += TypeName(part.pages);
    out += "\" r:id=\"" + part.relId + "\"/>";
  }
}

void AppendPageNumberStart(std::string& out, const RunningHeads& heads) {
  // A start number of zero or less writes nothing.
  if (heads.Empty() || heads.firstPageNumber <= 0) return;
  out += "<w:pgNumType w:start=\"";
  out += std::to_string(heads.firstPageNumber);
  out += "\"/>";
}

void AppendTitlePage(std::string& out, const RunningHeads& heads) {
  // Written only when the first page has parts of its own.
  if (!heads.Empty() && heads.firstPageDiffers) out += "<w:titlePg/>";
}

}  // namespace leaf
