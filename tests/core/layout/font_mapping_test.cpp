#include "core/layout/font_mapping.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace leaf {
namespace {

struct MapCase {
  const char* pdfName;
  const char* wordName;
};

TEST(FontMappingTest, MapsPdfNamesToWordFamilies) {
  const MapCase cases[] = {
      {"ABCDEF+Arial-BoldMT", "Arial"},
      {"ArialMT", "Arial"},
      {"Helvetica-Oblique", "Arial"},
      {"Helvetica", "Arial"},
      {"Times-Roman", "Times New Roman"},
      {"TimesNewRomanPSMT", "Times New"},  // "PSMT" and then "Roman" in the same pass
      {"CourierNewPSMT", "Courier New"},
      {"Courier", "Courier New"},
      {"DejaVuSansMono-Bold", "DejaVu Sans Mono"},
      {"DejaVuSans", "DejaVu Sans"},
      {"DejaVuSerif-Italic", "DejaVu Serif"},
      {"ArialNarrow", "Arial Narrow"},
      {"ZapfDingbats", "Wingdings"},
      {"Symbol", "Symbol"},
      {"Bold", "Bold"},        // 4 bytes are not longer than 4 + 2
      {"-Foo", "-Foo"},        // a leading dash does not cut
      {",Foo", ",Foo"},
      {"Calibri,Bold", "Calibri"},
      {"Myriad-SemiboldIt", "Myriad"},
      {"ABCFont", "ABCFont"},  // no space inside a run of capitals
      {"", ""},
      {"ABCDEF+", "ABCDEF+"},  // exactly 7 bytes: the tag is only removed from longer names
      {"ABCDEFG+Arial", "ABCDEFG+Arial"},  // '+' not at index 6
      {"XYZABC+MinionPro-Regular", "Minion Pro"},
      {"NimbusSanL-ReguItal", "Nimbus San L"},
      {"LMRoman10-Regular", "LMRoman10"},  // digits break the lower-upper rule
      {"FooBoldItalicMT", "Foo"},          // "MT", then "BoldItalic"
      {"ArialBoldMT", "Arial"},
      {"Gill Sans", "Gill Sans"},
      {"Minion\xC3\xA9Pro", "Minion\xC3\xA9Pro"},  // non-ASCII bytes pass through
  };
  for (const MapCase& c : cases) {
    EXPECT_EQ(MapFontName(c.pdfName), c.wordName) << c.pdfName;
  }
}

TEST(FontMappingTest, SuffixPassesRepeatUntilNothingChanges) {
  // Pass 1 removes "Light" (last in the list); pass 2 then finds "Bold".
  EXPECT_EQ(MapFontName("FrutigerBoldLight"), "Frutiger");
  // A suffix is kept when removing it would leave two bytes or fewer.
  EXPECT_EQ(MapFontName("XYZMT"), "XYZ");  // 5 > 2 + 2: removed
  EXPECT_EQ(MapFontName("XYMT"), "XYMT");  // 4 is not longer than 2 + 2
}

struct StyleCase {
  int weight;
  int flags;
  const char* name;
  bool bold;
  bool italic;
};

TEST(FontMappingTest, DetectsBoldAndItalic) {
  const StyleCase cases[] = {
      {-1, 0, "ABCDEF+Arial-BoldMT", true, false},
      {-1, 0, "Calibri,Bold", true, false},
      {700, 0, "Calibri", true, false},
      {600, 0, "Calibri", true, false},
      {599, 0, "Calibri", false, false},
      {-1, 0x40000, "Calibri", true, false},  // ForceBold flag
      {-1, 0x40, "Calibri", false, true},     // Italic flag
      {-1, 0, "Helvetica-Oblique", false, true},
      {-1, 0, "Times-Italic", false, true},
      {-1, 0, "TIMES-ITALIC", false, true},
      {-1, 0, "Myriad-SemiboldIt", true, false},  // "It" is no italic marker
      {-1, 0, "Arial-Black", true, false},
      {-1, 0, "Foo-Heavy", true, false},
      {-1, 0, "Foo-DemiBold", true, false},
      {-1, 0, "Helvetica-BoldOblique", true, true},
      {-1, 0, "Helvetica", false, false},
      {-1, 0, "", false, false},
      {400, 0x20, "Garamond", false, false},
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(IsBoldFont(c.weight, c.flags, c.name), c.bold) << c.name << " " << c.weight;
    EXPECT_EQ(IsItalicFont(c.flags, c.name), c.italic) << c.name;
  }
}

TEST(FontMappingTest, ContainsNoCaseComparesAsciiLettersOnly) {
  EXPECT_TRUE(ContainsNoCase("ArialBOLD", "bold"));
  EXPECT_TRUE(ContainsNoCase("anything", ""));
  EXPECT_TRUE(ContainsNoCase("", ""));
  EXPECT_FALSE(ContainsNoCase("", "a"));
  EXPECT_FALSE(ContainsNoCase("bol", "bold"));
  EXPECT_TRUE(ContainsNoCase("x\xC3\x89y", "\xC3\x89"));
  EXPECT_FALSE(ContainsNoCase("x\xC3\x89y", "\xC3\xA9"));  // no case folding beyond ASCII
}

TEST(FontMappingTest, FamilyTableIsSafeToBuildFromManyThreads) {
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&results, i] { results[i] = MapFontName("Times-Bold"); });
  }
  for (std::thread& t : threads) t.join();
  for (const std::string& r : results) EXPECT_EQ(r, "Times New Roman");
}

}  // namespace
}  // namespace leaf
