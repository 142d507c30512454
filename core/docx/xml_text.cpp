// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/xml_text.h"

#include "core/base/utf8.h"

namespace leaf {
namespace {

// U+FFFD, the replacement character, in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How a byte below 0x80 is written: as itself (nullptr), as the entity or
// character reference returned, or not at all ("") when XML forbids it.
const char* AsciiReplacement(unsigned char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return c < 0x20 ? "" : nullptr;
  }
}

}  // namespace

void AppendEscapedXml(std::string& out, std::string_view text) {
  size_t start = 0;  // first byte not yet written
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      const char* replacement = AsciiReplacement(c);
      if (replacement == nullptr) {  // the common case: kept as it is
        ++i;
        continue;
      }
      out.append(text, start, i - start);
      out += replacement;
      start = ++i;
      continue;
    }
    const DecodedUtf8 decoded = DecodeUtf8(text, i);
    if (decoded.valid && decoded.codepoint != 0xFFFE && decoded.codepoint != 0xFFFF) {
      i += decoded.length;
      continue;
    }
    out.append(text, start, i - start);
    if (decoded.valid) {
      i += decoded.length;  // a noncharacter XML forbids: dropped
    } else {
      out += kReplacement;
      i += EncodedSurrogateAt(text, i) ? 3 : decoded.length;
    }
    start = i;
  }
  out.append(text, start, text.size() - start);
}

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscapedXml(out, text);
  return out;
}

}  // namespace leaf
