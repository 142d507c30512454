// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/char_classes.h"

#include <gtest/gtest.h>

#include <ios>

namespace leaf {
namespace {

TEST(IsCjkTest, CoversTheCjkBlocksOnly) {
  const uint32_t cjk[] = {0x3000, 0x30FF, 0x3400, 0x4E2D, 0x9FFF, 0xF900, 0xFAFF,
                          0xFF00, 0xFFEF, 0x20000, 0x2FA1F};
  const uint32_t other[] = {0x2FFF, 0x3100, 0x33FF, 0xA000, 0xAC00, 0xF8FF,
                            0xFB00, 0xFEFF, 0xFFF0, 0x1FFFF, 0x2FA20, 'A'};
  for (uint32_t c : cjk) EXPECT_TRUE(IsCjk(c)) << std::hex << c;
  for (uint32_t c : other) EXPECT_FALSE(IsCjk(c)) << std::hex << c;
}

// Letters of the right-to-left scripts, their presentation forms included;
// not their digits, nor anything below the Hebrew block.
TEST(IsRightToLeftLetterTest, HebrewArabicAndTheirKinButNotTheirDigits) {
  const uint32_t letters[] = {0x05D0, 0x05EA, 0x0627, 0x0710, 0x0780, 0x07CA, 0xFB50, 0xFEFC};
  const uint32_t others[] = {'A', 0x00E9, 0x058F, 0x0660, 0x06F0, 0x0400, 0x4E2D, ' '};
  for (uint32_t c : letters) EXPECT_TRUE(IsRightToLeftLetter(c)) << std::hex << c;
  for (uint32_t c : others) EXPECT_FALSE(IsRightToLeftLetter(c)) << std::hex << c;
}

}  // namespace
}  // namespace leaf
