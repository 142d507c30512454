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

void DocxDocument::SetBodyFont(const std::string& name, double size) {
  if (!name.empty()) fontName = name;
  if (size > 0) fontSize = size;
}

namespace {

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

// An empty body still needs one paragraph.
const char* const kEmptyBody = "<w:p/>";

void AppendDocumentTail(std::string& out, const DocxDocument& d) {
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
  out += "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
}

}  // namespace

std::string DocxDocument::DocumentXml() const {
  std::string out = DocumentHead();
  out.reserve(out.size() + body.size() + 512);
  if (body.empty()) {
    out += kEmptyBody;
  } else {
    out += body;
  }
  AppendDocumentTail(out, *this);
  return out;
}

std::string DocxDocument::TakeDocumentXml() {
  std::string out = std::move(body);
  body.clear();
  if (out.empty()) out = kEmptyBody;
  out.insert(0, DocumentHead());  // moves the body up within its own buffer when it has room
  AppendDocumentTail(out, *this);
  return out;
}

}  // namespace leaf
