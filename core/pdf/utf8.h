#pragma once

#include <cstdint>
#include <string>

namespace leaf {

// Appends the UTF-8 form of one code point (1 to 4 bytes by its size; no
// check for surrogates or values above 0x10FFFF).
void AppendUtf8(std::string& out, uint32_t codepoint);

}  // namespace leaf
