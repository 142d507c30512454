// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/document/running_headers.h"

#include <gtest/gtest.h>

namespace leaf {
namespace {

// Judging by the cases, each digit group becomes '#', and groups joined only by separators merge
// into one ('v1.2.3' gives 'v#', '2023/11/05' gives '#'). ASCII letters are lower-cased, spaces
// and punctuation such as '*', '_', ':' and '-' are dropped, and non-ASCII bytes are kept
// unchanged.
TEST(NormalizeHeaderTextTest, BuildsKeysThatIgnorePageNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {"Page 12 of 40", "page#of#"},
      {"- 7 -", "#"},
      {"2023/11/05", "#"},
      {"Chapter 3: Results", "chapter#results"},
      {"Chapter 1", "chapter#"},
      {"QUARTERLY Report", "quarterlyreport"},
      {"* * * * *", ""},
      {"________", ""},
      {"", ""},
      {"\xE2\x80\x94", "\xE2\x80\x94"},                // an em dash keeps its bytes
      {"Seite 4", "seite#"},
      {"\xC3\x89t\xC3\xA9 3", "\xC3\x89t\xC3\xA9#"},  // no case folding outside ASCII
      {"1a2", "#a#"},
      {"v1.2.3", "v#"},
      {"\t12\r", "#"},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(NormalizeHeaderText(text), key) << text;
}

// Only exact matches count: near forms such as '##', 'pages#' or 'page#of' are all rejected.
TEST(IsPageNumberKeyTest, KnowsTheEightForms) {
  for (const char* key : {"#", "p#", "pg#", "#of#", "page#", "page#of#", "seite#", "trang#"}) {
    EXPECT_TRUE(IsPageNumberKey(key)) << key;
  }
  for (const char* key : {"", "##", "page", "pages#", "#page", "page#of", "chapter#"}) {
    EXPECT_FALSE(IsPageNumberKey(key)) << key;
  }
}

// Each '#' in the form must stand for one digit group of at most four digits. '1234' passes and
// '12345' fails. '3/12' and 'Page 3.1' fail because their digits form two groups where the form
// has one place.
TEST(IsPageNumberTextTest, OneShortDigitGroupPerPlaceOfTheForm) {
  for (const char* text : {"3", "- 7 -", "1234", "p. 12", "Page 3 of 12", "PAGE 3 / OF 12", "Seite 4"}) {
    EXPECT_TRUE(IsPageNumberText(text)) << text;
  }
  for (const char* text : {"12345", "2019  1,250  3.5", "2023/11/05", "+49 30 1234 5678", "3/12",
                           "Page 3.1", "Chapter 3", "", "* * *"}) {
    EXPECT_FALSE(IsPageNumberText(text)) << text;
  }
}

// The arguments are left, right, top and bottom. The key is left:top:width x height, each divided
// by 4 and rounded half away from zero. For example, left 100 gives 25, top 780 gives 195, width
// 100 gives 25 and height 40 gives 10. 101.9/4 = 25.475 gives 25, while 102.1/4 and 102/4 give 26.
TEST(PictureBandKeyTest, QuantisesPositionAndSizeToQuarters) {
  EXPECT_EQ(PictureBandKey(100, 200, 780, 740), "25:195:25x10");
  EXPECT_EQ(PictureBandKey(101.9, 201.9, 780, 740), "25:195:25x10");
  EXPECT_EQ(PictureBandKey(102.1, 202.1, 780, 740), "26:195:25x10");
  EXPECT_EQ(PictureBandKey(102, 202, 780, 740), "26:195:25x10");  // 25.5 rounds away from zero
  EXPECT_EQ(PictureBandKey(-10, 0, 2, -2), "-3:1:3x1");            // -2.5 gives -3
  EXPECT_EQ(PictureBandKey(1e300, 0, 0, 0), "0:0:0x0");             // out of range gives 0
}

// The horizontal extent is fixed at 72..300, so only the text and the vertical place differ
// between lines.
TextLine Line(const std::string& text, double top, double bottom) {
  TextLine line;
  line.text = text;
  line.top = top;
  line.bottom = bottom;
  line.x0 = 72;
  line.x1 = 300;
  return line;
}

// Each picture is 50 wide and reaches 20 below its top. Its encoded data is not empty.
PagePicture Picture(double left, double top) {
  PagePicture image;
  image.left = left;
  image.right = left + 50;
  image.top = top;
  image.bottom = top - 20;
  image.encoded.data = {1, 2, 3};
  return image;
}

// Pages of 792 points: bands are above 712.8 and below 79.2.
std::vector<PageContent> Pages(size_t count) {
  // Each page gets one body line at 500..488, well outside both bands, so every page counts as a
  // content page.
  std::vector<PageContent> pages(count);
  for (size_t i = 0; i < count; ++i) pages[i].lines.push_back(Line("Body " + std::to_string(i), 500, 488));
  return pages;
}

// Returns the texts in page order, so tests check both which lines survive and their order.
std::vector<std::string> Texts(const PageContent& page) {
  std::vector<std::string> texts;
  for (const TextLine& line : page.lines) texts.push_back(line.text);
  return texts;
}

// The empty page is not a content page, so this is a one-page document: even the band line '3'
// stays.
TEST(RemoveRunningHeadersTest, OnePageDocumentsKeepEverything) {
  std::vector<PageContent> pages = Pages(1);
  pages[0].lines.push_back(Line("Header", 780, 770));
  pages[0].lines.push_back(Line("3", 40, 30));
  pages.emplace_back();  // an empty page does not count
  RemoveRunningHeaders(pages);
  EXPECT_EQ(pages[0].lines.size(), 3u);
}

// Different spacing and case give both footers one key. Two occurrences on two pages meet the
// threshold of 2, and one occurrence alone does not.
TEST(RemoveRunningHeadersTest, RemovesRepeatedFootersFromTwoPages) {
  std::vector<PageContent> pages = Pages(2);
  pages[0].lines.push_back(Line("Quarterly Report", 40, 30));
  pages[1].lines.push_back(Line("Quarterly  report", 50, 40));
  RemoveRunningHeaders(pages);
  EXPECT_EQ(Texts(pages[0]), std::vector<std::string>{"Body 0"});
  EXPECT_EQ(Texts(pages[1]), std::vector<std::string>{"Body 1"});

  std::vector<PageContent> once = Pages(2);
  once[0].lines.push_back(Line("Quarterly Report", 40, 30));
  RemoveRunningHeaders(once);
  EXPECT_EQ(once[0].lines.size(), 2u);
}

// Page numbers and empty keys are removed even when they occur once, but only if the line lies
// wholly inside a band. 'Heading' ends at 712.7, below 712.8, and 'Footnote 3' starts at 79.3,
// above 79.2, so both stay.
TEST(RemoveRunningHeadersTest, RemovesPageNumbersAndEmptyKeysInBandsOnly) {
  std::vector<PageContent> pages = Pages(2);
  pages[0].lines.push_back(Line("3", 40, 30));
  pages[0].lines.push_back(Line("Page 3 of 12", 790, 780));
  pages[0].lines.push_back(Line("- 3 -", 400, 390));            // mid-page stays
  pages[0].lines.push_back(Line("* * * * *", 60, 50));          // empty key
  pages[0].lines.push_back(Line("\xE2\x80\x94", 60, 50));       // em dash once: stays
  pages[0].lines.push_back(Line("Heading", 720, 712.7));        // reaches below 90 %: stays
  pages[0].lines.push_back(Line("Footnote 3", 79.3, 70));       // reaches above 10 %: stays
  RemoveRunningHeaders(pages);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"Body 0", "- 3 -", "\xE2\x80\x94",
                                                       "Heading", "Footnote 3"}));
}

// Figures, dates and phone numbers near the page's edge are body text unless
// they repeat; page numbers on the other pages do not make them repeat.
TEST(RemoveRunningHeadersTest, LinesOfSeveralDigitGroupsStayUnlessTheyRepeat) {
  // The 'i/6' lines repeat on all six pages and go. Each of the three figure lines occurs once and
  // stays, even though a single page number sits in a band on every page.
  std::vector<PageContent> pages = Pages(6);
  for (size_t i = 0; i < pages.size(); ++i) pages[i].lines.push_back(Line(std::to_string(i + 1), 40, 30));
  pages[2].lines.push_back(Line("2019  1,250  3.5", 60, 50));
  pages[3].lines.push_back(Line("Printed 2023/11/05", 790, 780));
  pages[4].lines.push_back(Line("+49 30 1234 5678", 60, 50));
  for (size_t i = 0; i < pages.size(); ++i) pages[i].lines.push_back(Line(std::to_string(i + 1) + "/6", 790, 780));
  RemoveRunningHeaders(pages);
  EXPECT_EQ(Texts(pages[0]), std::vector<std::string>{"Body 0"});
  EXPECT_EQ(Texts(pages[2]), (std::vector<std::string>{"Body 2", "2019  1,250  3.5"}));
  EXPECT_EQ(Texts(pages[3]), (std::vector<std::string>{"Body 3", "Printed 2023/11/05"}));
  EXPECT_EQ(Texts(pages[4]), (std::vector<std::string>{"Body 4", "+49 30 1234 5678"}));
}

// The threshold is 40 % of the content pages, rounded to nearest and at least 2. For example, 6
// pages give 2.4 and so 2, 9 pages give 3.6 and so 4, and 2 pages give 0.8 but still need 2. Each
// n is tried one below the threshold, where every line stays, and at it, where every running head
// goes.
TEST(RemoveRunningHeadersTest, ThresholdIsFortyPercentOfContentPages) {
  const std::pair<size_t, size_t> table[] = {{2, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 4},
                                             {11, 4}, {12, 5}, {13, 5}, {20, 8}, {100, 40}};
  for (const auto& [n, threshold] : table) {
    for (size_t repeats : {threshold - 1, threshold}) {
      std::vector<PageContent> pages = Pages(n);
      for (size_t i = 0; i < repeats; ++i) pages[i].lines.push_back(Line("Running head", 780, 770));
      RemoveRunningHeaders(pages);
      size_t left = 0;
      for (const PageContent& page : pages) left += page.lines.size();
      EXPECT_EQ(left, repeats < threshold ? n + repeats : n) << n << " pages, " << repeats;
    }
  }
}

// 'Chapter 1' and 'Chapter 2' share one key, so ten occurrences across ten pages are counted as
// one running head.
TEST(RemoveRunningHeadersTest, KeysIgnoreChapterNumbers) {
  std::vector<PageContent> pages = Pages(10);
  for (size_t i = 0; i < 10; ++i) pages[i].lines.push_back(Line(i < 5 ? "Chapter 1" : "Chapter 2", 780, 770));
  RemoveRunningHeaders(pages);
  for (const PageContent& page : pages) EXPECT_EQ(page.lines.size(), 1u);
}

// Tops 780 and 781 both quarter to 195 and left 101.9 quarters to 25, so pages 0 and 1 share a key
// and meet the 4-page threshold of 2. Left 102.1 quarters to 26. The picture at left 300 occurs
// once and stays. The survivors keep their order.
TEST(RemoveRunningHeadersTest, RemovesRepeatedBandPictures) {
  std::vector<PageContent> pages = Pages(4);
  pages[0].pictures.push_back(Picture(101.9, 780));
  pages[1].pictures.push_back(Picture(101.9, 781));
  pages[2].pictures.push_back(Picture(102.1, 780));  // a key of its own
  pages[3].pictures.push_back(Picture(101.9, 500));  // not in a band
  pages[3].pictures.push_back(Picture(300, 780));
  RemoveRunningHeaders(pages);
  EXPECT_TRUE(pages[0].pictures.empty());
  EXPECT_TRUE(pages[1].pictures.empty());
  EXPECT_EQ(pages[2].pictures.size(), 1u);
  ASSERT_EQ(pages[3].pictures.size(), 2u);
  EXPECT_EQ(pages[3].pictures[0].top, 500);
}

// The scanned page makes three content pages, so the threshold is 2, but its lines and pictures
// are neither removed nor counted. The picture on page 2 therefore occurs once and stays, and the
// page number '7' on the scan stays too.
TEST(RemoveRunningHeadersTest, ScannedPagesCountButKeepEverything) {
  std::vector<PageContent> pages(3);
  pages[0].lines.push_back(Line("Footer", 40, 30));
  pages[1].scanned = true;
  pages[1].lines.push_back(Line("Footer", 40, 30));
  pages[1].lines.push_back(Line("7", 40, 30));
  pages[1].pictures.push_back(Picture(0, 792));
  pages[2].pictures.push_back(Picture(0, 792));
  RemoveRunningHeaders(pages);
  EXPECT_EQ(pages[0].lines.size(), 1u);  // the footer occurs on one unscanned page only
  EXPECT_EQ(pages[1].lines.size(), 2u);
  EXPECT_EQ(pages[1].pictures.size(), 1u);
  EXPECT_EQ(pages[2].pictures.size(), 1u);
}

// With 3 pages the threshold is 2, so 'Draft' stays: it appears twice, but both times on one page.
TEST(RemoveRunningHeadersTest, KeyFoundTwiceOnOnePageCountsOnce) {
  std::vector<PageContent> pages = Pages(3);
  pages[0].lines.push_back(Line("Draft", 780, 770));
  pages[0].lines.push_back(Line("Draft", 40, 30));
  RemoveRunningHeaders(pages);
  EXPECT_EQ(pages[0].lines.size(), 3u);
}

// Thirty one-line pages ("Potato 0" ... "Potato 29", at the top): the
// repeated line is each page's content. A page number beside it does not
// make it a header; a second line of text does.
TEST(RemoveRunningHeadersTest, ARepeatedLineThatIsAllItsPageSaysStays) {
  // All thirty 'Potato' lines share one key, far above the threshold of 12. The page number '2' on
  // page 1 is still removed, and only page 2 loses its 'Potato' line.
  std::vector<PageContent> pages(30);
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i].lines.push_back(Line("Potato " + std::to_string(i), 780, 770));
  }
  pages[1].lines.push_back(Line("2", 40, 30));
  pages[2].lines.push_back(Line("Body text", 500, 488));
  RemoveRunningHeaders(pages);
  EXPECT_EQ(Texts(pages[0]), std::vector<std::string>{"Potato 0"});
  EXPECT_EQ(Texts(pages[1]), std::vector<std::string>{"Potato 1"});
  EXPECT_EQ(Texts(pages[2]), std::vector<std::string>{"Body text"});
  EXPECT_EQ(Texts(pages[29]), std::vector<std::string>{"Potato 29"});
}

}  // namespace
}  // namespace leaf
