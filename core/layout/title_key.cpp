#include "core/layout/title_key.h"

#include "core/base/utf8.h"

namespace leaf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsRomanUpper(char c) { return c == 'I' || c == 'V' || c == 'X' || c == 'L' || c == 'C'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Bytes of a leading section number and the blanks after it; 0 when the
// title does not start with one. Forms: 1  1.2  1.2.3.  A.1  IV.  B.
size_t SectionNumberLength(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && IsDigit(t[i])) {
    while (i < t.size() && (IsDigit(t[i]) || (t[i] == '.' && i + 1 < t.size() && IsDigit(t[i + 1])))) ++i;
    if (i < t.size() && t[i] == '.') ++i;
  } else if (i + 1 < t.size() && IsUpper(t[i]) && t[i + 1] == '.') {
    i = 2;
    while (i < t.size() && (IsDigit(t[i]) || (t[i] == '.' && i + 1 < t.size() && IsDigit(t[i + 1])))) ++i;
  } else {
    while (i < t.size() && IsRomanUpper(t[i])) ++i;
    if (i == 0 || i >= t.size() || t[i] != '.') return 0;
    ++i;
  }
  if (i < t.size() && !IsSeparator(t[i])) return 0;
  while (i < t.size() && IsSeparator(t[i])) ++i;
  return i < t.size() ? i : 0;  // a number alone is the whole title
}

// Whether a code point counts in the key: letters and digits of any script;
// what is left out is punctuation, spaces and symbols.
bool Counts(uint32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  if (cp < 0xC0) return cp == 0xAA || cp == 0xB5 || cp == 0xBA;  // Latin-1 punctuation and signs
  if (cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK punctuation
  if (cp >= 0xFE30 && cp <= 0xFE4F) return false;
  if (cp >= 0xFF00 && cp <= 0xFF0F) return false;  // fullwidth punctuation
  return true;
}

}  // namespace

std::string TitleKey(std::string_view title) {
  size_t start = 0;
  while (start < title.size() && IsSeparator(title[start])) ++start;
  title.remove_prefix(start);
  title.remove_prefix(SectionNumberLength(title));
  static constexpr std::string_view kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "ft", "st"};
  std::string key;
  key.reserve(title.size());
  for (size_t i = 0; i < title.size();) {
    const DecodedUtf8 d = DecodeUtf8(title, i);
    i += d.length;
    const uint32_t cp = d.codepoint;
    if (cp >= 0xFB00 && cp <= 0xFB06) {
      key += kLigatures[cp - 0xFB00];
    } else if (cp >= 'A' && cp <= 'Z') {
      key.push_back(static_cast<char>(cp - 'A' + 'a'));
    } else if (d.valid && Counts(cp)) {
      AppendUtf8(key, cp);
    }
  }
  return key;
}

}  // namespace leaf
