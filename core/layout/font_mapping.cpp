#include "core/layout/font_mapping.h"

#include <algorithm>
#include <map>

namespace leaf {
namespace {

constexpr int kFlagItalic = 0x40;
constexpr int kFlagForceBold = 0x40000;

// Tried in this order, pass after pass, until a pass removes nothing.
constexpr std::string_view kStyleSuffixes[] = {
    "PSMT", "PS", "MT", "BoldItalic", "BoldOblique", "Bold",
    "Italic", "Oblique", "Regular", "Roman", "Medium", "Light"};

constexpr std::string_view kBoldMarkers[] = {"bold", "black", "heavy", "semibold", "demi"};

// Cleaned PostScript family names whose Word name differs from the spaced
// name. Built once, on first use, and only read afterwards; the function-local
// static makes that initialisation thread-safe.
const std::map<std::string, std::string, std::less<>>& FamilyTable() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"Times", "Times New Roman"},
      {"Helvetica", "Arial"},
      {"Courier", "Courier New"},
      {"Deja Vu Sans", "DejaVu Sans"},
      {"Deja Vu Serif", "DejaVu Serif"},
      {"Deja Vu Sans Mono", "DejaVu Sans Mono"},
      {"Arial Narrow", "Arial Narrow"},
      {"Symbol", "Symbol"},
      {"Zapf Dingbats", "Wingdings"},
  };
  return table;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                              [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  return it != haystack.end() || needle.empty();
}

std::string MapFontName(std::string_view pdfName) {
  std::string_view name = pdfName;
  // Subset tag "ABCDEF+": the six tag letters themselves are not checked.
  if (name.size() > 7 && name[6] == '+') name.remove_prefix(7);
  // Style part after the first '-' or ',' ("Arial-BoldMT", "Calibri,Bold").
  const size_t cut = name.find_first_of("-,");
  if (cut != std::string_view::npos && cut > 0) name = name.substr(0, cut);
  // Style suffixes glued to the family ("ArialMT", "TimesNewRomanPSMT").
  for (bool removed = true; removed;) {
    removed = false;
    for (std::string_view suffix : kStyleSuffixes) {
      if (name.size() > suffix.size() + 2 && name.ends_with(suffix)) {
        name.remove_suffix(suffix.size());
        removed = true;
      }
    }
  }
  // "CourierNew" -> "Courier New"; runs of capitals ("ABCFont") stay as they are.
  std::string spaced;
  spaced.reserve(name.size() + 4);
  for (size_t i = 0; i < name.size(); ++i) {
    if (i >= 1 && IsUpperAscii(name[i]) && IsLowerAscii(name[i - 1])) spaced.push_back(' ');
    spaced.push_back(name[i]);
  }
  const auto& table = FamilyTable();
  const auto found = table.find(spaced);
  return found != table.end() ? found->second : spaced;
}

bool IsBoldFont(int weight, int flags, std::string_view pdfName) {
  if (weight >= 600) return true;
  if (flags & kFlagForceBold) return true;
  for (std::string_view marker : kBoldMarkers) {
    if (ContainsNoCase(pdfName, marker)) return true;
  }
  return false;
}

bool IsItalicFont(int flags, std::string_view pdfName) {
  return (flags & kFlagItalic) != 0 || ContainsNoCase(pdfName, "italic") ||
         ContainsNoCase(pdfName, "oblique");
}

}  // namespace leaf
