// SPDX-License-Identifier: BSD-3-Clause
// Text and attribute values in the package's XML parts. Every string that
// reaches an XML part (run text, font names, the title, anything later) goes
// through here, so that each part is well-formed XML 1.0 whatever the PDF held.
#pragma once

#include <string>
#include <string_view>

namespace leaf {

// The text as XML 1.0 character data, valid in element content and in
// attribute values alike: & < > and " become entities (the apostrophe stays);
// tab, line feed and carriage return become character references, so that
// they survive attribute normalisation; every other character XML forbids
// (control characters, U+FFFE, U+FFFF) is dropped; each invalid UTF-8
// sequence, an encoded lone surrogate included, becomes U+FFFD.
std::string EscapeXml(std::string_view text);
// The same, appended to `out`.
void AppendEscapedXml(std::string& out, std::string_view text);

}  // namespace leaf
