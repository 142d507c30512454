// SPDX-License-Identifier: BSD-3-Clause
// Real fonts embedded in fixture PDFs: Debian's DejaVu Sans for Arabic and
// Hebrew and Noto Sans CJK for vertical Japanese, so that PDFium measures
// their glyphs as in documents from the wild (it drops vertical text whose
// font it cannot load).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pdf_writer.h"

namespace leaf::test {

// The installed font files (fonts-dejavu-core, fonts-noto-cjk).
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The font file at `path`; a collection (.ttc) gives its first face as a
// font file of its own. Empty when the file is missing or malformed.
std::string LoadFontFile(const std::string& path);

// The glyph the font's character map gives the code point (0 when none).
uint16_t GlyphOf(const std::string& font, uint32_t codepoint);

// Adds a Type0 font that embeds `font` (TrueType outlines as FontFile2,
// CFF outlines as OpenType FontFile3) with two-byte codes equal to glyph
// numbers, horizontal (Identity-H) or vertical (Identity-V) writing, every
// glyph `advance` thousandths of an em wide except those of `zeroWidth`
// (combining marks, drawn over the letter after them), and a ToUnicode map
// that sends the glyph of each of `codepoints` back to it. Returns the font's
// object number.
int AddEmbeddedFont(PdfWriter& writer, const std::string& font, bool vertical,
                    const std::vector<uint32_t>& codepoints, int advance = 600,
                    const std::vector<uint32_t>& zeroWidth = {});

// The hex string (<...>) that shows `text` in such a font, glyph by glyph.
std::string GlyphString(const std::string& font, const std::u32string& text);

}  // namespace leaf::test
