// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/test_support.h"

namespace leaf {
namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(ZipWriter, OneMemberArchiveHasTheExactLayout) {
  ZipWriter zip;
  zip.AddEntry("a.txt", std::string("abc"));
  const std::vector<uint8_t> b = zip.Finish();
  ASSERT_EQ(b.size(), 111u);
  EXPECT_TRUE(zip.bytes.empty());
  EXPECT_TRUE(zip.entries.empty());

  // Local header.
  EXPECT_EQ(Le32(b, 0), 0x04034B50u);
  EXPECT_EQ(Le16(b, 4), 20);
  EXPECT_EQ(Le16(b, 6), 0x0800);
  EXPECT_EQ(Le16(b, 8), 0);
  EXPECT_EQ(Le32(b, 14), 0x352441C2u);  // CRC-32 of "abc"
  EXPECT_EQ(Le32(b, 18), 3u);
  EXPECT_EQ(Le32(b, 22), 3u);
  EXPECT_EQ(Le16(b, 26), 5);
  EXPECT_EQ(Le16(b, 28), 0);
  EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 38), "a.txtabc");

  // Central directory record at 38.
  EXPECT_EQ(Le32(b, 38), 0x02014B50u);
  EXPECT_EQ(Le16(b, 38 + 4), 20);
  EXPECT_EQ(Le16(b, 38 + 6), 20);
  EXPECT_EQ(Le16(b, 38 + 8), 0x0800);
  EXPECT_EQ(Le32(b, 38 + 16), 0x352441C2u);
  EXPECT_EQ(Le32(b, 38 + 20), 3u);
  EXPECT_EQ(Le32(b, 38 + 24), 3u);
  EXPECT_EQ(Le16(b, 38 + 28), 5);
  for (size_t at : {30, 32, 34, 36}) EXPECT_EQ(Le16(b, 38 + at), 0) << at;
  EXPECT_EQ(Le32(b, 38 + 38), 0u);
  EXPECT_EQ(Le32(b, 38 + 42), 0u);
  EXPECT_EQ(std::string(b.begin() + 84, b.begin() + 89), "a.txt");

  // End record at 89.
  EXPECT_EQ(Le32(b, 89), 0x06054B50u);
  EXPECT_EQ(Le16(b, 89 + 4), 0);
  EXPECT_EQ(Le16(b, 89 + 6), 0);
  EXPECT_EQ(Le16(b, 89 + 8), 1);
  EXPECT_EQ(Le16(b, 89 + 10), 1);
  EXPECT_EQ(Le32(b, 89 + 12), 51u);
  EXPECT_EQ(Le32(b, 89 + 16), 38u);
  EXPECT_EQ(Le16(b, 89 + 20), 0);
}

TEST(ZipWriter, EmptyMemberHasZeroCrcAndSizes) {
  ZipWriter zip;
  zip.AddEntry("empty", std::vector<uint8_t>{});
  ASSERT_EQ(zip.entries.size(), 1u);
  EXPECT_EQ(zip.entries[0].crc, 0u);
  EXPECT_EQ(zip.entries[0].size, 0u);
  EXPECT_EQ(Le32(zip.bytes, 14), 0u);
  EXPECT_EQ(Le32(zip.bytes, 18), 0u);
}

TEST(ZipWriter, RefusesMembersPastTheFormatLimitAndKeepsTheArchive) {
  ZipWriter zip;
  zip.AddEntry("a.txt", std::string("abc"));
  const std::vector<uint8_t> before = zip.bytes;
  // The guard fires before the data is read, so no real buffer is needed.
  for (size_t length : {size_t{0xFFFFFFF1}, size_t{0xFFFFFF00} - before.size() + 1}) {
    try {
      zip.AddEntry("big", nullptr, length);
      FAIL() << "no exception for " << length;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Output document exceeds 4 GB (ZIP64 not supported)");
    }
    EXPECT_EQ(zip.bytes, before);
    EXPECT_EQ(zip.entries.size(), 1u);
  }
}

TEST(ZipWriter, ArchiveReadsBackWithAnIndependentReader) {
  test::TempDir dir;
  ZipWriter zip;
  zip.AddEntry("word/document.xml", std::string("<x>\xC3\xA9</x>"));
  zip.AddEntry("[Content_Types].xml", std::string(70000, 'z'));
  const std::vector<uint8_t> b = zip.Finish();
  test::WriteFile(dir / "t.zip", std::string(b.begin(), b.end()));
  EXPECT_EQ(test::RunCommand({"unzip", "-tq", (dir / "t.zip").string()}).exitCode, 0);
  EXPECT_EQ(test::ReadZipMember(dir / "t.zip", "word/document.xml"), "<x>\xC3\xA9</x>");
  EXPECT_EQ(test::ReadZipMember(dir / "t.zip", "[Content_Types].xml").size(), 70000u);
}

}  // namespace
}  // namespace leaf
