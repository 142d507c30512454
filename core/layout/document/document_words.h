// SPDX-License-Identifier: BSD-3-Clause
// The words a document uses, gathered over all its pages, and what they
// tell about a hyphen at the end of a line: a word broken by hyphenation, or
// a compound ("option-argument", "кем-то") whose hyphen belongs to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/model/page.h"

namespace leaf {

// What a hyphen between a line's last letters and the next line's first
// letters is.
enum class LineEndHyphen : uint8_t {
  kBreak,      // hyphenation: the word is joined without it ("hyphen-" + "ated")
  kCompound,   // part of the word: joined with it ("option-" + "argument")
  kSuspended,  // a word's end standing for the word after "or"/"and" ("Emacs-" + "or vi-style")
};

class DocumentWords {
 public:
  // Adds the words of a page's lines (in reading order).
  void AddLines(const std::vector<TextLine>& lines);

  // What the hyphen is between a line ending in `lineEnd` (a letter and
  // "-") and the next line starting with `nextStart` (a letter).
  LineEndHyphen HyphenAtLineEnd(std::string_view lineEnd, std::string_view nextStart) const;

 private:
  void AddText(std::string_view text);

  // Words standing on their own somewhere inside a line, in lower case. A
  // line's first word is left out: it may be the end of a word hyphenated
  // at the line before.
  std::unordered_set<std::string> words_;
  // Neighbouring parts of hyphenated words written within a line ("time-stamp",
  // and "x-www", "www-form" of "x-www-form"), in lower case.
  std::unordered_set<std::string> compounds_;
};

// The words of every page's lines.
DocumentWords CollectDocumentWords(const std::vector<PageContent>& pages);

}  // namespace leaf
