// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_writer.h"

#include "core/docx/zip_deflate.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    } catch (const ArchiveTooLarge&) {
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

// A sink that keeps what it is given, and can refuse to go back.
class MemorySink : public ZipSink {
 public:
  void Write(const uint8_t* data, size_t length) override {
    bytes.insert(bytes.end(), data, data + length);
    ++writes;
  }
  void Patch(uint64_t offset, const uint8_t* data, size_t length) override {
    ASSERT_LE(offset + length, bytes.size());
    std::copy(data, data + length, bytes.begin() + static_cast<ptrdiff_t>(offset));
    ++patches;
  }
  std::vector<uint8_t> bytes;
  int writes = 0;
  int patches = 0;
};

// The local headers' and directory records' times, which differ between
// runs, set to zero.
std::vector<uint8_t> WithoutTimes(std::vector<uint8_t> b) {
  for (size_t at = 0; at + 4 <= b.size(); ++at) {
    const uint32_t signature = Le32(b, at);
    const size_t time = signature == 0x04034B50 ? 10 : signature == 0x02014B50 ? 12 : 0;
    if (time != 0 && at + time + 4 <= b.size()) std::fill_n(b.begin() + static_cast<ptrdiff_t>(at + time), 4, 0);
  }
  return b;
}

// A member streamed in pieces, into memory or through a sink, gives the same
// archive as the member added whole: its local header patched, no descriptor.
TEST(ZipWriter, StreamedMemberIsTheSameAsOneAddedWhole) {
  const std::string big(70000, 'q');
  ZipWriter whole;
  whole.AddEntry("a.xml", std::string("head"));
  whole.AddEntry("word/document.xml", "<d>" + big + "</d>");
  whole.AddEntry("word/media/image1.png", std::vector<uint8_t>{1, 2, 3});
  const std::vector<uint8_t> expected = WithoutTimes(whole.Finish());

  for (const bool withSink : {false, true}) {
    SCOPED_TRACE(withSink ? "through a sink" : "in memory");
    MemorySink sink;
    ZipWriter zip;
    if (withSink) zip.sink = &sink;
    zip.AddEntry("a.xml", std::string("head"));
    zip.BeginEntry("word/document.xml");
    zip.AppendToEntry("<d>");
    zip.AppendToEntry("");
    zip.AppendToEntry(big);
    zip.AppendToEntry("</d>");
    zip.EndEntry();
    zip.AddEntry("word/media/image1.png", std::vector<uint8_t>{1, 2, 3});
    std::vector<uint8_t> archive = zip.Finish();
    if (withSink) {
      EXPECT_TRUE(archive.empty());
      EXPECT_TRUE(zip.bytes.empty());
      EXPECT_EQ(sink.patches, 1);  // the header had gone to the sink before the member ended
      archive = sink.bytes;
    }
    EXPECT_EQ(WithoutTimes(archive), expected);
  }

  // An empty streamed member: CRC and sizes stay zero, read back by an
  // independent reader.
  test::TempDir dir;
  MemorySink sink;
  ZipWriter zip;
  zip.sink = &sink;
  zip.BeginEntry("empty.txt");
  zip.EndEntry();
  zip.BeginEntry("b.txt");
  zip.AppendToEntry("abc");
  zip.EndEntry();
  zip.Finish();
  test::WriteFile(dir / "s.zip", std::string(sink.bytes.begin(), sink.bytes.end()));
  EXPECT_EQ(test::RunCommand({"unzip", "-tq", (dir / "s.zip").string()}).exitCode, 0);
  EXPECT_EQ(test::ReadZipMember(dir / "s.zip", "b.txt"), "abc");
  EXPECT_EQ(Le32(sink.bytes, 14), 0u);
}

// Deflate is asked for per member: a compressible one is written with
// method 8 and its compressed size in both headers, one that would not
// shrink (random bytes, an empty member) is stored; Python's zipfile checks
// every CRC and gets the original bytes back.
TEST(ZipWriter, DeflatedMembersReadBackAndIncompressibleOnesStayStored) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "<w:p><w:r><w:t>line " + std::to_string(i) + "</w:t></w:r></w:p>";
  std::string noise(300000, '\0');
  uint32_t state = 12345;
  for (char& c : noise) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  ZipWriter zip;
  zip.AddEntry("word/document.xml", text, ZipCompression::kDeflate);
  zip.AddEntry("word/media/image1.jpeg", noise, ZipCompression::kDeflate);
  zip.AddEntry("empty", std::string(), ZipCompression::kDeflate);
  zip.AddEntry("stored.xml", text);
  ASSERT_EQ(zip.entries.size(), 4u);
  const ZipEntry& deflated = zip.entries[0];
  EXPECT_EQ(deflated.method, ZipMethod::kDeflated);
  EXPECT_EQ(deflated.size, text.size());
  EXPECT_LT(deflated.compressedSize, text.size() / 5);
  EXPECT_EQ(Le16(zip.bytes, 8), 8);
  EXPECT_EQ(Le32(zip.bytes, 18), deflated.compressedSize);
  EXPECT_EQ(Le32(zip.bytes, 22), deflated.size);
  EXPECT_EQ(zip.entries[1].offset, 30 + deflated.name.size() + deflated.compressedSize);
  for (size_t i : {1, 2, 3}) {
    EXPECT_EQ(zip.entries[i].method, ZipMethod::kStored) << i;
    EXPECT_EQ(zip.entries[i].compressedSize, zip.entries[i].size) << i;
  }
  const std::vector<uint8_t> b = zip.Finish();
  const size_t directory = Le32(b, b.size() - 22 + 16);
  EXPECT_EQ(Le16(b, directory + 10), 8);
  EXPECT_EQ(Le32(b, directory + 20), deflated.compressedSize);
  EXPECT_EQ(Le32(b, directory + 24), deflated.size);

  test::TempDir dir;
  test::WriteFile(dir / "t.zip", std::string(b.begin(), b.end()));
  test::WriteFile(dir / "text", text);
  test::WriteFile(dir / "noise", noise);
  const test::CommandResult r = test::RunCommand(
      {"python3", "-c",
       "import sys, zipfile\n"
       "z = zipfile.ZipFile(sys.argv[1])\n"
       "text, noise = (open(p, 'rb').read() for p in sys.argv[2:])\n"
       "print(z.testzip(), [i.compress_type for i in z.infolist()],\n"
       "      [z.read(n) for n in z.namelist()] == [text, noise, b'', text], end='')",
       (dir / "t.zip").string(), (dir / "text").string(), (dir / "noise").string()});
  EXPECT_EQ(r.out, "None [8, 0, 0, 0] True") << r.err;

  // Through a sink the archive is the same.
  MemorySink sink;
  ZipWriter streamed;
  streamed.sink = &sink;
  streamed.AddEntry("word/document.xml", text, ZipCompression::kDeflate);
  streamed.AddEntry("word/media/image1.jpeg", noise, ZipCompression::kDeflate);
  streamed.AddEntry("empty", std::string(), ZipCompression::kDeflate);
  streamed.AddEntry("stored.xml", text);
  EXPECT_TRUE(streamed.Finish().empty());
  EXPECT_EQ(WithoutTimes(sink.bytes), WithoutTimes(b));
}

// A member deflated piece by piece, however it is cut, gives the archive of
// the member deflated whole: the writer may hand the document part over page
// by page without the package changing.
TEST(ZipWriter, MemberDeflatedInPiecesIsTheSameAsOneDeflatedWhole) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "<w:p><w:r><w:t>line " + std::to_string(i * 7919 % 1000) + "</w:t></w:r></w:p>";
  ZipWriter whole;
  whole.AddEntry("a.xml", std::string("head"));
  whole.AddEntry("word/document.xml", text, ZipCompression::kDeflate);
  const std::vector<uint8_t> expected = WithoutTimes(whole.Finish());

  for (const size_t piece : {size_t{1}, size_t{777}, size_t{32768}, size_t{100000}, text.size()}) {
    for (const bool withSink : {false, true}) {
      SCOPED_TRACE(std::to_string(piece) + (withSink ? " through a sink" : " in memory"));
      PieceDeflater deflater;
      for (size_t at = 0; at < text.size(); at += piece) {
        deflater.Append(std::string_view(text).substr(at, piece));
      }
      deflater.Finish();
      EXPECT_EQ(deflater.size(), text.size());
      MemorySink sink;
      ZipWriter zip;
      if (withSink) zip.sink = &sink;
      zip.AddEntry("a.xml", std::string("head"));
      zip.AddDeflatedEntry("word/document.xml", deflater);
      std::vector<uint8_t> archive = zip.Finish();
      if (withSink) archive = sink.bytes;
      EXPECT_EQ(WithoutTimes(archive), expected);
    }
  }

  // Data that do not shrink stay deflated, a little larger, and read back.
  std::string noise(100000, '\0');
  uint32_t state = 99;
  for (char& c : noise) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  PieceDeflater deflater;
  deflater.Append(noise);
  deflater.Finish();
  ZipWriter zip;
  zip.AddDeflatedEntry("noise", deflater);
  EXPECT_GT(zip.entries[0].compressedSize, noise.size());
  const std::vector<uint8_t> b = zip.Finish();
  test::TempDir dir;
  test::WriteFile(dir / "n.zip", std::string(b.begin(), b.end()));
  EXPECT_EQ(test::ReadZipMember(dir / "n.zip", "noise"), noise);
}

}  // namespace
}  // namespace leaf
