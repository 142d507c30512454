// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/docx_document.h"

#include <algorithm>

#include "core/docx/ooxml_names.h"
#include "core/docx/running_head_parts.h"
#include "core/docx/units.h"

namespace leaf {

void DocxDocument::SetPageGeometry(double width, double height, double left, double right,
                                   double top, double bottom) {
  pageWidth = width;
  pageHeight = height;
  marginLeft = left;
  marginRight = right;
  marginTop = top;
  marginBottom = bottom;
}

bool DocxDocument::EndSection() {
  if (lastTableEnd == body.size() && pendingAnchors.empty()) {
    // The section's properties need a paragraph after its last table.
    lastParagraphStart = body.size();
    body += "<w:p><w:pPr></w:pPr></w:p>";
  }
  if (!pendingAnchors.empty()) {
    // Pictures behind the text of a page without a paragraph after them.
    lastParagraphStart = body.size();
    body += "<w:p><w:pPr></w:pPr>";
    body += pendingAnchors;
    body += "</w:p>";
    pendingAnchors.clear();
  }
  if (lastParagraphStart == std::string::npos || lastParagraphStart < sectionStart) {
    return false;  // nothing written since the section started
  }
  // Every paragraph's properties end with the same closing tag; the
  // section's properties are the last of them.
  static constexpr std::string_view kPropertiesEnd = "</w:pPr>";
  const size_t end = body.find(kPropertiesEnd, lastParagraphStart);
  if (end != std::string::npos) {
    std::string properties;
    AppendSectionProperties(properties, *this);
    body.insert(end, properties);
    ++sectionsEnded;
  }
  sectionStart = body.size();
  return true;
}

void DocxDocument::StartSection(const SectionGeometry& g) {
  EndSection();
  SetPageGeometry(g.width, g.height, g.left, g.right, g.top, g.bottom);
  columns.clear();
  continuousSection = false;  // new paper starts a new page
}

void DocxDocument::StartColumns(const std::vector<ColumnSpan>& spans) {
  if (EndSection()) continuousSection = true;
  columns = spans;
}

void DocxDocument::EndColumns() {
  if (EndSection()) continuousSection = true;
  columns.clear();
}

void DocxDocument::SetBodyFont(const std::string& name, double size) {
  if (!name.empty()) fontName = name;
  if (size > 0) fontSize = size;
}

std::string DocumentHead(bool formControls) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<w:document xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\" xmlns:r=\"";
  out += ooxml::kRelationshipsNs;
  out += "\" xmlns:wp=\"";
  out += ooxml::kWordDrawingNs;
  if (formControls) {
    // Check boxes are a later extension: readers that do not know it keep
    // the control's text.
    out += "\" xmlns:w14=\"";
    out += ooxml::kWord2010Ns;
    out += "\" xmlns:mc=\"";
    out += ooxml::kMarkupCompatibilityNs;
    out += "\" mc:Ignorable=\"w14";
  }
  out += "\"><w:body>";
  return out;
}

namespace {

// An empty body still needs one paragraph.
const char* const kEmptyBody = "<w:p/>";

// Pictures behind the text that no paragraph followed get one of their own.
void AppendPendingAnchors(std::string& out, const DocxDocument& d) {
  if (d.pendingAnchors.empty()) return;
  out += "<w:p>";
  out += d.pendingAnchors;
  out += "</w:p>";
}

}  // namespace

namespace {

// The columns' widths and the gaps after them, scaled from their measure on
// the page to the section's text width.
void AppendColumns(std::string& out, const DocxDocument& d) {
  const std::vector<ColumnSpan>& c = d.columns;
  if (c.size() < 2) return;
  const double measured = c.back().right - c.front().left;
  const double text = d.pageWidth - d.marginLeft - d.marginRight;
  if (!(measured > 0) || !(text > 0)) return;
  const double scale = text / measured;
  const auto gap = [&](size_t i) { return std::max(0.0, c[i + 1].left - c[i].right) * scale; };
  out += "<w:cols w:num=\"";
  out += std::to_string(c.size());
  out += "\" w:space=\"";
  out += std::to_string(ToTwips(gap(0)));
  out += "\" w:equalWidth=\"0\">";
  for (size_t i = 0; i < c.size(); ++i) {
    out += "<w:col w:w=\"";
    out += std::to_string(ToTwips(std::max(0.0, c[i].right - c[i].left) * scale));
    out += "\"";
    if (i + 1 < c.size()) {
      out += " w:space=\"";
      out += std::to_string(ToTwips(gap(i)));
      out += "\"";
    }
    out += "/>";
  }
  out += "</w:cols>";
}

}  // namespace

double DocxDocument::TextWidth() const {
  const double text = pageWidth - marginLeft - marginRight;
  if (columns.size() < 2) return text;
  const double measured = columns.back().right - columns.front().left;
  double widest = 0;
  for (const ColumnSpan& c : columns) widest = std::max(widest, c.right - c.left);
  return measured > 0 ? widest * text / measured : text;
}

void AppendSectionProperties(std::string& out, const DocxDocument& d) {
  out += "<w:sectPr>";
  const bool first = d.sectionsEnded == 0;
  AppendHeadReferences(out, d.runningHeads);
  if (d.continuousSection) out += "<w:type w:val=\"continuous\"/>";
  out += "<w:pgSz w:w=\"";
  out += std::to_string(ToTwips(d.pageWidth));
  out += "\" w:h=\"";
  out += std::to_string(ToTwips(d.pageHeight));
  out += "\"";
  if (d.pageWidth > d.pageHeight) out += " w:orient=\"landscape\"";
  out += "/><w:pgMar w:top=\"";
  out += std::to_string(ToTwips(d.marginTop));
  out += "\" w:right=\"";
  out += std::to_string(ToTwips(d.marginRight));
  out += "\" w:bottom=\"";
  out += std::to_string(ToTwips(d.marginBottom));
  out += "\" w:left=\"";
  out += std::to_string(ToTwips(d.marginLeft));
  out += "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
  if (first) AppendPageNumberStart(out, d.runningHeads);
  AppendColumns(out, d);
  if (first) AppendTitlePage(out, d.runningHeads);
  out += "</w:sectPr>";
}

namespace {

void AppendDocumentTail(std::string& out, const DocxDocument& d) {
  AppendSectionProperties(out, d);
  out += "</w:body></w:document>";
}

}  // namespace

std::string DocxDocument::DocumentXml() const {
  std::string out = DocumentHead(formControls);
  out.reserve(out.size() + body.size() + 512);
  if (body.empty() && pendingAnchors.empty()) {
    out += kEmptyBody;
  } else {
    out += body;
  }
  AppendPendingAnchors(out, *this);
  AppendDocumentTail(out, *this);
  return out;
}

std::string DocxDocument::TakeDocumentXml() {
  std::string out = std::move(body);
  body.clear();
  if (out.empty() && pendingAnchors.empty()) out = kEmptyBody;
  out.insert(0, DocumentHead(formControls));  // moves the body up within its own buffer when it has room
  AppendPendingAnchors(out, *this);
  pendingAnchors.clear();
  AppendDocumentTail(out, *this);
  return out;
}

size_t DocxDocument::SettledBodySize() const {
  return lastParagraphStart == std::string::npos ? body.size() : lastParagraphStart;
}

void DocxDocument::DropSettledBody() {
  const size_t settled = SettledBodySize();
  body.erase(0, settled);
  droppedBodyBytes += settled;
  if (lastParagraphStart != std::string::npos) lastParagraphStart -= settled;
  // A section that started within the dropped markup now starts at the body's start.
  sectionStart = sectionStart >= settled ? sectionStart - settled : 0;
  if (lastTableEnd != std::string::npos) {
    lastTableEnd = lastTableEnd >= settled ? lastTableEnd - settled : std::string::npos;
  }
}

std::string DocxDocument::TakeSettledBody() {
  std::string settled = body.substr(0, SettledBodySize());
  DropSettledBody();
  return settled;
}

std::string DocxDocument::TakeDocumentEnd() {
  std::string out = std::move(body);
  body.clear();
  if (droppedBodyBytes == 0 && out.empty() && pendingAnchors.empty()) out = kEmptyBody;
  AppendPendingAnchors(out, *this);
  pendingAnchors.clear();
  AppendDocumentTail(out, *this);
  lastParagraphStart = std::string::npos;
  lastTableEnd = std::string::npos;
  return out;
}

}  // namespace leaf
