// SPDX-License-Identifier: BSD-3-Clause
// Footnotes of a PDF made here: a raised mark in the text and the note that
// starts with its label in small type at the page's foot become a Word
// footnote at the mark, numbered by Word or keeping its printed mark; a mark
// or a note alone stays as printed, and without the structure option
// nothing changes. Read back with Python's zipfile and XML parser
// (docx_footnotes.py, check_docx.py) and, where installed, by LibreOffice.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/structure_fixtures.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// The lines docx_footnotes.py prints for the converted fixture.
std::vector<std::string> Listing(const Options& options, TempDir& dir) {
  WriteFile(dir / "notes.pdf", FootnotesPdf());
  const ConvertResult result = ConvertFile(dir / "notes.pdf", dir / "notes.docx", options);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(CheckDocx(dir / "notes.docx"), "");
  const CommandResult listed = RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_footnotes.py", (dir / "notes.docx").string()});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  std::vector<std::string> lines;
  std::istringstream in(listed.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How many lines start with `prefix` and hold `text`.
int Count(const std::vector<std::string>& lines, const std::string& prefix, const std::string& text) {
  int count = 0;
  for (const std::string& line : lines) {
    count += line.rfind(prefix, 0) == 0 && line.find(text) != std::string::npos;
  }
  return count;
}

TEST(FootnotesInDocx, MarkAndNoteOfOnePageBecomeAFootnote) {
  TempDir dir;
  const std::vector<std::string> lines = Listing(Options(), dir);
  // Each mark is a reference where it stood: 1 and 2 as Word numbers them,
  // the dagger with its own mark.
  struct Case {
    const char* prefix;
    const char* text;
  } const present[] = {
      {"body: ", "source[^1] and the text goes on."},
      {"body: ", "claim[^2]"},
      {"body: ", "rests on another one."},
      {"body: ", "author[^3:\xE2\x80\xA0] closes the paragraph."},
      {"note 1 normal: ", "[#] First note, which names the source."},
      {"note 2 normal: ",
       "[#] Second note, set with its number on the line and long enough to need a second line."},
      {"note 3 normal: ", "\xE2\x80\xA0 The remark's own note."},
      {"note -1 separator: ", ""},
      {"note 0 continuationSeparator: ", ""},
      {"settings: -1 0", ""},
      {"declared: yes", ""},
      // Page 2: a mark without a note, a note without a mark and a note's
      // end from the page before stay in the text as printed.
      {"body: ", "without its note3 stays as printed."},
      {"body: ", "4 A note that nothing in the text refers to."},
      {"body: ", "goes on from a note of the page before."},
  };
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  for (const Case& c : present) {
    EXPECT_EQ(Count(lines, c.prefix, c.text), 1) << c.prefix << c.text << " in\n" << listing;
  }
  // The notes left the text; no other note was made.
  EXPECT_EQ(Count(lines, "body: ", "note,"), 0);
  EXPECT_EQ(Count(lines, "body: ", "own note"), 0);
  EXPECT_EQ(Count(lines, "note ", "normal"), 3);
}

TEST(FootnotesInDocx, WithoutStructureTheNotesStayInTheText) {
  TempDir dir;
  Options options;
  options.structure = false;
  const std::vector<std::string> lines = Listing(options, dir);
  EXPECT_EQ(Count(lines, "body: ", "[^"), 0);
  EXPECT_EQ(Count(lines, "note ", ""), 0);
  EXPECT_EQ(Count(lines, "declared: no", ""), 1);
  EXPECT_EQ(Count(lines, "body: ", "source1 and the text goes on."), 1);
  EXPECT_EQ(Count(lines, "body: ", "First note, which names the source."), 1);
  EXPECT_EQ(Count(lines, "body: ", "own note"), 1);
}

// Where LibreOffice is installed: it reads the notes as footnotes, with
// their text, and the dagger as the note's own mark.
TEST(FootnotesInDocx, LibreOfficeReadsTheFootnotes) {
  if (!HaveProgram("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  TempDir dir;
  WriteFile(dir / "notes.pdf", FootnotesPdf());
  ASSERT_TRUE(ConvertFile(dir / "notes.pdf", dir / "notes.docx").ok);
  const CommandResult saved = RunCommand(
      {"soffice", "-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
       "--convert-to", "odt", "--outdir", dir.path().string(), (dir / "notes.docx").string()});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const std::string content = ReadZipMember(dir / "notes.odt", "content.xml");
  size_t notes = 0;
  for (size_t at = content.find("<text:note "); at != std::string::npos;
       at = content.find("<text:note ", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, 3u);
  EXPECT_NE(content.find("text:note-class=\"footnote\""), std::string::npos);
  EXPECT_NE(content.find("First note, which names the source."), std::string::npos);
  EXPECT_NE(content.find("<text:note-citation text:label=\"\xE2\x80\xA0\">"), std::string::npos);
}

}  // namespace
}  // namespace leaf::test
