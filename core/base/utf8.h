// SPDX-License-Identifier: BSD-3-Clause
// UTF-8 and UTF-16 helpers: the one encoder, decoder and surrogate joiner of
// the project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace leaf {

// Appends the UTF-8 form of one code point (1 to 4 bytes by its size; no
// check for surrogates or values above 0x10FFFF).
void AppendUtf8(std::string& out, uint32_t codepoint);

// One decoded UTF-8 sequence.
struct DecodedUtf8 {
  uint32_t codepoint = 0;
  size_t length = 1;  // bytes consumed, at least 1
  bool valid = false;
};

// Decodes the sequence starting at text[pos] (pos < text.size()). A byte that
// does not start a complete, well-formed sequence (a stray continuation
// byte, a truncated or overlong sequence, an encoded surrogate, a value above
// 0x10FFFF) is reported as invalid with length 1 and its own value.
DecodedUtf8 DecodeUtf8(std::string_view text, size_t pos);

// The code point of the sequence at text[pos]; a byte that starts no valid
// sequence decodes as itself.
inline uint32_t DecodeUtf8At(std::string_view text, size_t pos) {
  return DecodeUtf8(text, pos).codepoint;
}

// Whether text[pos] starts a surrogate code point written in the three-byte
// form (which UTF-8 forbids; DecodeUtf8 reports its bytes one by one).
bool EncodedSurrogateAt(std::string_view text, size_t pos);

// Start of the last UTF-8 sequence of a non-empty text.
size_t LastSequenceStart(std::string_view text);

// The bytes of the text's first `characters` characters (all of it when it
// has fewer), to cut it without splitting a sequence: each well-formed
// sequence and each encoded surrogate counts as one character, every other
// byte as one.
size_t Utf8PrefixLength(std::string_view text, size_t characters);

inline bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of a high and a low surrogate.
inline uint32_t JoinSurrogates(uint32_t high, uint32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// UTF-16LE text (as PDFium returns strings: `bytes` bytes, usually ending in
// a NUL unit) as UTF-8, up to the first NUL unit. A surrogate without its
// partner becomes U+FFFD.
std::string Utf16LeToUtf8(const uint8_t* bytes, size_t length);

}  // namespace leaf
