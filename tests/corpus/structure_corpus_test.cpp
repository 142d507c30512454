// SPDX-License-Identifier: BSD-3-Clause
// The structure option on the shared corpus (that every PDF converts with it
// and without it is the corpus conversion test's): the octave manual keeps
// its links and its contents entries lead to their headings; a tagged Word
// export takes its heading levels from its tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/image/encode_image.h"
#include "core/layout/text/page_marks.h"
#include "core/pdf/outline_reader.h"
#include "core/pdf/page_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/document_assembly.h"
#include "core/pipeline/page_pipeline.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

std::filesystem::path Corpus(const std::string& name) { return test::CorpusDir() / name; }

Options StructureOptions() {
  Options options;
  options.structure = true;
  return options;
}

// A value of the JSON line docx_structure.py prints ("key": number).
int JsonNumber(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 4);
}

std::string StructureOf(const std::filesystem::path& docx) {
  return test::RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/docx_structure.py", docx.string()}).out;
}

TEST(StructureCorpus, OctaveManualKeepsItsLinksAndContents) {
  const auto path = Corpus("book-octave-manual-large.pdf");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared corpus";
  PdfDocument document;
  ASSERT_TRUE(LoadDocument(path, "", document).loaded());
  Options options = StructureOptions();
  options.images = false;
  const int count = PageCount(document);
  std::vector<PageContent> pages(static_cast<size_t>(count));
  const RawOutline outline = ReadOutline(document);
  {
    const ImageEncoder encoder = EncodeImage;
    std::vector<Warning> warnings;
    const PagesRead read = ReadAllPages(document, options, {}, encoder, pages, warnings);
    ASSERT_EQ(read.loaded, count) << "first page not loaded: " << read.firstMissing;
  }
  DocxDocument docx;
  const AssemblyCounts counts = AssembleDocument(pages, options, docx, &outline);
  // Link annotations over text: more than 9,000 in this manual.
  EXPECT_GT(counts.structure.linksOnText, 9000);
  EXPECT_GE(counts.structure.hyperlinks, 0.95 * counts.structure.linksOnText);
  EXPECT_GE(counts.structure.outlineHeadings, 0.95 * counts.structure.outlineEntries);

  // In the written file: contents entries that name a heading lead to it.
  // (Index entries that happen to share a heading's words lead into the
  // text, as their links say, and count as misses here.)
  test::TempDir dir;
  ASSERT_TRUE(test::ConvertFile(path, dir / "out.docx", options).ok);
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  const std::string found = StructureOf(dir / "out.docx");
  const int entries = JsonNumber(found, "contents_entries");
  EXPECT_GT(entries, 500) << found;
  EXPECT_GE(JsonNumber(found, "contents_jump_to_heading"), 0.9 * entries) << found;
}

TEST(StructureCorpus, WordExportTakesHeadingLevelsFromItsTags) {
  const auto path = Corpus("word2013-chinese-regulations.pdf");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared corpus";
  // The heading elements of its structure tree, by level.
  std::array<int, 7> tagged{};
  {
    PdfDocument document;
    ASSERT_TRUE(LoadDocument(path, "", document).loaded());
    PdfPageReader reader(document);
    RawPageStructure structure;
    for (int p = 0; p < PageCount(document); ++p) {
      ASSERT_TRUE(reader.Open(p));
      reader.ReadStructure(structure);
      for (const RawStructElement& element : structure.elements) {
        const auto [role, level] = RoleOf(element.type);
        if (role == StructureRole::kHeading) ++tagged[static_cast<size_t>(level)];
      }
    }
  }
  ASSERT_GT(tagged[1] + tagged[2] + tagged[3], 0);
  test::TempDir dir;
  ASSERT_TRUE(test::ConvertFile(path, dir / "out.docx", StructureOptions()).ok);
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  const std::string found = StructureOf(dir / "out.docx");
  for (int level = 1; level <= 6; ++level) {
    const int headings = std::max(0, JsonNumber(found, std::to_string(level)));
    EXPECT_EQ(headings, tagged[static_cast<size_t>(level)]) << "level " << level << ": " << found;
  }
}

}  // namespace
}  // namespace leaf
