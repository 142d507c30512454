// SPDX-License-Identifier: BSD-3-Clause
#include "core/base/utf8.h"

namespace leaf {

void AppendUtf8(std::string& out, uint32_t cp) {
  // The byte count follows the range. For example, U+00E9 is below 0x800, so it takes two bytes:
  // 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

DecodedUtf8 DecodeUtf8(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // An invalid result keeps the byte itself as its code point and consumes only that byte.
  DecodedUtf8 invalid{lead, 1, false};
  if (lead < 0x80) return {lead, 1, true};
  size_t extra = 0;
  uint32_t cp = 0;
  uint32_t smallest = 0;  // below it the sequence is overlong
  // These ranges reject the leads C0, C1 and F5–FF, as well as continuation bytes 80–BF standing
  // as leads.
  if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    smallest = 0x10000;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
    smallest = 0x80;
  } else {
    return invalid;
  }
  // The last continuation byte, at pos + extra, must lie inside the text, so this rejects
  // truncated sequences.
  if (pos + extra >= text.size()) return invalid;
  for (size_t i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return invalid;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Catches overlong forms; for example, E0 80 80 decodes to 0, which is below 0x800.
  if (cp < smallest || cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)) return invalid;
  return {cp, extra + 1, true};
}

bool EncodedSurrogateAt(std::string_view text, size_t pos) {
  // Needs three bytes from pos; ED A0–BF xx is the three-byte form of U+D800–DFFF.
  if (pos + 2 >= text.size()) return false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  return byte(pos) == 0xED && byte(pos + 1) >= 0xA0 && byte(pos + 1) <= 0xBF &&
         (byte(pos + 2) & 0xC0) == 0x80;
}

size_t LastSequenceStart(std::string_view text) {
  // The text must not be empty. The scan walks back over continuation bytes and stops at 0 even if
  // every byte is one.
  size_t pos = text.size() - 1;
  while (pos > 0 && static_cast<unsigned char>(text[pos]) >= 0x80 &&
         static_cast<unsigned char>(text[pos]) <= 0xBF) {
    --pos;
  }
  return pos;
}

size_t Utf8PrefixLength(std::string_view text, size_t characters) {
  size_t pos = 0;
  for (size_t k = 0; k < characters && pos < text.size(); ++k) {
    // An encoded surrogate counts as one character of three bytes, where DecodeUtf8 would step one
    // byte at a time; every other invalid byte counts as one.
    pos += EncodedSurrogateAt(text, pos) ? 3 : DecodeUtf8(text, pos).length;
  }
  return pos;
}

std::string Utf16LeToUtf8(const uint8_t* bytes, size_t length) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(length / 2);
  const auto unit = [bytes](size_t i) { return static_cast<uint32_t>(bytes[i] | (bytes[i + 1] << 8)); };
  for (size_t i = 0; i + 1 < length; i += 2) {
    uint32_t u = unit(i);
    // The first NUL unit ends the text, even when more bytes follow.
    if (u == 0) break;
    // The pair is joined only when a whole second unit exists (i + 3 < length) and it is a low
    // surrogate.
    if (IsHighSurrogate(u) && i + 3 < length && IsLowSurrogate(unit(i + 2))) {
      u = JoinSurrogates(u, unit(i + 2));
      i += 2;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      u = kReplacement;
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace leaf
