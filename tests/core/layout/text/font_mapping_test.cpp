// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/font_mapping.h"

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
      {"Arial-BoldMT", "Arial"},
      {"ArialMT", "Arial"},
      {"Helvetica-Oblique", "Arial"},
      {"Helvetica", "Arial"},
      {"Times-Roman", "Times New Roman"},
      {"Times-Bold", "Times New Roman"},
      {"TimesNewRomanPSMT", "Times New Roman"},        // "Roman" is part of the family
      {"TimesNewRomanPS-BoldItalicMT", "Times New Roman"},
      {"Times New Roman", "Times New Roman"},          // spaced as Word spells it
      {"Times New Roman,Bold", "Times New Roman"},
      {"CourierNewPSMT", "Courier New"},
      {"Courier", "Courier New"},
      {"Calibri", "Calibri"},
      {"Calibri,Bold", "Calibri"},
      {"Cambria", "Cambria"},
      {"Cambria-Italic", "Cambria"},
      {"Symbol", "Symbol"},
      {"ZapfDingbats", "Wingdings"},
      {"DejaVuSansMono-Bold", "DejaVu Sans Mono"},
      {"DejaVuSans", "DejaVu Sans"},
      {"ArialNarrow", "Arial Narrow"},
      {"XYZABC+MinionPro-Regular", "Minion Pro"},
      // East Asian families.
      {"SimSun", "SimSun"},
      {"ABCDEE+SimHei", "SimHei"},
      {"MS-Mincho", "MS Mincho"},                       // the hyphen belongs to the family
      {"MS-Gothic", "MS Gothic"},
      {"MS-Mincho,Bold", "MS Mincho"},
      {"MicrosoftYaHei", "Microsoft YaHei"},
      {"MicrosoftYaHei-Bold", "Microsoft YaHei"},
      {"MingLiU", "MingLiU"},
      {"MalgunGothicRegular", "Malgun Gothic"},
      {"MalgunGothic-Bold", "Malgun Gothic"},
      {"Batang", "Batang"},
      // A name the table does not know is not split into words.
      {"NanumBarunGothic", "NanumBarunGothic"},
      {"NimbusSanL-ReguItal", "NimbusSanL"},
      {"LMRoman10-Regular", "LMRoman10"},
      {"FooBoldItalicMT", "Foo"},          // "MT", then "BoldItalic"
      {"Bold", "Bold"},                    // 4 bytes are not longer than 4 + 2
      {"-Foo", "-Foo"},                    // a leading dash does not cut
      {",Foo", ",Foo"},
      {"Myriad-SemiboldIt", "Myriad"},
      {"", ""},
      {"ABCDEF+", "ABCDEF+"},              // exactly 7 bytes: the tag is only removed from longer names
      {"ABCDEFG+Arial", "ABCDEFG+Arial"},  // '+' not at index 6
      {"Gill Sans", "Gill Sans MT"},
      {"Minion\xC3\xA9Pro", "Minion\xC3\xA9Pro"},  // non-ASCII bytes pass through
  };
  for (const MapCase& c : cases) {
    EXPECT_EQ(MapFontName(c.pdfName), c.wordName) << c.pdfName;
  }
}

TEST(FontMappingTest, SuffixPassesRepeatUntilNothingChanges) {
  EXPECT_EQ(MapFontName("FrutigerBoldItalicPSMT"), "Frutiger");
  // A suffix is kept when removing it would leave two bytes or fewer.
  EXPECT_EQ(MapFontName("XYZMT"), "XYZ");  // 5 > 2 + 2: removed
  EXPECT_EQ(MapFontName("XYMT"), "XYMT");  // 4 is not longer than 2 + 2
}

// An embedded font's program names its family; it is used where it names
// the font the PDF names (not TeX's "Computer Modern" for every CM font).
TEST(FontMappingTest, ProgramFamilyWinsWhereItNamesTheFont) {
  struct Case { const char* pdfName; const char* family; const char* wordName; } cases[] = {
      {"ABCDEE+Times New Roman", "Times New Roman", "Times New Roman"},
      {"ABCDEE+\xE5\xAE\x8B\xE4\xBD\x93", "SimSun", "SimSun"},  // a Chinese PostScript name
      {"ABCDEE+\xE9\xBB\x91\xE4\xBD\x93", "SimHei", "SimHei"},
      {"NanumBarunGothic-YetHangul", "NanumBarunGothic YetHangul", "NanumBarunGothic YetHangul"},
      {"LinLibertineTB", "Linux Libertine T", "Linux Libertine T"},
      {"NimbusRomNo9L-Regu", "Nimbus Roman No9 L", "Nimbus Roman No9 L"},
      {"TeXGyreTermes-Regular", "TeXGyreTermes", "TeXGyreTermes"},
      {"QGLPUY+MinionPro-Regular", "Minion Pro", "Minion Pro"},
      {"Helvetica-Bold", "Helvetica", "Arial"},                // the table still applies
      {"CMTT10", "Computer Modern", "CMTT10"},                 // not this font's own name
      {"C059-Roman", "C059-Roman", "C059"},                    // only the PostScript name again
      {"Arial-BoldMT", "Untitled", "Arial"},
      {"Arial-BoldMT", "Ari\x01" "al", "Arial"},               // control characters: no name
      {"Arial-BoldMT", "Ari\xFF", "Arial"},                    // broken UTF-8: no name
      {"Arial-BoldMT", "", "Arial"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapFontName(c.pdfName, c.family), c.wordName) << c.pdfName;
}

struct StyleCase {
  const char* name;
  int flags;
  int weight;
  BoldClue bold;
  bool italic;
};

// PDFium estimates a weight from the stem width for every font, so the
// weights below are estimates unless a case says otherwise.
TEST(FontMappingTest, BoldFromNameFlagsAndWeight) {
  const StyleCase cases[] = {
      // The name decides when it says something, whatever the weight.
      {"ABCDEF+Arial-BoldMT", 0, -1, BoldClue::kBold, false},
      {"Calibri,Bold", 0, -1, BoldClue::kBold, false},
      {"Arial-Black", 0, -1, BoldClue::kBold, false},
      {"Foo-Heavy", 0, -1, BoldClue::kBold, false},
      {"Foo-DemiBold", 0, -1, BoldClue::kBold, false},
      {"Myriad-SemiboldIt", 0, -1, BoldClue::kBold, false},  // "It" is no italic marker
      {"Helvetica-BoldOblique", 0, -1, BoldClue::kBold, true},
      {"LMRomanDemi10-Regular", 0, 500, BoldClue::kBold, false},
      {"CenturySchL-Roma", 0, 625, BoldClue::kRegular, false},
      {"NimbusRomNo9L-Regu", 0, 625, BoldClue::kRegular, false},
      {"NimbusRomNo9L-ReguItal", 0, 625, BoldClue::kRegular, false},  // "Ital" is no italic marker
      {"TimesNewRomanPSMT", 0, 700, BoldClue::kRegular, false},
      {"Times-Roman", 0x40000, 700, BoldClue::kRegular, false},
      {"Futura-Book", 0, 650, BoldClue::kRegular, false},
      {"Roboto-Medium", 0, 650, BoldClue::kRegular, false},
      {"KoPubWorldBatangLight", 0, 650, BoldClue::kRegular, false},
      {"C059-Roman", 0, 724, BoldClue::kRegular, false},
      {"TsukuBOldMinPr6N-R", 0, 744, BoldClue::kByWeight, false},  // "BOld" is no word of the name
      // A silent name: the ForceBold flag, else the weight.
      {"Calibri", 0x40000, -1, BoldClue::kBold, false},
      {"CMBX10", 0x40000, 570, BoldClue::kBold, false},
      {"CMR10", 0, 744, BoldClue::kByWeight, false},
      {"CMBX12", 0, 716, BoldClue::kByWeight, false},
      {"Calibri", 0, 0, BoldClue::kRegular, false},
      {"Calibri", 0x40, -1, BoldClue::kRegular, true},  // Italic flag
      {"Helvetica-Oblique", 0, -1, BoldClue::kRegular, true},
      {"TIMES-ITALIC", 0, -1, BoldClue::kRegular, true},
      {"", 0, -1, BoldClue::kRegular, false},
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(BoldFromFont(c.name, c.flags, c.weight, true), c.bold) << c.name << " " << c.weight;
    EXPECT_EQ(IsItalicFont(c.flags, c.name), c.italic) << c.name;
  }
  // A weight the font states decides on its own.
  EXPECT_EQ(BoldFromFont("Calibri", 0, 700, false), BoldClue::kBold);
  EXPECT_EQ(BoldFromFont("Calibri", 0, 599, false), BoldClue::kRegular);
  EXPECT_EQ(BoldFromFont("Calibri-Light", 0, 700, false), BoldClue::kRegular);
}

TEST(FontMappingTest, EstimatedWeightIsBoldOnlyWhenClearlyHeavierThanItsFamily) {
  EXPECT_TRUE(IsClearlyHeavier(570, 345));   // Computer Modern bold extended against roman
  EXPECT_TRUE(IsClearlyHeavier(695, 420));   // Times bold against roman
  EXPECT_FALSE(IsClearlyHeavier(744, 744));  // the family's own body font
  EXPECT_FALSE(IsClearlyHeavier(704, 540));  // a symbol font beside a heavy roman
  EXPECT_FALSE(IsClearlyHeavier(480, 300));  // lighter than medium
  EXPECT_FALSE(IsClearlyHeavier(700, 0));    // no family weight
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
