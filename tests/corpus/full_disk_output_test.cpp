// SPDX-License-Identifier: BSD-3-Clause
// A conversion onto a file system without room for the package fails with
// "Cannot write output file: No space left on device", leaves no partial
// file and keeps an existing target as it was. Needs the right to mount a small tmpfs (root); skipped
// otherwise.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"
#include "tests/support/tiny_file_system.h"

namespace leaf::test {
namespace {

std::string TextPdf(int pageCount) {
  std::vector<FixturePage> pages(static_cast<size_t>(pageCount));
  for (int p = 0; p < pageCount; ++p) {
    for (int line = 0; line < 40; ++line) {
      pages[static_cast<size_t>(p)].content +=
          TextAt(72, 740 - line * 16, "F1", 11,
                 "Line " + std::to_string(line + 1) + " of page " + std::to_string(p + 1) +
                     " with enough words to make the document part grow");
    }
  }
  return BuildPdf(pages);
}

TEST(FullDiskOutput, CannotWriteOutputFileAndNothingIsLost) {
  TempDir dir;
  const auto input = dir / "long.pdf";
  WriteFile(input, TextPdf(100));
  const auto reference = dir / "reference.docx";
  ASSERT_EQ(RunCommand({LEAF_LEAFCONV, input.string(), reference.string()}).exitCode, 0);
  const uint64_t packageSize = std::filesystem::file_size(reference);

  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "over an existing target" : "without a target");
    TinyFileSystem disk(dir / (targetExists ? "full-a" : "full-b"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const auto target = dir / (targetExists ? "full-a" : "full-b") / "long.docx";
    const std::string old = "the document that was here before";
    if (targetExists) WriteFile(target, old);

    // Leave less room than the package needs, so that its write starts and
    // then runs out of space (or cannot start at all when it is small).
    const uint64_t free = disk.FreeBytes();
    const uint64_t filler = free > packageSize / 2 ? free - packageSize / 2 : free;
    {
      std::ofstream f(dir / (targetExists ? "full-a" : "full-b") / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      for (uint64_t n = 0; n < filler && f; n += block.size()) f.write(block.data(), block.size());
    }
    ASSERT_LT(disk.FreeBytes(), packageSize);

    const CommandResult r = RunCommand({LEAF_LEAFCONV, input.string(), target.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Error: Cannot write output file: No space left on device\n"), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".partial"));
    if (targetExists) {
      EXPECT_EQ(ReadFile(target), old);
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

}  // namespace
}  // namespace leaf::test
