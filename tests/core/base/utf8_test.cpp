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

TEST(Utf8, JoinsSurrogatePairs) {
  EXPECT_TRUE(IsHighSurrogate(0xD83D));
  EXPECT_TRUE(IsLowSurrogate(0xDE00));
  EXPECT_FALSE(IsHighSurrogate(0xDE00));
  EXPECT_EQ(JoinSurrogates(0xD83D, 0xDE00), 0x1F600u);
  EXPECT_EQ(JoinSurrogates(0xDBFF, 0xDFFF), 0x10FFFFu);
}

}  // namespace
}  // namespace leaf
