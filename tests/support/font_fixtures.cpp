// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/font_fixtures.h"

#include <cstdio>
#include <filesystem>

#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// Reads a big-endian 16-bit value; bytes 0x01 0x02 give 258. An offset past the end reads as 0, so
// short or broken fonts yield zero counts and offsets instead of out-of-range reads.
uint32_t Be16(const std::string& d, size_t at) {
  if (at + 2 > d.size()) return 0;
  return static_cast<uint32_t>(static_cast<uint8_t>(d[at]) << 8 | static_cast<uint8_t>(d[at + 1]));
}

// Two 16-bit halves, high half first; a half past the end counts as 0.
uint32_t Be32(const std::string& d, size_t at) { return Be16(d, at) << 16 | Be16(d, at + 2); }

// Appends the most significant byte first, the order the sfnt format uses.
void PutBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// Offset and length of a table of the font, {0, 0} when it has none.
std::pair<size_t, size_t> Table(const std::string& font, const char* tag) {
  // The number of tables is stored at offset 4, and 16-byte records start at 12: tag, checksum,
  // offset, length. The search is linear and the first match wins.
  const uint32_t count = Be16(font, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    if (font.compare(record, 4, tag) == 0) return {Be32(font, record + 8), Be32(font, record + 12)};
  }
  return {0, 0};
}

// Face `index` of a collection as a font file of its own: the face's table
// directory with its tables copied behind it.
std::string CollectionFace(const std::string& ttc, uint32_t index) {
  // The collection header keeps its face count at 8 and one 32-bit face offset per face from 12;
  // an index at or past the count gives "".
  if (Be32(ttc, 8) <= index) return "";
  const size_t face = Be32(ttc, 12 + 4 * static_cast<size_t>(index));
  const uint32_t count = Be16(ttc, face + 4);
  // Copies the face's 12-byte header (version, table count, search fields) unchanged.
  std::string out = ttc.substr(face, 12);
  std::string tables;
  // Tables begin right after the new directory; with 10 tables they start at 12 + 160 = 172.
  const size_t directoryEnd = 12 + 16 * static_cast<size_t>(count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = face + 12 + 16 * static_cast<size_t>(i);
    const size_t offset = Be32(ttc, record + 8);
    const size_t length = Be32(ttc, record + 12);
    // A table that runs past the end of the file makes the whole face invalid.
    if (offset + length > ttc.size()) return "";
    out.append(ttc, record, 8);  // tag and checksum
    // Offsets are rewritten relative to the new file, and each table follows the ones before it in
    // `tables`.
    PutBe32(out, static_cast<uint32_t>(directoryEnd + tables.size()));
    PutBe32(out, static_cast<uint32_t>(length));
    tables.append(ttc, offset, length);
    // Pads each table to a 4-byte boundary. A length of 13 adds 3 zero bytes, and a length of 12
    // adds (4-0)%4 = 0.
    tables.append((4 - length % 4) % 4, '\0');
  }
  return out + tables;
}

// An sfnt version of "OTTO" marks CFF outlines; anything else is treated as TrueType.
bool IsCffFont(const std::string& font) { return font.compare(0, 4, "OTTO") == 0; }

}  // namespace

std::string LoadFontFile(const std::string& path) {
  if (!std::filesystem::exists(path)) return "";
  const std::string file = ReadFile(path);
  // A "ttcf" tag marks a collection, and only its first face is used.
  return file.compare(0, 4, "ttcf") == 0 ? CollectionFace(file, 0) : file;
}

uint16_t GlyphOf(const std::string& font, uint32_t cp) {
  const auto [cmap, cmapLength] = Table(font, "cmap");
  if (cmapLength == 0) return 0;
  size_t format4 = 0;
  size_t format12 = 0;
  // Encoding records are 8 bytes from cmap+4: platform, encoding, subtable offset. Format 12 is
  // taken from any platform, format 4 only from platform 3, and a later match overrides an earlier
  // one.
  for (uint32_t i = 0; i < Be16(font, cmap + 2); ++i) {
    const size_t record = cmap + 4 + 8 * static_cast<size_t>(i);
    const size_t sub = cmap + Be32(font, record + 4);
    if (Be16(font, sub) == 12) format12 = sub;
    if (Be16(font, sub) == 4 && Be16(font, record) == 3) format4 = sub;
  }
  // Format 12 is preferred when present. A code point in none of its groups gives 0 even if a
  // format 4 table also exists. Groups are 12 bytes: first, last, first glyph. For example, first
  // 0x4E00 with first glyph 500 maps 0x4E05 to 505.
  if (format12 != 0) {
    for (uint32_t g = 0; g < Be32(font, format12 + 12); ++g) {
      const size_t group = format12 + 16 + 12 * static_cast<size_t>(g);
      const uint32_t first = Be32(font, group);
      if (cp >= first && cp <= Be32(font, group + 4)) {
        return static_cast<uint16_t>(Be32(font, group + 8) + cp - first);
      }
    }
    return 0;
  }
  // Format 4 covers only the Basic Multilingual Plane.
  if (format4 == 0 || cp > 0xFFFF) return 0;
  // The table stores twice the segment count.
  const uint32_t segments = Be16(font, format4 + 6) / 2;
  const size_t ends = format4 + 14;
  // The extra 2 bytes skip the reserved pad between the end and start arrays.
  const size_t starts = ends + 2 * segments + 2;
  const size_t deltas = starts + 2 * segments;
  const size_t ranges = deltas + 2 * segments;
  for (uint32_t s = 0; s < segments; ++s) {
    if (cp > Be16(font, ends + 2 * s) || cp < Be16(font, starts + 2 * s)) continue;
    const uint32_t delta = Be16(font, deltas + 2 * s);
    const uint32_t range = Be16(font, ranges + 2 * s);
    // Without a range offset, the glyph is cp + delta cut to 16 bits. With delta 0xFFE3, 0x41
    // becomes 0x24.
    if (range == 0) return static_cast<uint16_t>(cp + delta);
    // The range offset counts from its own slot in the range array, so it lands in the glyph index
    // array that follows it.
    const size_t at = ranges + 2 * s + range + 2 * (cp - Be16(font, starts + 2 * s));
    const uint32_t glyph = Be16(font, at);
    // A glyph of 0 stays 0; any other glyph gets the delta added.
    return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
  }
  return 0;
}

int AddEmbeddedFont(PdfWriter& w, const std::string& font, bool vertical,
                    const std::vector<uint32_t>& codepoints, int advance,
                    const std::vector<uint32_t>& zeroWidth) {
  const bool cff = IsCffFont(font);
  const std::string name = cff ? "LeafTestCjk" : "LeafTestSans";
  // bfchar blocks hold at most 100 entries each.
  std::string blocks;
  // Groups the entries in blocks of at most 100; 250 code points give blocks of 100, 100 and 50.
  for (size_t start = 0; start < codepoints.size(); start += 100) {
    const size_t end = std::min(codepoints.size(), start + 100);
    blocks += std::to_string(end - start) + " beginbfchar\n";
    for (size_t k = start; k < end; ++k) {
      char pair[40];
      // With Identity encoding the two-byte code is the glyph number, so each entry sends a glyph
      // back to its code point.
      std::snprintf(pair, sizeof pair, "<%04X> <%04X>\n", GlyphOf(font, codepoints[k]),
                    static_cast<unsigned>(codepoints[k]));
      blocks += pair;
    }
    blocks += "endbfchar\n";
  }
  const int toUnicode = w.AddStream(
      "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
          "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
          "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
              blocks + "endcmap CMapName currentdict /CMap defineresource pop end end\n");
  // CFF outlines go in as FontFile3 with Subtype OpenType; TrueType goes in as FontFile2, with
  // Length1 set to the font's byte length.
  const int file = cff ? w.AddStream("/Subtype /OpenType", font)
                       : w.AddStream("/Length1 " + std::to_string(font.size()), font);
  const int descriptor = w.Add(
      "<< /Type /FontDescriptor /FontName /" + name +
      " /Flags 4 /FontBBox [-1000 -300 2000 1000] /ItalicAngle 0 /Ascent 900 /Descent -200 "
      "/CapHeight 700 /StemV 80 " + (cff ? "/FontFile3 " : "/FontFile2 ") + std::to_string(file) +
      " 0 R >>");
  std::string widths;
  // Each zero-width code point becomes a "glyph [0]" entry of the /W array; every other glyph
  // takes the /DW width.
  for (uint32_t cp : zeroWidth) widths += " " + std::to_string(GlyphOf(font, cp)) + " [0]";
  if (!widths.empty()) widths = " /W [" + widths + " ]";
  // /DW2 [880 -1000] puts each glyph's vertical origin 880 units up and moves one em down per
  // glyph in vertical writing.
  const int cidFont = w.Add(
      std::string("<< /Type /Font /Subtype ") + (cff ? "/CIDFontType0" : "/CIDFontType2") +
      " /BaseFont /" + name +
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
      std::to_string(descriptor) + " 0 R /DW " + std::to_string(advance) + widths +
      (vertical ? " /DW2 [880 -1000]" : "") + (cff ? "" : " /CIDToGIDMap /Identity") + " >>");
  return w.Add("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /" +
               (vertical ? "Identity-V" : "Identity-H") + " /DescendantFonts [" +
               std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) +
               " 0 R >>");
}

// Four hex digits per character; a character the font does not map shows as 0000.
std::string GlyphString(const std::string& font, const std::u32string& text) {
  std::string out = "<";
  for (char32_t ch : text) {
    char glyph[8];
    std::snprintf(glyph, sizeof glyph, "%04X", GlyphOf(font, static_cast<uint32_t>(ch)));
    out += glyph;
  }
  return out + ">";
}

}  // namespace leaf::test
