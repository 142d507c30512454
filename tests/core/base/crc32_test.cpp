// SPDX-License-Identifier: BSD-3-Clause
#include "core/base/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <zlib.h>

namespace leaf {
namespace {

// The CRC of the first four digits, fed back as the start value for the other five, matches one
// pass over all nine; an empty null input keeps 0.
TEST(Crc32, MatchesTheStandardCheckValueAndContinues) {
  const std::string digits = "123456789";
  const auto* p = reinterpret_cast<const uint8_t*>(digits.data());
  EXPECT_EQ(Crc32(p, 9, 0), 0xCBF43926u);
  EXPECT_EQ(Crc32(p + 4, 5, Crc32(p, 4, 0)), 0xCBF43926u);
  EXPECT_EQ(Crc32(nullptr, 0, 0), 0u);
}

TEST(Crc32, AgreesWithZlibForEveryLengthAndAlignment) {
  std::mt19937 rng(7);
  std::vector<uint8_t> data(300);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
  for (size_t start = 0; start < 9; ++start) {
    // Each length from 0 to 8 is checked, then sparser ones (10, 12, 14, 16, 19 and so on), from
    // each of nine start offsets.
    for (size_t length = 0; start + length <= data.size(); length += 1 + length / 8) {
      const uint32_t expected = static_cast<uint32_t>(
          crc32(0, data.data() + start, static_cast<uInt>(length)));
      ASSERT_EQ(Crc32(data.data() + start, length, 0), expected) << start << "+" << length;
    }
  }
}

}  // namespace
}  // namespace leaf
