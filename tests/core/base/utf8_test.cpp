// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>

#include "core/base/utf8.h"

namespace leaf {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLength) {
  for (const uint32_t cp : {0x41u, 0xE9u, 0x4E2Du, 0x1F600u, 0x10FFFFu}) {
    std::string text;
    AppendUtf8(text, cp);
    const DecodedUtf8 d = DecodeUtf8(text, 0);
    EXPECT_TRUE(d.valid) << cp;
    EXPECT_EQ(d.codepoint, cp);
    EXPECT_EQ(d.length, text.size());
    EXPECT_EQ(LastSequenceStart("ab" + text), 2u);
  }
}

TEST(Utf8, MalformedSequencesDecodeAsTheirFirstByte) {
  const std::string cases[] = {
      "\x80",              // stray continuation byte
      "\xC3",              // truncated
      "\xE4\xB8",          // truncated
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\xBD",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF8\x88\x80\x80",  // no such lead byte
      "\xC3\x41",          // continuation missing
  };
  for (const std::string& text : cases) {
    const DecodedUtf8 d = DecodeUtf8(text, 0);
    EXPECT_FALSE(d.valid) << text;
    EXPECT_EQ(d.length, 1u);
    EXPECT_EQ(d.codepoint, static_cast<unsigned char>(text[0]));
  }
}

// A cut after some characters never falls inside a sequence.
TEST(Utf8, PrefixOfCharactersEndsBetweenSequences) {
  const struct {
    std::string text;
    size_t characters;
    size_t bytes;
  } cases[] = {
      {"a\xC3\xA9\xF0\x9F\x98\x80" "b", 2, 3},  // "a", then the two bytes of e acute
      {"a\xC3\xA9\xF0\x9F\x98\x80" "b", 3, 7},  // and the four of U+1F600
      {"ab", 5, 2},                                   // fewer characters than asked: all of it
      {"ab", 0, 0},
      {"\xED\xA0\xBD" "a", 1, 3},                   // an encoded surrogate stays whole
      {"\xFF\xC3" "a", 2, 2},                        // stray bytes count one each
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8PrefixLength(c.text, c.characters), c.bytes) << c.text << " " << c.characters;
  }
}

TEST(Utf8, JoinsSurrogatePairs) {
  EXPECT_TRUE(IsHighSurrogate(0xD83D));
  EXPECT_TRUE(IsLowSurrogate(0xDE00));
  EXPECT_FALSE(IsHighSurrogate(0xDE00));
  EXPECT_EQ(JoinSurrogates(0xD83D, 0xDE00), 0x1F600u);
  EXPECT_EQ(JoinSurrogates(0xDBFF, 0xDFFF), 0x10FFFFu);
}

}  // namespace
}  // namespace leaf
