// SPDX-License-Identifier: BSD-3-Clause
// What a hyphen at a line's end is, from the words the document uses.
#include <gtest/gtest.h>

#include "core/layout/document/document_words.h"

namespace leaf {
namespace {

DocumentWords WordsOf(const std::vector<std::string>& texts) {
  std::vector<TextLine> lines;
  for (const std::string& text : texts) {
    TextLine line;
    line.text = text;
    lines.push_back(line);
  }
  DocumentWords words;
  words.AddLines(lines);
  return words;
}

TEST(DocumentWordsTest, HyphenAtLineEndFromTheDocumentsWords) {
  const DocumentWords words = WordsOf({
      "Give the option-argument with a time-stamp here.",
      "The option and the argument, a word and a line.",
      "See x-www-form-urlencoded bodies, the null value and stamping.",
      "wording at a line start is no evidence: a wording follows",
      "\xD0\xB4\xD0\xB5\xD0\xBD\xD1\x8C \xD0\xBA\xD0\xB5\xD0\xBC \xD1\x82\xD0\xB0\xD0\xBA",  // день кем так
  });
  struct Case {
    const char* lineEnd;
    const char* nextStart;
    LineEndHyphen expected;
  } cases[] = {
      {"an option-", "argument of", LineEndHyphen::kCompound},     // written so elsewhere
      {"a Time-", "stamp", LineEndHyphen::kCompound},              // case aside
      {"www-form-", "urlencoded", LineEndHyphen::kCompound},       // neighbouring parts
      {"the word-", "ing here", LineEndHyphen::kBreak},            // "wording" is a word
      {"a hyphen-", "ated word", LineEndHyphen::kBreak},           // no evidence: hyphenation
      {"the option-", "line", LineEndHyphen::kCompound},           // both parts are words
      {"a non-", "null one", LineEndHyphen::kCompound},            // a prefix before a word
      {"an x-", "axis", LineEndHyphen::kCompound},                 // one letter: no hyphenation
      {"no-preserve-", "root", LineEndHyphen::kCompound},          // already hyphenated
      {"Emacs-", "or vi-style", LineEndHyphen::kSuspended},
      {"Emacs-", "organised", LineEndHyphen::kBreak},
      {"deb-", "\xD0\xBF\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x82\xD0\xB0", LineEndHyphen::kCompound},  // deb-пакета
      {"\xD0\xBA\xD0\xB5\xD0\xBC-", "\xD1\x82\xD0\xBE", LineEndHyphen::kCompound},  // кем-то
      {"\xD0\xBB\xD0\xB5-", "\xD1\x82\xD0\xBE", LineEndHyphen::kBreak},             // ле-то: лето
      {"\xD0\xB4\xD0\xB5\xD0\xBD-", "\xD1\x8C", LineEndHyphen::kBreak},             // ден-ь: день
  };
  for (const Case& c : cases) {
    EXPECT_EQ(words.HyphenAtLineEnd(c.lineEnd, c.nextStart), c.expected)
        << c.lineEnd << " | " << c.nextStart;
  }
  // Without the document's words, only what the text itself shows counts.
  const DocumentWords none;
  EXPECT_EQ(none.HyphenAtLineEnd("an option-", "argument"), LineEndHyphen::kBreak);
  EXPECT_EQ(none.HyphenAtLineEnd("an x-", "axis"), LineEndHyphen::kCompound);
}

}  // namespace
}  // namespace leaf
