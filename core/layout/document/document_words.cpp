// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/document_words.h"

#include <string_view>

#include "core/base/utf8.h"
#include "core/layout/scripts/char_classes.h"

namespace leaf {
namespace {

// Hyphenation leaves at least this many letters before its hyphen: one
// letter before a hyphen at a line's end is a compound ("x-axis", "e-mail").
constexpr size_t kFewestLettersBeforeHyphenation = 2;
// Parts shorter than this that are words of their own ("in", "по", "ни")
// are as often the first syllable of a longer word: they alone do not make
// a compound.
constexpr size_t kShortestCompoundPart = 3;

// Words after which a hyphen is part of the word: particles written with
// a hyphen after a pronoun or adverb ("кем-то", "что-либо", "хто-небудь").
constexpr std::string_view kParticlesAfter[] = {
    "\xD1\x82\xD0\xBE",                                  // то
    "\xD0\xBB\xD0\xB8\xD0\xB1\xD0\xBE",                  // либо
    "\xD0\xBD\xD0\xB8\xD0\xB1\xD1\x83\xD0\xB4\xD1\x8C",  // нибудь
    "\xD0\xBD\xD0\xB5\xD0\xB1\xD1\x83\xD0\xB4\xD1\x8C",  // небудь
    "\xD1\x82\xD0\xB0\xD0\xBA\xD0\xB8",                  // таки
};
// Prefixes written with a hyphen before a word ("non-null", "self-signed",
// "кое-что"). Not "re" or "pre": hyphenation parts them from as many words
// ("re-search", "pre-conditioning").
constexpr std::string_view kPrefixesBefore[] = {
    "non", "self", "pseudo", "quasi", "semi", "multi", "anti", "post", "co",
    "\xD0\xBA\xD0\xBE\xD0\xB5",  // кое
};
// Conjunctions after which a word's end with a hyphen stands for the whole
// word ("Emacs- or vi-style", "Ein- und Ausgabe").
constexpr std::string_view kConjunctions[] = {
    "or", "and", "nor", "und", "oder",
    "\xD0\xB8",                  // и
    "\xD0\xB8\xD0\xBB\xD0\xB8",  // или
    "\xD1\x96",                  // і
    "\xD1\x82\xD0\xB0",          // та
};

bool InWord(uint32_t c) { return IsAlphabetic(c) || IsCombiningMark(c); }

// What may stand beside a word of its own: spaces and the punctuation of
// prose. Letters beside "#", "_", "/", digits and the like are pieces of
// names, formulas and code ("s#tr#ing"), no words.
bool BoundsWord(uint32_t c) {
  static constexpr std::u32string_view kProse =
      U" \t.,;:!?()[]{}\"'\u00AB\u00BB\u201C\u201D\u201E\u2018\u2019\u2014\u2013\u2026";
  return kProse.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool IsListed(std::string_view word, const std::string_view* begin, const std::string_view* end) {
  for (const std::string_view* w = begin; w != end; ++w) {
    if (*w == word) return true;
  }
  return false;
}

template <size_t N>
bool IsListed(std::string_view word, const std::string_view (&list)[N]) {
  return IsListed(word, list, list + N);
}

// A stretch of letters in a text, folded to lower case.
struct Letters {
  std::string folded;
  size_t begin = 0;  // bytes of the text
  size_t end = 0;
  size_t count = 0;  // letters
  uint32_t first = 0;
  uint32_t last = 0;
};

// The letters from byte `pos` on.
Letters LettersFrom(std::string_view text, size_t pos) {
  Letters w;
  w.begin = pos;
  size_t k = pos;
  while (k < text.size()) {
    const DecodedUtf8 d = DecodeUtf8(text, k);
    if (!InWord(d.codepoint)) break;
    if (w.count == 0) w.first = d.codepoint;
    w.last = d.codepoint;
    ++w.count;
    AppendUtf8(w.folded, FoldCase(d.codepoint));
    k += d.length;
  }
  w.end = k;
  return w;
}

// The letters ending at byte `end`.
Letters LettersBefore(std::string_view text, size_t end) {
  size_t begin = end;
  while (begin > 0) {
    const size_t start = LastSequenceStart(text.substr(0, begin));
    if (!InWord(DecodeUtf8At(text, start))) break;
    begin = start;
  }
  return LettersFrom(text.substr(0, end), begin);
}

bool IsHyphenBetweenLetters(std::string_view text, size_t pos) {
  if (pos == 0 || pos + 1 >= text.size() || text[pos] != '-') return false;
  return InWord(DecodeUtf8At(text, LastSequenceStart(text.substr(0, pos)))) &&
         InWord(DecodeUtf8At(text, pos + 1));
}

}  // namespace

void DocumentWords::AddText(std::string_view text) {
  bool lineStart = true;
  std::string previousPart;  // the part before a hyphen inside a word
  size_t k = 0;
  while (k < text.size()) {
    const DecodedUtf8 d = DecodeUtf8(text, k);
    if (!InWord(d.codepoint)) {
      if (d.codepoint != ' ' && d.codepoint != '\t' && !IsHyphenBetweenLetters(text, k)) {
        lineStart = false;  // "(word" at a line's start is no hyphenated end
      }
      k += d.length;
      continue;
    }
    const Letters w = LettersFrom(text, k);
    k = w.end;
    if (IsCjk(w.first)) {
      lineStart = false;  // CJK text is never hyphenated: its words are not kept
      previousPart.clear();
      continue;
    }
    const bool hyphenBefore = w.begin > 0 && IsHyphenBetweenLetters(text, w.begin - 1);
    const bool hyphenAfter = w.end < text.size() && text[w.end] == '-';
    const bool hyphenInside = hyphenAfter && IsHyphenBetweenLetters(text, w.end);
    if (hyphenBefore) compounds_.insert(previousPart + "-" + w.folded);
    const bool boundedBefore =
        w.begin == 0 || BoundsWord(DecodeUtf8At(text, LastSequenceStart(text.substr(0, w.begin))));
    const bool boundedAfter = w.end == text.size() || BoundsWord(DecodeUtf8At(text, w.end));
    if (!hyphenBefore && !hyphenAfter && !lineStart && boundedBefore && boundedAfter) {
      words_.insert(w.folded);
    }
    previousPart = hyphenInside ? w.folded : std::string();
    lineStart = false;
  }
}

void DocumentWords::AddLines(const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines) AddText(line.text);
}

LineEndHyphen DocumentWords::HyphenAtLineEnd(std::string_view lineEnd,
                                             std::string_view nextStart) const {
  const size_t hyphen = lineEnd.size() - 1;
  const Letters head = LettersBefore(lineEnd, hyphen);
  const Letters tail = LettersFrom(nextStart, 0);
  if (head.count == 0 || tail.count == 0) return LineEndHyphen::kBreak;
  const bool tailIsWhole = tail.end == nextStart.size() || !InWord(DecodeUtf8At(nextStart, tail.end));
  if (tailIsWhole && (tail.end == nextStart.size() || nextStart[tail.end] != '-') &&
      IsListed(tail.folded, kConjunctions)) {
    return LineEndHyphen::kSuspended;
  }
  // A word already written with a hyphen is broken at its hyphens only.
  const bool hyphenBeforeHead = head.begin > 0 && IsHyphenBetweenLetters(lineEnd, head.begin - 1);
  if (hyphenBeforeHead || IsHyphenBetweenLetters(nextStart, tail.end)) {
    return LineEndHyphen::kCompound;
  }
  if (compounds_.contains(head.folded + "-" + tail.folded)) return LineEndHyphen::kCompound;
  if (words_.contains(head.folded + tail.folded)) return LineEndHyphen::kBreak;
  if (head.count < kFewestLettersBeforeHyphenation) return LineEndHyphen::kCompound;
  if (!SameScript(head.last, tail.first)) return LineEndHyphen::kCompound;  // "deb-пакета"
  const bool headWord = words_.contains(head.folded);
  const bool tailWord = words_.contains(tail.folded);
  if (headWord && IsListed(tail.folded, kParticlesAfter)) return LineEndHyphen::kCompound;
  if (tailWord && IsListed(head.folded, kPrefixesBefore)) return LineEndHyphen::kCompound;
  if (headWord && tailWord && head.count >= kShortestCompoundPart &&
      tail.count >= kShortestCompoundPart) {
    return LineEndHyphen::kCompound;
  }
  return LineEndHyphen::kBreak;
}

DocumentWords CollectDocumentWords(const std::vector<PageContent>& pages) {
  DocumentWords words;
  for (const PageContent& page : pages) words.AddLines(page.lines);
  return words;
}

}  // namespace leaf
