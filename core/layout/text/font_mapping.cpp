// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/font_mapping.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/base/utf8.h"

namespace leaf {
namespace {

constexpr int kFlagItalic = 0x40;
constexpr int kFlagForceBold = 0x40000;

// A weight the font states is bold from semibold on (the CSS scale).
constexpr int kBoldWeight = 600;
// An estimated weight (from the stem width) is bold only when it is at least
// medium and this much heavier than its family's most used font: a family's
// bold face comes out 1.5 to 1.7 times its regular (Times 695 / 420,
// Helvetica 700 / 440, Computer Modern 570 / 345), a medium or symbol face
// within 1.3.
constexpr int kLeastEstimatedBoldWeight = 500;
constexpr double kClearlyHeavierRatio = 1.4;

// Family names longer than this are no names.
constexpr size_t kLongestFamilyName = 64;
// A family name names the same font as the PostScript name when both begin
// with the same letters (case and spaces aside): "Times New Roman" and
// "TimesNewRomanPSMT", "Linux Libertine T" and "LinLibertineT", but not
// "Computer Modern" and "CMTT10", which TeX's fonts all carry.
constexpr size_t kFamilyPrefixLetters = 3;

// Endings removed from a glued PostScript family name, pass after pass until
// none is left: the PS/MT marks of Monotype and Adobe names and the style
// words that are never part of a family ("Roman", "Medium" and "Light" are:
// Times New Roman).
constexpr std::string_view kGluedSuffixes[] = {"PSMT",   "PS",   "MT",      "BoldItalic", "BoldOblique",
                                               "Bold",   "Italic", "Oblique", "Regular"};

// Document family names by cleaned PostScript family (spaces and hyphens removed): the
// base-14 and common Office families, including where a glued name splits
// into words. Built once, on first use, and only read afterwards; the
// function-local static makes that initialisation thread-safe.
const std::map<std::string, std::string, std::less<>>& FamilyTable() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"Times", "Times New Roman"},
      {"TimesNewRoman", "Times New Roman"},
      {"TimesRoman", "Times New Roman"},
      {"Helvetica", "Arial"},
      {"Courier", "Courier New"},
      {"CourierNew", "Courier New"},
      {"ArialNarrow", "Arial Narrow"},
      {"ArialBlack", "Arial Black"},
      {"ArialUnicodeMS", "Arial Unicode MS"},
      {"Symbol", "Symbol"},
      {"ZapfDingbats", "Wingdings"},
      {"DejaVuSans", "DejaVu Sans"},
      {"DejaVuSerif", "DejaVu Serif"},
      {"DejaVuSansMono", "DejaVu Sans Mono"},
      {"BookAntiqua", "Book Antiqua"},
      {"BookmanOldStyle", "Bookman Old Style"},
      {"CenturyGothic", "Century Gothic"},
      {"CenturySchoolbook", "Century Schoolbook"},
      {"ComicSansMS", "Comic Sans MS"},
      {"GillSans", "Gill Sans MT"},
      {"LucidaConsole", "Lucida Console"},
      {"LucidaSansUnicode", "Lucida Sans Unicode"},
      {"MicrosoftSansSerif", "Microsoft Sans Serif"},
      {"PalatinoLinotype", "Palatino Linotype"},
      {"SegoeUI", "Segoe UI"},
      {"TrebuchetMS", "Trebuchet MS"},
      {"MinionPro", "Minion Pro"},
      {"MyriadPro", "Myriad Pro"},
      // East Asian families of Windows and Office.
      {"MSMincho", "MS Mincho"},
      {"MSGothic", "MS Gothic"},
      {"MSPMincho", "MS PMincho"},
      {"MSPGothic", "MS PGothic"},
      {"MSUIGothic", "MS UI Gothic"},
      {"YuMincho", "Yu Mincho"},
      {"YuGothic", "Yu Gothic"},
      {"MicrosoftYaHei", "Microsoft YaHei"},
      {"MicrosoftJhengHei", "Microsoft JhengHei"},
      {"MalgunGothic", "Malgun Gothic"},
  };
  return table;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigitAscii(char c) { return c >= '0' && c <= '9'; }
bool IsAlnumAscii(char c) { return IsUpperAscii(c) || IsLowerAscii(c) || IsDigitAscii(c); }

std::string_view WithoutSubsetTag(std::string_view name) {
  // Subset tag "ABCDEF+": the six tag letters themselves are not checked.
  if (name.size() > 7 && name[6] == '+') name.remove_prefix(7);
  return name;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The family table's key: the name without spaces and hyphens.
std::string TableKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c != ' ' && c != '-') key.push_back(c);
  }
  return key;
}

// The table's family name, or the name itself.
std::string LookUp(std::string_view name) {
  const auto& table = FamilyTable();
  const auto found = table.find(TableKey(name));
  return found != table.end() ? found->second : std::string(Trimmed(name));
}

// The first letters and digits of a name, lower-cased.
std::string LeadingLetters(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (out.size() == kFamilyPrefixLetters) break;
    if (IsAlnumAscii(c)) out.push_back(LowerAscii(c));
  }
  return out;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name's words: runs of letters and digits, split where a capital
// follows a small letter or a digit ("ArialBoldMT": Arial, Bold, MT), before
// the last capital of a run of capitals that goes on in small letters
// ("LMRoman": LM, Roman) and between letters and digits.
std::vector<std::string> NameWords(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!IsAlnumAscii(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    if (!word.empty()) {
      const char prev = name[i - 1];
      const bool next = i + 1 < name.size() && IsLowerAscii(name[i + 1]);
      if ((IsUpperAscii(c) && (IsLowerAscii(prev) || IsDigitAscii(prev))) ||
          (IsUpperAscii(c) && IsUpperAscii(prev) && next) || (IsDigitAscii(c) != IsDigitAscii(prev))) {
        words.push_back(std::move(word));
        word.clear();
      }
    }
    word.push_back(LowerAscii(c));
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool IsBoldWord(std::string_view w) {
  return w.ends_with("bold") || w.ends_with("black") || w.ends_with("heavy") || w == "demi";
}

bool IsRegularWord(std::string_view w) {
  return w == "regular" || w == "roman" || w == "roma" || w == "regu" || w == "book" ||
         w == "medium" || w == "normal" || w.ends_with("light");
}

}  // namespace

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                              [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  return it != haystack.end() || needle.empty();
}

std::string UsableProgramFamily(std::string_view programFamily, std::string_view pdfName) {
  const std::string_view family = Trimmed(WithoutSubsetTag(programFamily));
  if (family.empty() || family.size() > kLongestFamilyName || family == "Untitled" ||
      family == WithoutSubsetTag(pdfName)) {
    return {};
  }
  for (size_t i = 0; i < family.size();) {
    const DecodedUtf8 d = DecodeUtf8(family, i);
    if (!d.valid || d.codepoint < 0x20 || d.codepoint == 0x7F) return {};
    i += d.length;
  }
  return std::string(family);
}

std::string MapFontName(std::string_view pdfName, std::string_view programFamily) {
  std::string_view name = WithoutSubsetTag(pdfName);
  const std::string family = UsableProgramFamily(programFamily, pdfName);
  // The program's family where it names this font (a PostScript name in
  // another script, such as a Chinese one, cannot be compared: the
  // program's name is taken).
  if (!family.empty() &&
      (!IsAscii(name) || !IsAscii(family) || LeadingLetters(family) == LeadingLetters(name))) {
    return LookUp(family);
  }
  // Style part after a comma ("Calibri,Bold"); then the whole name may be a
  // family with a hyphen of its own ("MS-Mincho").
  size_t cut = name.find(',');
  if (cut != std::string_view::npos && cut > 0) name = name.substr(0, cut);
  if (FamilyTable().count(TableKey(name)) > 0) return LookUp(name);
  // Style part after the first hyphen ("Arial-BoldMT").
  cut = name.find('-');
  if (cut != std::string_view::npos && cut > 0) name = name.substr(0, cut);
  for (bool removed = true; removed;) {
    removed = false;
    for (std::string_view suffix : kGluedSuffixes) {
      if (name.size() > suffix.size() + 2 && name.ends_with(suffix)) {
        name.remove_suffix(suffix.size());
        removed = true;
      }
    }
  }
  return LookUp(name);
}

BoldClue BoldFromFont(std::string_view pdfName, int flags, int weight, bool weightIsEstimate) {
  bool regular = false;
  for (const std::string& word : NameWords(WithoutSubsetTag(pdfName))) {
    if (IsBoldWord(word)) return BoldClue::kBold;
    regular = regular || IsRegularWord(word);
  }
  if (regular) return BoldClue::kRegular;
  if (flags & kFlagForceBold) return BoldClue::kBold;
  if (weight <= 0) return BoldClue::kRegular;
  if (!weightIsEstimate) return weight >= kBoldWeight ? BoldClue::kBold : BoldClue::kRegular;
  return BoldClue::kByWeight;
}

bool IsClearlyHeavier(int weight, int familyWeight) {
  return weight >= kLeastEstimatedBoldWeight && familyWeight > 0 &&
         weight >= kClearlyHeavierRatio * familyWeight;
}

bool IsItalicFont(int flags, std::string_view pdfName) {
  return (flags & kFlagItalic) != 0 || ContainsNoCase(pdfName, "italic") ||
         ContainsNoCase(pdfName, "oblique");
}

}  // namespace leaf
