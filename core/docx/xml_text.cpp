#include "core/docx/xml_text.h"

namespace leaf {

void AppendEscapedXml(std::string& out, std::string_view text) {
  size_t start = 0;  // first byte not yet written
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      default: continue;
    }
    out.append(text, start, i - start);
    out += entity;
    start = i + 1;
  }
  out.append(text, start, text.size() - start);
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscapedXml(out, text);
  return out;
}

}  // namespace leaf
