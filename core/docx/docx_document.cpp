// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/docx_document.h"

#include <algorithm>

#include "core/docx/ooxml_names.h"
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

void DocxDocument::StartSection(const SectionGeometry& g) {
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
  if (lastParagraphStart != std::string::npos) {
    // Every paragraph's properties end with the same closing tag; the
    // section's properties are the last of them.
    static constexpr std::string_view kPropertiesEnd = "</w:pPr>";
    const size_t end = body.find(kPropertiesEnd, lastParagraphStart);
    if (end != std::string::npos) {
      std::string properties;
      AppendSectionProperties(properties, *this);
      body.insert(end, properties);
    }
  }
  SetPageGeometry(g.width, g.height, g.left, g.right, g.top, g.bottom);
}

void DocxDocument::SetBodyFont(const std::string& name, double size) {
  if (!name.empty()) fontName = name;
  if (size > 0) fontSize = size;
}

std::string DocumentHead() {
  std::string out = ooxml::kXmlDeclaration;
  out += "<w:document xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\" xmlns:r=\"";
  out += ooxml::kRelationshipsNs;
  out += "\" xmlns:wp=\"";
  out += ooxml::kWordDrawingNs;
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

void AppendSectionProperties(std::string& out, const DocxDocument& d) {
  out += "<w:sectPr><w:pgSz w:w=\"";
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
  out += "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
}

namespace {

void AppendDocumentTail(std::string& out, const DocxDocument& d) {
  AppendSectionProperties(out, d);
  out += "</w:body></w:document>";
}

}  // namespace

std::string DocxDocument::DocumentXml() const {
  std::string out = DocumentHead();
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
  out.insert(0, DocumentHead());  // moves the body up within its own buffer when it has room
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
  if (lastTableEnd != std::string::npos) {
    lastTableEnd = lastTableEnd >= settled ? lastTableEnd - settled : std::string::npos;
  }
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
