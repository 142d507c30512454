// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/code_pages.h"

#include <iconv.h>

#include <cstring>

#include "core/base/utf8.h"

namespace leaf {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr int kFirstHighByte = 0x80;
// Where the letters of the eight-bit code pages lie: Latin-1 reading puts
// its accented capitals and small letters there too, so a font whose
// letters are nearly all here is no Latin text.
constexpr int kFirstLetterByte = 0xC0;
// Below these a font's text says too little, or is Latin text with accents:
// accented letters make a few percent of French, German or Portuguese
// letters, while the Latin words of a Russian manual (commands, names)
// leave its fonts' letters still about three quarters high bytes.
constexpr int64_t kFewestLetters = 40;
constexpr double kLeastHighLetterShare = 0.5;
// Read in the right code page, the most frequent letters of the language
// make most of its letters (about 0.75 for Russian and Greek prose); read
// in a wrong one, they come far short of this.
constexpr double kLeastFrequentShare = 0.55;

// The fifteen most frequent letters of each language, small.
constexpr char32_t kRussianFrequent[] = U"оеаинтсрвлкмдпу";
constexpr char32_t kGreekFrequent[] = U"αοιετσνηυρπκμλω";

struct Candidate {
  CodePage page;
  const char* iconvName;
  const char32_t* frequent;
};
constexpr Candidate kCandidates[] = {
    {CodePage::kWindows1251, "CP1251", kRussianFrequent},
    {CodePage::kKoi8R, "KOI8-R", kRussianFrequent},
    {CodePage::kWindows1253, "CP1253", kGreekFrequent},
};

// The code page's upper half through iconv; U+FFFD where it has no character.
using HighHalf = std::array<uint32_t, 128>;

HighHalf LoadHighHalf(const char* name) {
  HighHalf table;
  table.fill(kReplacement);
  iconv_t cd = iconv_open("UTF-32LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int byte = kFirstHighByte; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
        sizeof out - outLeft == 4) {
      table[static_cast<size_t>(byte - kFirstHighByte)] =
          out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
    }
  }
  iconv_close(cd);
  return table;
}

const HighHalf& HighHalfOf(CodePage page) {
  static const HighHalf cp1251 = LoadHighHalf("CP1251");
  static const HighHalf koi8r = LoadHighHalf("KOI8-R");
  static const HighHalf cp1253 = LoadHighHalf("CP1253");
  switch (page) {
    case CodePage::kKoi8R: return koi8r;
    case CodePage::kWindows1253: return cp1253;
    default: return cp1251;
  }
}

// Small Cyrillic and Greek letters for their capitals; others as they are.
char32_t Small(uint32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x391 && c <= 0x3A9) return c + 0x20;
  return c;
}

bool IsAsciiLetter(int byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

}  // namespace

void CodeByteCounts::Add(const CodeByteCounts& other) {
  for (size_t k = 0; k < unmapped.size(); ++k) unmapped[k] += other.unmapped[k];
  mappedLetters += other.mappedLetters;
}

CodePage GuessCodePage(const CodeByteCounts& counts) {
  int64_t high = 0;
  int64_t ascii = counts.mappedLetters;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte >= kFirstLetterByte) high += counts.unmapped[static_cast<size_t>(byte)];
    if (IsAsciiLetter(byte)) ascii += counts.unmapped[static_cast<size_t>(byte)];
  }
  if (high < kFewestLetters || high < kLeastHighLetterShare * static_cast<double>(high + ascii)) {
    return CodePage::kNone;
  }
  CodePage best = CodePage::kNone;
  double bestShare = kLeastFrequentShare;
  for (const Candidate& candidate : kCandidates) {
    const std::u32string_view frequent(candidate.frequent);
    int64_t hits = 0;
    for (int byte = kFirstLetterByte; byte < 256; ++byte) {
      const char32_t small = Small(CodePagePoint(candidate.page, static_cast<uint8_t>(byte)));
      if (frequent.find(small) != std::u32string_view::npos) hits += counts.unmapped[static_cast<size_t>(byte)];
    }
    const double share = static_cast<double>(hits) / static_cast<double>(high);
    if (share > bestShare) {
      bestShare = share;
      best = candidate.page;
    }
  }
  return best;
}

uint32_t CodePagePoint(CodePage page, uint8_t byte) {
  if (page == CodePage::kNone || byte < kFirstHighByte) return byte;
  return HighHalfOf(page)[static_cast<size_t>(byte - kFirstHighByte)];
}

int64_t ReadInCodePage(CodePage page, std::string& text, std::vector<uint32_t>* offsets) {
  if (offsets) offsets->clear();
  if (page == CodePage::kNone) return 0;
  std::string out;
  out.reserve(text.size());
  int64_t changed = 0;
  for (size_t pos = 0; pos < text.size();) {
    const DecodedUtf8 d = DecodeUtf8(text, pos);
    if (offsets) offsets->insert(offsets->end(), d.length, static_cast<uint32_t>(out.size()));
    if (d.valid && d.codepoint >= kFirstHighByte && d.codepoint <= 0xFF) {
      AppendUtf8(out, CodePagePoint(page, static_cast<uint8_t>(d.codepoint)));
      ++changed;
    } else {
      out.append(text, pos, d.length);
    }
    pos += d.length;
  }
  if (offsets) offsets->push_back(static_cast<uint32_t>(out.size()));
  text = std::move(out);
  return changed;
}

}  // namespace leaf
