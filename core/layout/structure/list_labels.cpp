// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/list_labels.h"

#include <string>

#include "core/base/blank.h"
#include "core/base/utf8.h"

namespace leaf {
namespace {

// Bullets and how the document draws them: private-use symbol-font bullets are
// drawn as the character they show.
struct Bullet {
  // The code point that the label's first decoded character must equal.
  uint32_t code;
  // The UTF-8 text that goes into the label's kind, so a symbol-font bullet such as 0xF0B7 and a
  // real • (0x2022) give equal kinds and can continue one list.
  const char* drawn;
  bool needsBlank;  // dashes and asterisks are bullets only before a blank
};
constexpr Bullet kBullets[] = {
    {0x2022, "\xE2\x80\xA2", false},  // •
    {0x25CF, "\xE2\x97\x8F", false},  // ●
    {0x25AA, "\xE2\x96\xAA", false},  // ▪
    {0x25E6, "\xE2\x97\xA6", false},  // ◦
    {0x25CB, "\xE2\x97\x8B", false},  // ○
    {0x25A0, "\xE2\x96\xA0", false},  // ■
    {0x25A1, "\xE2\x96\xA1", false},  // □
    {0x2023, "\xE2\x80\xA3", false},  // ‣
    {0x2043, "\xE2\x81\x83", false},  // ⁃
    {0x2219, "\xE2\x88\x99", false},  // ∙
    {0x00B7, "\xC2\xB7", false},      // ·
    {0x27A2, "\xE2\x9E\xA2", false},  // ➢
    {0xF0B7, "\xE2\x80\xA2", false},  // Symbol bullet
    {0xF0A7, "\xE2\x96\xAA", false},  // Wingdings small square
    {0xF0D8, "\xE2\x9E\xA2", false},  // Wingdings arrowhead
    {0xF076, "\xE2\x9D\x96", false},  // Wingdings diamond of diamonds
    {0xF0FC, "\xE2\x9C\x93", false},  // Wingdings check mark
    {0x2013, "\xE2\x80\x93", true},   // –
    {0x2014, "\xE2\x80\x94", true},   // —
    {'-', "-", true},
    {'*', "*", true},
};

// These tests cover ASCII only, so a label's number or letters must be ASCII.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// OR-ing with 0x20 folds ASCII capitals to lower case, so 'V' and 'v' both give 5; any other
// character gives 0.
int32_t RomanDigit(char c) {
  switch (c | 0x20) {
    case 'i': return 1;
    case 'v': return 5;
    case 'x': return 10;
    case 'l': return 50;
    case 'c': return 100;
    case 'd': return 500;
    case 'm': return 1000;
    default: return 0;
  }
}

// Writes the value greedily in lower-case canonical form: 14 takes "x", then "iv", giving "xiv"; 0
// gives an empty string.
std::string RomanText(int32_t value) {
  static constexpr std::pair<int32_t, const char*> kParts[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  for (const auto& [part, text] : kParts) {
    while (value >= part) {
      out += text;
      value -= part;
    }
  }
  return out;
}

// The value of a roman numeral in canonical form (all lower or all upper
// case), 0 when it is none.
int32_t RomanValue(std::string_view token) {
  // A digit smaller than the one after it is subtracted: "xiv" is +10, -1, +5, giving 14.
  int32_t value = 0;
  for (size_t i = 0; i < token.size(); ++i) {
    const int32_t digit = RomanDigit(token[i]);
    if (digit == 0) return 0;
    const int32_t next = i + 1 < token.size() ? RomanDigit(token[i + 1]) : 0;
    value += digit < next ? -digit : digit;
  }
  // Writing the value back out rejects non-canonical numerals: "iix" sums to 8, but 8 is written
  // "viii", so the result is 0.
  std::string lower(token);
  for (char& c : lower) c = static_cast<char>(c | 0x20);
  return value > 0 && RomanText(value) == lower ? value : 0;
}

// The label's punctuation with % in place of its number: "(3)" gives "(%)", "3)" gives "%)" and
// "3." gives "%.".
std::string Frame(bool parenthesised, char close) {
  if (parenthesised) return "(%)";
  return close == ')' ? "%)" : "%.";
}

// The length covers the bullet and every blank after it, so the item's text starts at `length`.
// "•item" is accepted with blankAfter false, but "-item" is refused.
bool ParseBullet(std::string_view text, ListLabel& label) {
  const DecodedUtf8 d = DecodeUtf8(text, 0);
  if (!d.valid) return false;
  for (const Bullet& bullet : kBullets) {
    if (bullet.code != d.codepoint) continue;
    size_t end = d.length;
    const bool blank = end < text.size() && IsBlank(text[end]);
    if (bullet.needsBlank && !blank) return false;
    while (end < text.size() && IsBlank(text[end])) ++end;
    // A bullet with nothing after it is not a label.
    if (end >= text.size()) return false;
    label.kind = {ListFormat::kBullet, bullet.drawn};
    label.value = 0;
    label.length = end;
    label.blankAfter = blank;
    return true;
  }
  return false;
}

bool ParseNumber(std::string_view text, ListLabel& label) {
  size_t i = 0;
  const bool parenthesised = !text.empty() && text[0] == '(';
  if (parenthesised) ++i;
  const size_t tokenStart = i;
  // The loop stops after eight characters, so a longer token leaves a letter or digit where the
  // closing mark is looked for, and parsing fails.
  while (i < text.size() && (IsDigit(text[i]) || IsLower(text[i]) || IsUpper(text[i])) &&
         i - tokenStart < 8) {
    ++i;
  }
  const std::string_view token = text.substr(tokenStart, i - tokenStart);
  if (token.empty() || i >= text.size()) return false;
  const char close = text[i];
  // "(3." fails: an opening parenthesis needs a closing one, while a bare token takes '.' or ')'.
  if (parenthesised ? close != ')' : (close != '.' && close != ')')) return false;
  ++i;
  // Unlike a bullet, a number needs a blank after its closing mark and text after the blanks.
  if (i >= text.size() || !IsBlank(text[i])) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i >= text.size()) return false;

  const std::string frame = Frame(parenthesised, close);
  label.length = i;
  label.blankAfter = true;
  label.hasAlternative = false;
  if (token.find_first_not_of("0123456789") == std::string_view::npos) {
    if (token.size() > kLongestNumberLabel) return false;
    label.kind = {ListFormat::kDecimal, frame};
    label.value = std::stoi(std::string(token));
    // "0." and "00." are refused here.
    return label.value >= 1;
  }
  const bool lower = token.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
  const bool upper = token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
  // A token mixing cases, such as "Ab", is neither.
  if (!lower && !upper) return false;
  const int32_t roman = RomanValue(token);
  const ListKind romanKind{lower ? ListFormat::kLowerRoman : ListFormat::kUpperRoman, frame};
  // Tokens of two or more letters must be canonical roman numerals within the limit: "iv." gives
  // 4, "ab." fails.
  if (token.size() > 1) {
    if (roman == 0 || roman > kLargestRomanLabel) return false;
    label.kind = romanKind;
    label.value = roman;
    return true;
  }
  const ListKind letterKind{lower ? ListFormat::kLowerLetter : ListFormat::kUpperLetter, frame};
  // 'c' is letter 3 and roman numeral 100; 'b' is letter 2 with no roman reading.
  const int32_t letter = (token[0] | 0x20) - 'a' + 1;
  // "i" starts roman lists; other letters that are numerals read as letters first.
  const bool romanFirst = (token[0] | 0x20) == 'i';
  label.kind = romanFirst ? romanKind : letterKind;
  label.value = romanFirst ? roman : letter;
  // The other reading is kept only when the letter is also a roman numeral within the limit, so
  // ContinuesList can pick it later.
  if (roman > 0 && roman <= kLargestRomanLabel) {
    label.hasAlternative = true;
    label.alternativeKind = romanFirst ? letterKind : romanKind;
    label.alternativeValue = romanFirst ? letter : roman;
  }
  return true;
}

}  // namespace

bool ParseListLabel(std::string_view text, ListLabel& label) {
  if (text.empty()) return false;
  // The label is reset first, so nothing from an earlier parse survives; bullets are tried before
  // numbers.
  label = ListLabel();
  return ParseBullet(text, label) || ParseNumber(text, label);
}

// Bullets continue on kind alone; numbered kinds also need the expected value. A letter list
// expecting 9 meets "i.": the main reading is roman 1, but the alternative (letter 9) matches, and
// value becomes 9.
bool ContinuesList(const ListLabel& next, const ListKind& kind, int32_t expected, int32_t& value) {
  const bool bullet = kind.format == ListFormat::kBullet;
  if (next.kind == kind && (bullet || next.value == expected)) {
    value = next.value;
    return true;
  }
  if (next.hasAlternative && next.alternativeKind == kind && next.alternativeValue == expected) {
    value = next.alternativeValue;
    return true;
  }
  return false;
}

}  // namespace leaf
