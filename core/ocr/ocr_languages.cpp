// SPDX-License-Identifier: BSD-3-Clause
#include "core/ocr/ocr_languages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace leaf {
namespace {

// Where Debian's tesseract-ocr-* packages put the data, unless the build
// found it elsewhere.
#ifndef LEAF_TESSDATA_FOLDER
#define LEAF_TESSDATA_FOLDER "/usr/share/tesseract-ocr/5/tessdata"
#endif

constexpr std::string_view kDataSuffix = ".traineddata";
// Data files that are no language of text: script and orientation
// detection, and equations.
constexpr std::string_view kNotLanguages[] = {"osd", "equ"};
constexpr std::string_view kEnglish = "eng";

// A document declares its language as a two-letter code; the engine names
// its data with three letters (and a script for Chinese).
constexpr std::pair<std::string_view, std::string_view> kDeclaredToData[] = {
    {"ar", "ara"}, {"bg", "bul"}, {"ca", "cat"}, {"cs", "ces"}, {"da", "dan"}, {"de", "deu"},
    {"el", "ell"}, {"en", "eng"}, {"es", "spa"}, {"et", "est"}, {"fa", "fas"}, {"fi", "fin"},
    {"fr", "fra"}, {"he", "heb"}, {"hi", "hin"}, {"hr", "hrv"}, {"hu", "hun"}, {"id", "ind"},
    {"it", "ita"}, {"ja", "jpn"}, {"ko", "kor"}, {"lt", "lit"}, {"lv", "lav"}, {"nb", "nor"},
    {"nl", "nld"}, {"no", "nor"}, {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"},
    {"sk", "slk"}, {"sl", "slv"}, {"sr", "srp"}, {"sv", "swe"}, {"th", "tha"}, {"tr", "tur"},
    {"uk", "ukr"}, {"vi", "vie"}, {"zh", "chi_sim"},
};

bool Installed(const std::vector<std::string>& installed, std::string_view language) {
  return std::find(installed.begin(), installed.end(), language) != installed.end();
}

// The engine's name for a declared language tag ("de-CH" -> "deu"); empty
// when there is none.
std::string DataNameOf(std::string_view declared) {
  std::string primary;
  for (char c : declared) {
    if (c == '-' || c == '_') break;
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (primary.size() == 3) return primary;  // already the three-letter form
  for (const auto& [tag, data] : kDeclaredToData) {
    if (tag == primary) return std::string(data);
  }
  return {};
}

}  // namespace

std::string OcrDataFolder() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  return prefix != nullptr && *prefix != '\0' ? std::string(prefix) : LEAF_TESSDATA_FOLDER;
}

std::vector<std::string> InstalledOcrLanguages() {
  std::vector<std::string> languages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(OcrDataFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= kDataSuffix.size() ||
        name.compare(name.size() - kDataSuffix.size(), kDataSuffix.size(), kDataSuffix) != 0) {
      continue;
    }
    std::string language = name.substr(0, name.size() - kDataSuffix.size());
    if (std::find(std::begin(kNotLanguages), std::end(kNotLanguages), language) !=
        std::end(kNotLanguages)) {
      continue;
    }
    languages.push_back(std::move(language));
  }
  std::sort(languages.begin(), languages.end());
  return languages;
}

std::vector<std::string> SplitOcrLanguages(std::string_view languages) {
  std::vector<std::string> parts;
  while (!languages.empty()) {
    const size_t plus = languages.find('+');
    const std::string_view part = languages.substr(0, plus);
    if (!part.empty()) parts.emplace_back(part);
    if (plus == std::string_view::npos) break;
    languages.remove_prefix(plus + 1);
  }
  return parts;
}

bool OcrLanguagesInstalled(std::string_view languages) {
  const std::vector<std::string> asked = SplitOcrLanguages(languages);
  if (asked.empty()) return false;
  const std::vector<std::string> installed = InstalledOcrLanguages();
  return std::all_of(asked.begin(), asked.end(),
                     [&](const std::string& language) { return Installed(installed, language); });
}

std::string DefaultOcrLanguages(std::string_view declared,
                                const std::vector<std::string>& installed) {
  const std::string own = DataNameOf(declared);
  const bool english = Installed(installed, kEnglish);
  if (!own.empty() && Installed(installed, own)) {
    // English words turn up in most documents: read them too.
    return own == kEnglish || !english ? own : own + "+" + std::string(kEnglish);
  }
  if (english) return std::string(kEnglish);
  return installed.empty() ? std::string() : installed.front();
}

}  // namespace leaf
