// SPDX-License-Identifier: BSD-3-Clause
// Eight-bit text that a font without a character map hands out as Latin-1:
// a Russian book whose fonts encode Windows-1251 bytes reads "Ïðåäèñëîâèå"
// until the bytes are read in their own code page. Which code page is
// guessed from the letters of the font's whole text in the document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace leaf {

// The code pages text is read again in; each numbered as Windows numbers it.
enum class CodePage : uint16_t {
  kNone = 0,  // the text stays as it is
  kWindows1251 = 1251,  // Cyrillic
  kWindows1253 = 1253,  // Greek
  kKoi8R = 20866,       // Cyrillic, the older Unix code page
};

// What one font's characters without a Unicode mapping were, over the
// whole document: how often each one-byte code came, and how many letters
// the font did map (which speak for its codes being what they say).
struct CodeByteCounts {
  std::array<int64_t, 256> unmapped{};
  int64_t mappedLetters = 0;

  void Add(const CodeByteCounts& other);
};

// The code page a font's text is written in, or kNone: only when most of its
// letters are bytes 0xC0 to 0xFF (no Latin language comes near; French or
// German keep most letters in ASCII) and read in that code page they have
// the letter frequencies of its language. Needs a few dozen letters.
CodePage GuessCodePage(const CodeByteCounts& counts);

// The code point the byte stands for in the code page (bytes below 0x80 and
// kNone: the byte itself; a byte the code page leaves out: U+FFFD).
uint32_t CodePagePoint(CodePage page, uint8_t byte);

// The UTF-8 text with every character from U+0080 to U+00FF read as that
// byte in the code page; returns how many were read again. `offsets` (when
// given) receives, for every byte position of the old text and its end, the
// position in the new one.
int64_t ReadInCodePage(CodePage page, std::string& text, std::vector<uint32_t>* offsets = nullptr);

}  // namespace leaf
