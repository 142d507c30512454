// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/title_key.h"

#include <utility>

#include "core/base/blank.h"
#include "core/base/utf8.h"

namespace leaf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsRomanUpper(char c) { return c == 'I' || c == 'V' || c == 'X' || c == 'L' || c == 'C'; }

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
  if (i < t.size() && !IsBlank(t[i])) return 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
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

// The lower-case letter of an upper-case Latin-1, Latin Extended-A, Greek
// or Cyrillic letter; other code points unchanged.
uint32_t LowerCase(uint32_t cp) {
  if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) ||
      (cp >= 0x410 && cp <= 0x42F)) {
    return cp + 0x20;
  }
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x138 && cp != 0x149 && cp != 0x17F) {
    // Upper and lower case alternate, the upper first, but for two stretches
    // where the lower comes first.
    const bool lowerFirst = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    return (cp % 2 == 0) != lowerFirst ? cp + 1 : cp;
  }
  return cp;
}

// Words that label a title's number ("Chapter 3", "Appendix B"), in keys' spelling.
constexpr std::string_view kLabelWords[] = {
    "chapter", "appendix", "part", "section", "annex", "book", "lecture", "lesson", "unit",
    "kapitel", "anhang", "teil", "abschnitt", "chapitre", "annexe", "partie", "capitulo",
    "apendice",
    "Ð³Ð»Ð°Ð²Ð°",                          // глава
    "Ð¿ÑÐ¸Ð»Ð¾Ð¶ÐµÐ½Ð¸Ðµ",  // приложение
    "ÑÐ°ÑÑÑ",                          // часть
    "ÑÐ°Ð·Ð´ÐµÐ»",                  // раздел
};

// Whether `prefix` is a label word, alone or with its number (digits or
// roman numerals) or one letter after it.
bool IsLabel(std::string_view prefix) {
  for (std::string_view word : kLabelWords) {
    if (!prefix.starts_with(word)) continue;
    const std::string_view rest = prefix.substr(word.size());
    if (rest.empty() || rest.size() == 1 || rest.find_first_not_of("0123456789") == std::string_view::npos ||
        rest.find_first_not_of("ivxlc") == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool SameTitle(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  if (a.size() < b.size()) std::swap(a, b);
  return a.ends_with(b) && IsLabel(a.substr(0, a.size() - b.size()));
}

std::string TitleKey(std::string_view title) {
  size_t start = 0;
  while (start < title.size() && IsBlank(title[start])) ++start;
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
      AppendUtf8(key, LowerCase(cp));
    }
  }
  return key;
}

}  // namespace leaf
