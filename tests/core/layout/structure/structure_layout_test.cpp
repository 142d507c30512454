// SPDX-License-Identifier: BSD-3-Clause
// Layout's decisions about structure: titles, contents entries, list labels
// and lists, usable links, what covers a character, and the document-wide
// plan (outline and tag headings, where links lead).
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/layout/structure/contents_entries.h"
#include "core/layout/structure/document_structure.h"
#include "core/layout/structure/list_labels.h"
#include "core/layout/structure/lists.h"
#include "core/layout/structure/title_key.h"
#include "core/layout/text/line_building.h"
#include "core/layout/text/page_lines.h"
#include "core/layout/text/page_marks.h"

namespace leaf {
namespace {

TextRun MakeRun(const std::string& text, int32_t link = -1, bool bold = false) {
  TextRun run;
  run.text = text;
  run.size = 11;
  run.bold = bold;
  run.link = link;
  return run;
}

// Joins the text of all runs, so rewritten content can be compared however it is split into runs.
std::string Text(const std::vector<TextRun>& runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

TEST(TitleKeyTest, IgnoresNumbersSpacingCasePunctuationAndLigatures) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.2  Running  Octave", "runningoctave"},
      {"Running octave.", "runningoctave"},
      {"A.3 Appendix stuff", "appendixstuff"},
      {"IV. Results", "results"},
      {"2019", "2019"},  // a number alone is the title
      {"\xEF\xAC\x81nal \xE2\x80\x9Cwords\xE2\x80\x9D", "finalwords"},  // U+FB01, curly quotes
      {"Gr\xC3\xBC\xC3\x9F" "e", "gr\xC3\xBC\xC3\x9F" "e"},
      {"A Brief Introduction", "abriefintroduction"},
      {"\xE7\xAC\xAC\xE4\xB8\x80\xE7\xAB\xA0\xE3\x80\x80\xE6\x80\xBB\xE5\x88\x99",
       "\xE7\xAC\xAC\xE4\xB8\x80\xE7\xAB\xA0\xE6\x80\xBB\xE5\x88\x99"},  // CJK space dropped
  };
  // Each failure message carries the title, so the failing case can be told apart in the table.
  for (const auto& [title, key] : cases) EXPECT_EQ(TitleKey(title), key) << title;
  // Case beyond ASCII: Latin-1, Latin Extended-A, Greek, Cyrillic.
  EXPECT_EQ(TitleKey("\xC3\x89T\xC3\x89 \xC5\x81\xC3\xB3" "d\xC5\xBA"), TitleKey("\xC3\xA9t\xC3\xA9 \xC5\x82\xC3\xB3" "d\xC5\xBA"));
  EXPECT_EQ(TitleKey("\xCE\x91\xCE\xA9"), "\xCE\xB1\xCF\x89");
  EXPECT_EQ(TitleKey("\xD0\x93\xD0\x9B\xD0\x90\xD0\x92\xD0\x90 \xD0\x81"), "\xD0\xB3\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0\xD1\x91");
}

// One side may carry an extra leading label word before a number or letter. Number words such as
// "two" and ordinary words do not count as labels.
TEST(TitleKeyTest, SameTitleAllowsALabelWord) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Appendix A External Code Interface", "A External Code Interface", true},
      {"Chapter 3 Results", "3 Results", true},
      {"Chapter IV: Results", "Results", true},
      {"Part Two Results", "Results", false},     // "two" is no number
      {"Executive Summary", "Summary", false},    // "executive" is no label
      {"Results", "Results", true},
      {"", "", false},
  };
  // Both argument orders are checked, so SameTitle must give the same answer either way. Two empty
  // keys are never the same title.
  for (const auto& c : cases) {
    EXPECT_EQ(SameTitle(TitleKey(c.a), TitleKey(c.b)), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameTitle(TitleKey(c.b), TitleKey(c.a)), c.same) << c.b << " / " << c.a;
  }
}

TEST(ContentsEntryTest, FindsTitleLeaderAndNumbers) {
  const struct {
    const char* text;
    const char* title;  // nullptr: no entry
    const char* number;
  } cases[] = {
      {"1.2 Running Octave . . . . . . 12", "1.2 Running Octave", "12"},
      {"Preface.......... xi", "Preface", "xi"},
      {"Fonts. . . . . 7", "Fonts", "7"},
      {"addition . . . . . 161, 900", "addition", "161, 900"},
      {"Summary\xE2\x80\xA6 4", "Summary", "4"},
      {"Chapter 3 . . 12", nullptr, nullptr},        // two dots are no leader
      {"Basic", nullptr, nullptr},                   // "ic" is no page number
      {". . . . 12", nullptr, nullptr},              // no title
      {"Numbers 1 2 3", nullptr, nullptr},
      {"a . . . . 1\tb . . . . 2", nullptr, nullptr},  // two index columns on one line
  };
  for (const auto& c : cases) {
    ContentsEntryParts parts;
    const bool found = SplitContentsEntry(c.text, parts);
    EXPECT_EQ(found, c.title != nullptr) << c.text;
    // Cases with no entry expected stop after the found check.
    if (!found || c.title == nullptr) continue;
    const std::string_view text(c.text);
    // Only the first titleEnd bytes are compared, because titleEnd may still include the spaces
    // and dots that start the leader.
    EXPECT_EQ(text.substr(0, parts.titleEnd), std::string_view(c.title).substr(0, parts.titleEnd))
        << c.text;
    // After trailing spaces and dots are stripped, the title must end where the expected title
    // ends. For "Preface.......... xi" the last kept byte is at index 6, which is size("Preface")
    // - 1.
    EXPECT_EQ(std::string(text.substr(0, parts.titleEnd)).find_last_not_of(" ."),
              std::string(c.title).size() - 1) << c.text;
    // Everything from numberStart to the end is the page part, which may hold several numbers such
    // as "161, 900".
    EXPECT_EQ(text.substr(parts.numberStart), c.number) << c.text;
  }
}

TEST(ContentsEntryTest, RewritesRunsKeepingStylesAndLinks) {
  TextBlock block;
  // Five runs: a bold linked title, a linked leader and number, an unlinked comma, and a second
  // number with its own link and a trailing space.
  block.runs = {MakeRun("Intro", 0, true), MakeRun(" . . . . . ", 0), MakeRun("3", 0), MakeRun(", ", -1), MakeRun("7 ", 1)};
  ASSERT_TRUE(MakeContentsEntry(block));
  EXPECT_TRUE(block.contentsEntry);
  // The leader becomes a single tab and the trailing space after "7" is dropped.
  EXPECT_EQ(Text(block.runs), "Intro\t3, 7");
  // The run count stays at five, so each piece keeps its own style and link rather than being
  // merged.
  ASSERT_EQ(block.runs.size(), 5u);
  EXPECT_TRUE(block.runs[0].bold);
  EXPECT_EQ(block.runs[1].text, "\t");
  EXPECT_EQ(block.runs[1].link, 0);  // title and number share link 0
  EXPECT_EQ(block.runs[4].link, 1);  // the second number keeps its own link
  TextBlock plain;
  plain.runs = {MakeRun("Nothing to see here.")};
  // A block without a leader is rejected, and its runs are left as they were.
  EXPECT_FALSE(MakeContentsEntry(plain));
  EXPECT_EQ(Text(plain.runs), "Nothing to see here.");
}

TEST(ListLabelTest, BulletsNumbersLettersAndRomans) {
  const struct {
    const char* text;
    ListFormat format;  // of the first reading
    const char* frame;
    int32_t value;
    const char* rest;   // nullptr: no label
  } cases[] = {
      {"\xE2\x80\xA2 Item", ListFormat::kBullet, "\xE2\x80\xA2", 0, "Item"},
      {"\xE2\x80\xA2Item", ListFormat::kBullet, "\xE2\x80\xA2", 0, "Item"},
      {"\xEF\x82\xB7\tItem", ListFormat::kBullet, "\xE2\x80\xA2", 0, "Item"},  // Symbol bullet
      {"- dash item", ListFormat::kBullet, "-", 0, "dash item"},
      {"12. Twelve", ListFormat::kDecimal, "%.", 12, "Twelve"},
      {"3) Three", ListFormat::kDecimal, "%)", 3, "Three"},
      {"(4) Four", ListFormat::kDecimal, "(%)", 4, "Four"},
      {"b. Bee", ListFormat::kLowerLetter, "%.", 2, "Bee"},
      {"(c) Sea", ListFormat::kLowerLetter, "(%)", 3, "Sea"},
      {"D) Dee", ListFormat::kUpperLetter, "%)", 4, "Dee"},
      {"i. One", ListFormat::kLowerRoman, "%.", 1, "One"},
      {"iv. Four", ListFormat::kLowerRoman, "%.", 4, "Four"},
      {"XII) Twelve", ListFormat::kUpperRoman, "%)", 12, "Twelve"},
      {"-dash", ListFormat::kBullet, "", 0, nullptr},
      {"1.5 mm", ListFormat::kBullet, "", 0, nullptr},
      {"2019. A year", ListFormat::kBullet, "", 0, nullptr},
      {"ab. No", ListFormat::kBullet, "", 0, nullptr},
      {"iiii. No", ListFormat::kBullet, "", 0, nullptr},
      {"1.", ListFormat::kBullet, "", 0, nullptr},
      {"(1 Open", ListFormat::kBullet, "", 0, nullptr},
  };
  // In the frame text "%" marks where the number or letter sits. Letters count from a = 1 and
  // roman numerals by their value.
  for (const auto& c : cases) {
    ListLabel label;
    const bool found = ParseListLabel(c.text, label);
    EXPECT_EQ(found, c.rest != nullptr) << c.text;
    if (!found || c.rest == nullptr) continue;
    EXPECT_EQ(label.kind.format, c.format) << c.text;
    EXPECT_EQ(label.kind.text, c.frame) << c.text;
    EXPECT_EQ(label.value, c.value) << c.text;
    // label.length covers the label and the space or tab after it, so what follows is exactly the
    // item's text.
    EXPECT_EQ(std::string(c.text).substr(label.length), c.rest) << c.text;
  }
}

TEST(ListLabelTest, LettersThatAreNumeralsReadAsTheListNeeds) {
  ListLabel i, ii, v;
  ASSERT_TRUE(ParseListLabel("i. first", i));
  ASSERT_TRUE(ParseListLabel("ii. second", ii));
  ASSERT_TRUE(ParseListLabel("v. fifth", v));
  const ListKind letters{ListFormat::kLowerLetter, "%."};
  const ListKind romans{ListFormat::kLowerRoman, "%."};
  int32_t value = 0;
  // Read as a letter, "i" is the ninth, so it continues a letter list that expects 9.
  EXPECT_TRUE(ContinuesList(i, letters, 9, value));  // ... g. h. i.
  EXPECT_EQ(value, 9);
  EXPECT_TRUE(ContinuesList(ii, romans, 2, value));
  // Read as a roman numeral, "v" is 5 and matches a roman list that expects 5.
  EXPECT_TRUE(ContinuesList(v, romans, 5, value));   // ... iii. iv. v.
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(ContinuesList(v, letters, 22, value));
  // As a letter "v" is 22, so a letter list that expects 4 refuses it.
  EXPECT_FALSE(ContinuesList(v, letters, 4, value));
  // "ii" has no reading as a single letter, so a letter list refuses it at any value.
  EXPECT_FALSE(ContinuesList(ii, letters, 2, value));
}

TEST(PageMarksTest, WebAndFileAddressesRoles) {
  const std::pair<const char*, const char*> addresses[] = {
      {"https://example.org/a b", "https://example.org/a%20b"},
      {"  HTTP://Example.org/x\"<>  ", "HTTP://Example.org/x%22%3C%3E"},
      {"www.example.org", "http://www.example.org"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"ftp://files.example.org/\xC3\xA9", "ftp://files.example.org/%C3%A9"},
      {"mailto:", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"../other.pdf", ""},
  };
  for (const auto& [uri, address] : addresses) EXPECT_EQ(WebAddress(uri), address) << uri;
  // An address one host part longer than kLongestAddress is refused as a whole, not cut short.
  EXPECT_EQ(WebAddress("https://x.org/" + std::string(kLongestAddress, 'a')), "");

  // Another PDF file: only by a path of this machine, relative or absolute.
  const std::pair<const char*, const char*> files[] = {
      {"chapter2.pdf", "chapter2.pdf"},
      {"NOTES.PDF", "NOTES.PDF"},
      {"run.bat", ""},
      {"payload.pdf.js", ""},
      {".pdf", ""},
      {"../docs/part 2.pdf", "../docs/part%202.pdf"},
      {"..\\docs\\notes.pdf", "../docs/notes.pdf"},
      {"100% #1?.pdf", "100%25%20%231%3F.pdf"},
      {"r\xC3\xA9sum\xC3\xA9.pdf", "r%C3%A9sum%C3%A9.pdf"},
      {"/home/ann/report.pdf", "file:///home/ann/report.pdf"},
      {"javascript:alert(1)", ""},
      {"https://example.org/x.pdf", ""},
      {"file:///etc/passwd", ""},
      {"C:\\docs\\x.pdf", ""},
      {"//server/share/x.pdf", ""},
      {"\\\\server\\share\\x.pdf", ""},
      {"", ""},
  };
  // Only names ending in ".pdf", in any case, are accepted. Backslashes become slashes and "%",
  // "#", "?" and spaces are escaped. An absolute POSIX path becomes a file URL, while drive
  // letters, network shares and any scheme are refused.
  for (const auto& [path, address] : files) EXPECT_EQ(FileAddress(path), address) << path;
  EXPECT_EQ(FileAddress(std::string(kLongestAddress, 'a') + ".pdf"), "");

  const std::pair<const char*, std::pair<StructureRole, int32_t>> roles[] = {
      {"P", {StructureRole::kParagraph, 0}},  {"H", {StructureRole::kHeading, 1}},
      {"H3", {StructureRole::kHeading, 3}},   {"H9", {StructureRole::kHeading, 6}},
      {"H0", {StructureRole::kOther, 0}},     {"Hx", {StructureRole::kOther, 0}},
      {"LI", {StructureRole::kListItem, 0}},  {"Lbl", {StructureRole::kListLabel, 0}},
      {"TD", {StructureRole::kTableCell, 0}}, {"Span", {StructureRole::kOther, 0}},
  };
  // A heading level above 6 is clamped to 6, and "H" alone is level 1. "H0" or a non-digit after
  // "H" is not a heading.
  for (const auto& [type, role] : roles) EXPECT_EQ(RoleOf(type), role) << type;
}

// A positioned character: its box runs 5 points right and 8 points up from the origin, at font
// size 10, with the flags set that mark origin, box and matrix as known.
RawChar CharAt(double x, double y, uint32_t code = 'a') {
  RawChar c;
  c.code = code;
  c.measured = true;
  c.originX = x;
  c.originY = y;
  c.boxOk = true;
  c.boxLeft = static_cast<float>(x);
  c.boxRight = static_cast<float>(x + 5);
  c.boxBottom = static_cast<float>(y);
  c.boxTop = static_cast<float>(y + 8);
  c.fontSize = 10;
  c.matrixOk = true;
  return c;
}

// A link with a single area. The destination page only matters for GoTo links, where -1 leads
// nowhere.
RawLink LinkOver(RawLinkAction action, const std::string& uri, PageBox area, int32_t page = 0) {
  RawLink link;
  link.action = action;
  link.uri = uri;
  link.destination.page = page;
  link.areas.push_back(area);
  return link;
}

TEST(PageMarksTest, WhatCoversACharacter) {
  const std::vector<RawLink> links = {
      LinkOver(RawLinkAction::kUri, "javascript:x()", {0, 0, 600, 800}),  // unusable: dropped
      LinkOver(RawLinkAction::kUri, "https://a.org", {100, 100, 200, 120}),
      LinkOver(RawLinkAction::kGoTo, "", {150, 100, 300, 120}, 3),
      LinkOver(RawLinkAction::kGoTo, "", {400, 100, 500, 120}, -1),      // leads nowhere: dropped
  };
  RawPageStructure structure;
  // Each element gives its type and its parent's index, with -1 for the root. The content owners
  // pair a marked-content id with an element index.
  structure.elements = {{"Document", -1}, {"P", 0}, {"H2", 0}};
  structure.contentOwners = {{4, 1}, {2, 2}, {4, 2}};  // id 4 named twice: the first owner keeps it
  const PageMarks marks(links, structure);
  // Unusable links are dropped and the rest renumbered: the https link becomes 0 and the GoTo to
  // page 3 becomes 1.
  ASSERT_EQ(marks.links().size(), 2u);
  EXPECT_EQ(marks.links()[0].address, "https://a.org");
  EXPECT_EQ(marks.links()[1].kind, LinkKind::kPlace);
  // The point (110, 105) lies only inside the https area, which spans x 100 to 200 and y 100 to
  // 120.
  EXPECT_EQ(marks.LinkOf(CharAt(110, 105)), 0);
  EXPECT_EQ(marks.LinkOf(CharAt(160, 105)), 1);  // both cover it: the later one, on top
  // That point lies under the dropped link only, so nothing covers it.
  EXPECT_EQ(marks.LinkOf(CharAt(410, 105)), -1);
  EXPECT_EQ(marks.LinkOf(CharAt(110, 300)), -1);

  RawChar c = CharAt(10, 10);
  c.markedContent = 4;
  EXPECT_EQ(marks.ElementOf(c), 1);
  c.markedContent = 2;
  EXPECT_EQ(marks.ElementOf(c), 2);
  // No owner names id 3, so the character belongs to no element.
  c.markedContent = 3;
  EXPECT_EQ(marks.ElementOf(c), -1);
  // A pagination artifact maps to an element whose role is pagination even without an owner, so
  // ElementOf returns a valid index here.
  c.artifact = RawArtifact::kPagination;
  EXPECT_EQ(marks.elements()[static_cast<size_t>(marks.ElementOf(c))].role, StructureRole::kPagination);
  EXPECT_EQ(marks.elements()[2].role, StructureRole::kHeading);
  EXPECT_EQ(marks.elements()[2].level, 2);
}

TEST(PageMarksTest, RunsSplitAtLinksAndSpacesStayOutside) {
  // "see the site now": "the site" under a link, one line.
  RawPageText raw;
  // Letters step 5 points and each word adds a 3-point gap. "see" covers 72 to 87, "the" starts at
  // 90 and "site" ends at 128, so the link area from 88 to 130 covers just "the site".
  double x = 72;
  for (const char* word : {"see", "the", "site", "now"}) {
    for (const char* p = word; *p; ++p) {
      raw.chars.push_back(CharAt(x, 700, static_cast<uint8_t>(*p)));
      x += 5;
    }
    // The space carries no position and only splits the words.
    RawChar space;
    space.code = ' ';
    raw.chars.push_back(space);
    x += 3;
  }
  raw.fonts.push_back(RawFont{.name = "Helvetica", .weight = 400, .weightIsEstimate = false, .flags = 0, .family = ""});
  // Every character uses font 0, the only font given.
  for (RawChar& c : raw.chars) c.font = 0;
  const std::vector<RawLink> links = {LinkOver(RawLinkAction::kUri, "https://site.org", {88, 695, 130, 712})};
  // An empty structure means no element tags, so only the link splits runs.
  const PageMarks marks(links, RawPageStructure());
  PageContent page;
  LineBuildingContext context;
  BuildPageLines(raw, page, context, &marks);
  ASSERT_EQ(page.lines.size(), 1u);
  const std::vector<TextRun>& runs = page.lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "see ");
  EXPECT_EQ(runs[0].link, -1);
  // The space between the two linked words stays inside the run, while the spaces next to unlinked
  // words go to the plain runs.
  EXPECT_EQ(runs[1].text, "the site");
  EXPECT_EQ(runs[1].link, 0);
  EXPECT_EQ(runs[2].text, " now");
  EXPECT_EQ(page.links.size(), 1u);
  // The second word starts at 72 + 3 * 5 + 3 = 90, which is where the first gap ends.
  EXPECT_DOUBLE_EQ(page.lines[0].afterFirstGap, 72 + 3 * 5 + 3);

  // Without marks the same characters make one run, as always.
  PageContent plain;
  // The same raw text and context are reused without a marks pointer.
  BuildPageLines(raw, plain, context);
  ASSERT_EQ(plain.lines.size(), 1u);
  EXPECT_EQ(plain.lines[0].runs.size(), 1u);
  EXPECT_TRUE(plain.links.empty());
}

// A paragraph candidate for the list pass.
ListCandidate Candidate(TextBlock& block, const std::string& text, double labelX, double textX = 0) {
  block.runs = {MakeRun(text)};
  ListCandidate c;
  // The candidate points into the caller's block vector, so that vector must be sized before
  // candidates are made and must not grow while they are in use.
  c.block = &block;
  c.hasLabel = ParseListLabel(text, c.label);
  c.labelX = labelX;
  c.leftX = labelX;
  c.textX = textX;
  return c;
}

TEST(ListsTest, SequencesLevelsAndWhatEndsThem) {
  // Sized up front so the block pointers held by the candidates stay valid.
  std::vector<TextBlock> blocks(12);
  std::vector<ListCandidate> paragraphs = {
      Candidate(blocks[0], "4. Four", 0, 18),    // a list may start anywhere
      Candidate(blocks[1], "5. Five", 0, 18),
      Candidate(blocks[2], "a) Inner", 18, 36),  // deeper: a list of its own
      Candidate(blocks[3], "b) Inner", 18, 36),
      Candidate(blocks[4], "More of item b", 36),  // the item's text continues
      Candidate(blocks[5], "6. Six", 0, 18),     // back out: the outer list goes on
      Candidate(blocks[6], "1. Restart", 0, 18), // out of sequence: a new list
      Candidate(blocks[7], "Plain paragraph", 0),  // ends the lists
      Candidate(blocks[8], "7. Lonely", 0, 18),  // one numbered item is no list
      Candidate(blocks[9], "Plain again", 0),
      Candidate(blocks[10], "\xE2\x80\xA2 Only bullet", 0),  // one bulleted item is
      Candidate(blocks[11], "1. Ends", 0, 18),
  };
  // Set by hand, as a heading would set it; this single numbered item then forms no list.
  paragraphs[11].endsLists = true;  // a heading
  const std::vector<ListInstance> lists = AssignLists(paragraphs);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].kind.format, ListFormat::kDecimal);
  EXPECT_EQ(lists[0].start, 4);
  EXPECT_EQ(lists[1].kind.format, ListFormat::kLowerLetter);
  EXPECT_EQ(lists[1].level, 1);
  EXPECT_EQ(lists[2].kind.format, ListFormat::kBullet);
  // Each pair is the list index and the level, with -1 meaning the block is no list item. Block 4
  // continues item b's text, and blocks 6, 8 and 11 are single numbered items, so none of them
  // gets a list.
  const std::pair<int32_t, int32_t> expected[] = {{0, 0},  {0, 0},   {1, 1},   {1, 1},
                                                  {-1, 0}, {0, 0},   {-1, 0},  {-1, 0},
                                                  {-1, 0}, {-1, 0},  {2, 0},   {-1, 0}};
  for (size_t k = 0; k < blocks.size(); ++k) {
    EXPECT_EQ(std::make_pair(blocks[k].list.list, blocks[k].list.level), expected[k]) << k;
  }
  // The label leaves the text; the indents become the item's.
  EXPECT_EQ(Text(blocks[0].runs), "Four");
  // The item's left indent is the text position (18), and the first line hangs back by labelX -
  // textX = -18 so the label starts at 0.
  EXPECT_DOUBLE_EQ(blocks[0].leftIndent, 18);
  EXPECT_DOUBLE_EQ(blocks[0].firstLineIndent, -18);
  EXPECT_EQ(Text(blocks[10].runs), "Only bullet");
  // A textX of 0 gives no text position, so the default hang is used.
  EXPECT_DOUBLE_EQ(blocks[10].leftIndent, kDefaultHangingPoints);  // text position unknown
  EXPECT_EQ(Text(blocks[6].runs), "1. Restart");  // not a list: untouched
}

TEST(ListsTest, TaggedItemsNestByTheirTags) {
  std::vector<TextBlock> blocks(3);
  std::vector<ListCandidate> paragraphs = {Candidate(blocks[0], "1. Tagged", 0, 18),
                                           Candidate(blocks[1], "\xE2\x80\xA2 Inner", 0, 18),
                                           Candidate(blocks[2], "2. Tagged", 0, 18)};
  paragraphs[0].taggedDepth = 0;
  // Tag depth overrides equal indents, so the bullet nests one level down and the two numbered
  // items stay in one list.
  paragraphs[1].taggedDepth = 1;  // at the same indent, but one list deeper
  paragraphs[2].taggedDepth = 0;
  const std::vector<ListInstance> lists = AssignLists(paragraphs);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(blocks[0].list.list, blocks[2].list.list);
  EXPECT_EQ(blocks[1].list.level, 1);

  // A single tagged numbered item is a list all the same.
  std::vector<TextBlock> one(1);
  std::vector<ListCandidate> single = {Candidate(one[0], "3. Alone", 0, 18)};
  single[0].taggedDepth = 0;
  // With a tag, a single numbered item still forms a list, starting at its own value of 3.
  ASSERT_EQ(AssignLists(single).size(), 1u);
  EXPECT_EQ(AssignLists(single).front().start, 3);
}

// A line of a synthetic page, at size 11 unless told.
TextLine Line(const std::string& text, double top, double size = 11, double x0 = 72) {
  TextLine line;
  line.runs = {MakeRun(text)};
  line.runs[0].size = size;
  line.text = text;
  line.x0 = x0;
  line.x1 = x0 + 5.0 * static_cast<double>(text.size());
  line.top = top;
  line.bottom = top - size;
  line.baseline = top - 0.8 * size;
  line.fontSize = size;
  line.charCount = static_cast<int32_t>(text.size());
  // No second word position is known, so the first gap is placed at the line's end.
  line.afterFirstGap = line.x1;
  return line;
}

// A negative top means the destination names only a page.
RawOutlineEntry Entry(const std::string& title, int32_t depth, int32_t page, double top = -1) {
  RawOutlineEntry entry;
  entry.title = title;
  entry.depth = depth;
  entry.destination.page = page;
  entry.destination.hasTop = top >= 0;
  entry.destination.top = top;
  return entry;
}

TEST(DocumentStructureTest, OutlineEntriesMatchLinesOfTheirPages) {
  std::vector<PageContent> pages(2);
  // The first two lines together make the outline title once its leading "1" is dropped.
  pages[0].lines = {Line("Overview of the", 700), Line("whole system", 686),   // a wrapped title
                    Line("Body text that mentions the results.", 650),
                    Line("Results", 600), Line("More body text here.", 586),
                    Line("Results", 300)};                                    // the same words lower
  pages[1].lines = {Line("Nothing matches here.", 700)};
  RawOutline outline;
  // A heading's level is the entry's depth plus one. Of the two "Results" lines, the depth-1 entry
  // takes the one at 300, nearest its top of 310, not the one at 600.
  outline.entries = {Entry("1 Overview of the whole system", 0, 0, 710),
                     Entry("Results", 1, 0, 310),       // the lower "Results", nearest its top
                     Entry("Missing", 0, 1, 710),       // no such text on its page: skipped
                     Entry("Results", 0, 5)};           // no such page
  const DocumentStructure structure(pages, outline);
  const std::vector<LineHint>& hints = structure.Hints(0).lines;
  EXPECT_EQ(hints[0].heading, 1);
  EXPECT_EQ(hints[1].heading, 1);
  EXPECT_EQ(hints[0].group, hints[1].group);
  EXPECT_EQ(hints[2].heading, 0);
  EXPECT_EQ(hints[3].heading, 0);
  EXPECT_EQ(hints[5].heading, 2);
  EXPECT_TRUE(structure.Hints(0).sizeHeadings);  // a title outside the outline may still be found
  EXPECT_EQ(structure.Hints(1).lines[0].heading, 0);
  // Of four entries, three are counted and two are matched to lines.
  EXPECT_EQ(structure.counts().outlineEntries, 3);
  EXPECT_EQ(structure.counts().outlineHeadings, 2);
}

TEST(DocumentStructureTest, TagsWinOverTheOutlineAndSizes) {
  std::vector<PageContent> pages(1);
  // Each element gives its role, its level and its parent index. The list body (index 5) sits in
  // list item 4, which sits in list 3.
  pages[0].elements = {{StructureRole::kOther, 0, -1}, {StructureRole::kHeading, 3, 0},
                       {StructureRole::kParagraph, 0, 0}, {StructureRole::kList, 0, 0},
                       {StructureRole::kListItem, 0, 3}, {StructureRole::kListBody, 0, 4}};
  pages[0].lines = {Line("Tagged heading", 700), Line("Big plain words", 680, 24),
                    Line("1. An item", 650)};
  pages[0].lines[0].element = 1;
  pages[0].lines[1].element = 2;
  pages[0].lines[2].element = 5;
  RawOutline outline;
  outline.entries = {Entry("Big plain words", 0, 0)};
  const DocumentStructure structure(pages, outline);
  const PageHints& hints = structure.Hints(0);
  EXPECT_FALSE(hints.sizeHeadings);
  EXPECT_EQ(hints.lines[0].heading, 3);
  // A line tagged as a paragraph stays body text, even at size 24 and even though an outline entry
  // names it.
  EXPECT_EQ(hints.lines[1].heading, kBodyText);
  // A line in a list body is grouped under the enclosing list item (index 4), not under the body
  // itself.
  EXPECT_EQ(hints.lines[2].group, 4);  // the list item
  EXPECT_EQ(structure.counts().outlineHeadings, 0);
}

TEST(DocumentStructureTest, LinksLeadToTheHeadingTheyNameOrToTheirPlace) {
  std::vector<PageContent> pages(3);
  pages[0].lines = {Line("Alpha", 700), Line("Further on", 600)};
  pages[0].lines[0].runs[0].link = 0;
  pages[0].lines[1].runs[0].link = 1;
  // The destination gives the page, whether a top is set, and the top. Here it points above both
  // headings on page 2.
  PageLink toBeta{LinkKind::kPlace, {}, {2, true, 750}};   // the page's top, above both headings
  PageLink toPage2{LinkKind::kPlace, {}, {1, true, 500}};  // a page without paragraphs
  pages[0].links = {toBeta, toPage2};
  // Page 2 builds into four blocks: Gamma, text, Alpha, text. Alpha is therefore item 2 and Gamma
  // item 0.
  pages[2].lines = {Line("Gamma", 700, 16), Line("Some text.", 680), Line("Alpha", 400, 16),
                    Line("More text.", 380)};
  // "Alpha" is named by the first link's text, though the destination is the page's top.
  pages[0].lines[0].text = "Alpha";
  RawOutline outline;
  outline.entries = {Entry("Gamma", 0, 2, 710), Entry("Alpha", 0, 2, 410)};
  DocumentStructure structure(pages, outline);
  std::vector<std::vector<BodyItem>> built(pages.size());
  DocumentStats stats;
  // Against a body size of 11, the 16-point lines stand apart from the text lines.
  stats.bodySize = 11;
  std::vector<ItemLines> itemLines;
  for (size_t p = 0; p < pages.size(); ++p) {
    // Each page is built with its own hints, and its items and their lines are then given to the
    // structure. The links point forward to page 2, so the targets are checked only after every
    // page has been added and Finish has run.
    built[p] = BuildPageBody(pages[p], stats, Options(), &structure.Hints(p), &itemLines);
    structure.AddPage(p, pages[p], built[p], itemLines);
  }
  structure.Finish();
  const TextBlock& alphaLink = std::get<TextBlock>(built[0][0]);
  ASSERT_EQ(alphaLink.links.size(), 1u);
  EXPECT_EQ(alphaLink.links[0].kind, LinkKind::kPlace);
  const TextBlock& alphaHeading = std::get<TextBlock>(built[2][2]);
  EXPECT_EQ(Text(alphaHeading.runs), "Alpha");
  ASSERT_EQ(alphaHeading.bookmarks.size(), 1u);
  // The link's own text names "Alpha", so it leads to that heading's bookmark instead of the top
  // of the page.
  EXPECT_EQ(alphaLink.links[0].target, alphaHeading.bookmarks[0]);
  // A page without paragraphs: the document's next paragraph.
  const TextBlock& further = std::get<TextBlock>(built[0][1]);
  ASSERT_EQ(further.links.size(), 1u);
  ASSERT_EQ(std::get<TextBlock>(built[2][0]).bookmarks.size(), 1u);
  // Page 1 has no lines, so the link to it leads to the document's next paragraph, which is Gamma
  // on page 2.
  EXPECT_EQ(further.links[0].target, std::get<TextBlock>(built[2][0]).bookmarks[0]);
  EXPECT_EQ(structure.counts().linksOnText, 2);
  EXPECT_EQ(structure.counts().hyperlinks, 2);
}

}  // namespace
}  // namespace leaf
