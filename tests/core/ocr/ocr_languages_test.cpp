// SPDX-License-Identifier: BSD-3-Clause
#include "core/ocr/ocr_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/conversion_options.h"

namespace leaf {
namespace {

TEST(OcrLanguagesTest, DefaultFollowsTheDeclaredLanguageWhenInstalled) {
  const std::vector<std::string> englishGerman = {"deu", "eng"};
  const std::vector<std::string> germanFrench = {"deu", "fra"};
  struct Case {
    const char* declared;
    const std::vector<std::string>& installed;
    const char* expected;
  } cases[] = {
      {"de-CH", englishGerman, "deu+eng"},
      {"DE", englishGerman, "deu+eng"},
      {"en-US", englishGerman, "eng"},
      {"fr", englishGerman, "eng"},    // not installed: English
      {"", englishGerman, "eng"},
      {"fra", germanFrench, "fra"},    // no English to add
      {"it", germanFrench, "deu"},     // neither: the first installed
  };
  for (const Case& c : cases) {
    // The language part of the declared tag is matched without regard to case ("DE" and "de-CH"
    // give deu), and eng is added when it is installed. When the declared language is missing, eng
    // is used, then the first installed code.
    EXPECT_EQ(DefaultOcrLanguages(c.declared, c.installed), c.expected) << c.declared;
  }
  // With nothing installed the result is empty.
  EXPECT_EQ(DefaultOcrLanguages("en", {}), "");
}

TEST(OcrLanguagesTest, ListsTakeOnlyNamesJoinedByPlus) {
  // A list is one or more names joined by single plus signs. Empty parts, spaces, slashes and dots
  // make it invalid.
  for (const char* good : {"eng", "eng+deu", "chi_sim+eng", "script_Latin"}) {
    EXPECT_TRUE(IsOcrLanguageList(good)) << good;
  }
  for (const char* bad : {"", "+", "eng+", "+eng", "eng++deu", "../eng", "eng deu", "/tmp/x"}) {
    EXPECT_FALSE(IsOcrLanguageList(bad)) << bad;
  }
  EXPECT_EQ(SplitOcrLanguages("eng+deu"), (std::vector<std::string>{"eng", "deu"}));
  // An unknown name counts as not installed.
  EXPECT_FALSE(OcrLanguagesInstalled("zzz"));
}

}  // namespace
}  // namespace leaf
