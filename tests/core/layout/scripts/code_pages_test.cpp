// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/scripts/code_pages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace leaf {
namespace {

// The UTF-8 text in the code page `name`, through the C library.
std::string Encoded(const std::string& text, const char* name) {
  iconv_t cd = iconv_open(name, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
  std::string in = text;
  std::string out(text.size(), '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << text;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// The counts of a font whose unmapped codes are these bytes.
CodeByteCounts CountsOf(const std::string& bytes) {
  CodeByteCounts counts;
  for (unsigned char byte : bytes) ++counts.unmapped[byte];
  return counts;
}

const std::string kRussian =
    "Многое из включённого в это введение материала исходит из австрийского введения, "
    "написанного на немецком языке";
const std::string kGreek =
    "Η γλώσσα είναι το σύστημα επικοινωνίας που χρησιμοποιούν οι άνθρωποι για να "
    "εκφράσουν τις σκέψεις τους";

TEST(CodePagesTest, GuessesTheCodePageOfAFontsWholeText) {
  const struct {
    const char* name;
    std::string bytes;
    CodePage expected;
  } cases[] = {
      {"Russian in Windows-1251", Encoded(kRussian, "CP1251"), CodePage::kWindows1251},
      {"Russian in KOI8-R", Encoded(kRussian, "KOI8-R"), CodePage::kKoi8R},
      {"Greek in Windows-1253", Encoded(kGreek, "CP1253"), CodePage::kWindows1253},
      // Latin languages with many accents are Latin-1 text: left alone.
      {"French", Encoded("Là-bas, près de l'église, où l'été dernier les élèves étaient déjà "
                         "réunis à côté du théâtre", "LATIN1"), CodePage::kNone},
      {"German", Encoded("Über die Brücke gingen fünf Männer, müde und hungrig, zur Hütte am "
                         "Fluss, wo Käse wartete", "LATIN1"), CodePage::kNone},
      {"Portuguese", Encoded("Não é fácil: a informação está lá, mas ninguém a lê com atenção "
                             "às vezes", "LATIN1"), CodePage::kNone},
      // Too few letters to tell.
      {"one Russian word", Encoded("Предисловие", "CP1251"), CodePage::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuessCodePage(CountsOf(c.bytes)), c.expected);
  }
  // Letters the font does map speak for its codes being what they say.
  CodeByteCounts mostlyMapped = CountsOf(Encoded(kRussian, "CP1251"));
  mostlyMapped.mappedLetters = 500;
  EXPECT_EQ(GuessCodePage(mostlyMapped), CodePage::kNone);
}

TEST(CodePagesTest, ReadsTheHighHalfAgainAndKeepsWordPlaces) {
  // "Ïðèâåò, world" is how Windows-1251 "Привет" reads as Latin-1.
  std::string text = "\xC3\x8F\xC3\xB0\xC3\xA8\xC3\xA2\xC3\xA5\xC3\xB2, world \xC2\xB9";
  std::vector<uint32_t> offsets;
  EXPECT_EQ(ReadInCodePage(CodePage::kWindows1251, text, &offsets), 7);
  EXPECT_EQ(text, "Привет, world №");
  ASSERT_EQ(offsets.size(), 23u);
  EXPECT_EQ(offsets[12], 12u);  // the comma stays where it was
  EXPECT_EQ(offsets[20], 20u);  // "№" takes three bytes where "¹" took two
  EXPECT_EQ(offsets[22], 23u);
}

}  // namespace
}  // namespace leaf
