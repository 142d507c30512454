// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/cyrillic_i.h"

#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

constexpr uint32_t kCyrillicSmallI = 0x0456;    // і
constexpr uint32_t kCyrillicCapitalI = 0x0406;  // І

// The lone i is taken for і only on pages where the letters that Ukrainian
// and Belarusian have and Russian lacks make at least this share of the
// Cyrillic letters: і alone is about one letter in twenty of Ukrainian
// text, while a Russian page quoting a Ukrainian name has one in hundreds.
constexpr double kLeastOwnLetterShare = 0.02;

bool IsCyrillic(uint32_t c) { return c >= 0x0400 && c <= 0x052F; }
bool IsCyrillicLetter(uint32_t c) { return IsCyrillic(c) && IsAlphabetic(c); }
bool IsLatinI(uint32_t c) { return c == 'i' || c == 'I'; }
// Letters and the marks on them make up words.
bool InWord(uint32_t c) { return IsAlphabetic(c) || IsCombiningMark(c); }

// і ї є ґ ў and their capitals: letters of Ukrainian or Belarusian that
// Russian has not.
bool IsUkrainianOrBelarusianLetter(uint32_t c) {
  switch (c) {
    case 0x0456: case 0x0406:  // і І
    case 0x0457: case 0x0407:  // ї Ї
    case 0x0454: case 0x0404:  // є Є
    case 0x0491: case 0x0490:  // ґ Ґ
    case 0x045E: case 0x040E:  // ў Ў
      return true;
    default:
      return false;
  }
}

void ToCyrillic(uint32_t& c) {
  if (c == 'i') c = kCyrillicSmallI;
  if (c == 'I') c = kCyrillicCapitalI;
}

// Replaces the Latin i's of chars[begin, end): all of them when the word's
// other letters are all Cyrillic, else those between two Cyrillic letters
// (a Latin acronym run into a Cyrillic word: "TEXнiкiв").
void FixWord(std::vector<TextChar>& chars, size_t begin, size_t end) {
  bool latinI = false;
  bool cyrillic = false;
  bool otherScript = false;
  for (size_t k = begin; k < end; ++k) {
    const uint32_t c = chars[k].codepoint;
    if (IsLatinI(c)) {
      latinI = true;
    } else if (IsCyrillic(c)) {
      cyrillic = true;
    } else if (IsAlphabetic(c)) {
      otherScript = true;
    }
  }
  if (!latinI || !cyrillic) return;
  if (!otherScript) {
    for (size_t k = begin; k < end; ++k) ToCyrillic(chars[k].codepoint);
    return;
  }
  for (size_t k = begin + 1; k + 1 < end; ++k) {
    if (IsLatinI(chars[k].codepoint) && IsCyrillicLetter(chars[k - 1].codepoint) &&
        IsCyrillicLetter(chars[k + 1].codepoint)) {
      ToCyrillic(chars[k].codepoint);
    }
  }
}

bool OnUkrainianOrBelarusianPage(const std::vector<TextLine>& lines) {
  size_t cyrillic = 0;
  size_t own = 0;
  for (const TextLine& line : lines) {
    for (const TextChar& c : line.chars) {
      if (!IsCyrillicLetter(c.codepoint)) continue;
      ++cyrillic;
      own += IsUkrainianOrBelarusianLetter(c.codepoint);
    }
  }
  return own > 0 && static_cast<double>(own) >= kLeastOwnLetterShare * static_cast<double>(cyrillic);
}

// The Cyrillic word chars[begin, end) (letters and their marks).
struct Word {
  size_t begin = 0;
  size_t end = 0;
  bool found = false;
};

bool AllCapitals(const std::vector<TextChar>& chars, const Word& w) {
  // One capital letter alone is as likely the start of a name.
  if (w.end - w.begin < 2) return false;
  for (size_t k = w.begin; k < w.end; ++k) {
    const uint32_t c = chars[k].codepoint;
    if (IsAlphabetic(c) && !IsCombiningMark(c) && !IsCapital(c)) return false;
  }
  return true;
}

// Punctuation that may stand between a word and the word і after it.
bool IsPunctuationBeforeWord(uint32_t c) { return c == ',' || c == ';' || c == ':'; }

// The Cyrillic word ending right before chars[k] with a separator between
// them, and perhaps a comma, semicolon or colon after the word.
Word CyrillicWordBefore(const std::vector<TextChar>& chars, size_t k) {
  Word w;
  if (k == 0 || chars[k].gapBefore == Gap::kNone) return w;
  w.end = k;
  if (IsPunctuationBeforeWord(chars[k - 1].codepoint)) {
    if (k == 1 || chars[k - 1].gapBefore != Gap::kNone) return w;
    w.end = k - 1;
  }
  w.begin = w.end;
  while (w.begin > 0 && InWord(chars[w.begin - 1].codepoint) &&
         (w.begin == w.end || chars[w.begin].gapBefore == Gap::kNone)) {
    --w.begin;
  }
  for (size_t j = w.begin; j < w.end; ++j) {
    if (!IsCyrillic(chars[j].codepoint) && !IsCombiningMark(chars[j].codepoint)) return w;
  }
  w.found = w.begin < w.end;
  return w;
}

// The Cyrillic word starting at chars[k] after a separator.
Word CyrillicWordAt(const std::vector<TextChar>& chars, size_t k) {
  Word w;
  if (k >= chars.size() || chars[k].gapBefore == Gap::kNone) return w;
  w.begin = k;
  w.end = k;
  while (w.end < chars.size() && InWord(chars[w.end].codepoint) &&
         (w.end == k || chars[w.end].gapBefore == Gap::kNone)) {
    ++w.end;
  }
  for (size_t j = w.begin; j < w.end; ++j) {
    if (!IsCyrillic(chars[j].codepoint) && !IsCombiningMark(chars[j].codepoint)) return w;
  }
  w.found = w.begin < w.end;
  return w;
}

// Punctuation that may follow the word і: ". , ; : ! ?" and the ellipsis.
bool IsPunctuationAfterWord(uint32_t c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == 0x2026;
}

bool EndsSentence(uint32_t c) { return c == '.' || c == '!' || c == '?' || c == 0x2026; }

// Whether the lone Latin i or I at chars[k] is the word і.
bool IsLoneConjunction(const std::vector<TextChar>& chars, size_t k) {
  const TextChar& i = chars[k];
  const size_t next = k + 1;
  // Alone: no letter joined to it on either side.
  if (k > 0 && i.gapBefore == Gap::kNone && InWord(chars[k - 1].codepoint)) return false;
  if (next < chars.size() && chars[next].gapBefore == Gap::kNone && InWord(chars[next].codepoint)) {
    return false;
  }
  const Word before = CyrillicWordBefore(chars, k);
  const Word after = CyrillicWordAt(chars, next);
  // Set in the type of the words beside it: a variable i of a formula is
  // set in a type of its own.
  const bool sameType = (before.found && chars[before.end - 1].style == i.style) ||
                        (after.found && chars[after.begin].style == i.style);
  if (!sameType) return false;
  if (i.codepoint == 'i') {
    // A line's end or start stands for the word on the line before or after.
    const bool punctuationAfter = next < chars.size() && chars[next].gapBefore == Gap::kNone &&
                                  IsPunctuationAfterWord(chars[next].codepoint);
    if (before.found) return after.found || punctuationAfter || next == chars.size();
    return k == 0 && after.found;
  }
  // A capital I.
  if (before.found && after.found) return AllCapitals(chars, before) && AllCapitals(chars, after);
  const bool sentenceStart =
      k == 0 || (i.gapBefore != Gap::kNone && EndsSentence(chars[k - 1].codepoint));
  return sentenceStart && after.found && !IsCapital(chars[after.begin].codepoint);
}

}  // namespace

void CyrillicIInCyrillicWords(TextLine& line) {
  std::vector<TextChar>& chars = line.chars;
  size_t begin = 0;
  for (size_t k = 0; k <= chars.size(); ++k) {
    const bool ends = k == chars.size() || !InWord(chars[k].codepoint) ||
                      (k > begin && chars[k].gapBefore != Gap::kNone);
    if (!ends) continue;
    if (k > begin) FixWord(chars, begin, k);
    begin = (k < chars.size() && InWord(chars[k].codepoint)) ? k : k + 1;
  }
}

void CyrillicIAsWord(std::vector<TextLine>& lines) {
  if (!OnUkrainianOrBelarusianPage(lines)) return;
  for (TextLine& line : lines) {
    std::vector<TextChar>& chars = line.chars;
    for (size_t k = 0; k < chars.size(); ++k) {
      if (IsLatinI(chars[k].codepoint) && IsLoneConjunction(chars, k)) ToCyrillic(chars[k].codepoint);
    }
  }
}

}  // namespace leaf
