// Text and attribute values in the package's XML parts.
#pragma once

#include <string>
#include <string_view>

namespace leaf {

// Escapes & < > and " for XML text and attribute values; every other byte is kept.
std::string EscapeXml(const std::string& text);
// The same, appended to `out`.
void AppendEscapedXml(std::string& out, std::string_view text);

}  // namespace leaf
