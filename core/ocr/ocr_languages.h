// SPDX-License-Identifier: BSD-3-Clause
// Which OCR languages are installed, and which to read a document in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace leaf {

// The folder the language data is read from: TESSDATA_PREFIX when set,
// else the one the system's packages install into.
std::string OcrDataFolder();

// The installed languages ("eng", "deu", ...), sorted; the script-detection
// and equation data are not languages.
std::vector<std::string> InstalledOcrLanguages();

// The languages of "eng+deu", in order; empty parts left out.
std::vector<std::string> SplitOcrLanguages(std::string_view languages);

// Whether every language of "eng+deu" is installed (and there is one).
bool OcrLanguagesInstalled(std::string_view languages);

// The languages to read a document in when the user names none: the
// document's declared language (a BCP 47 tag such as "de-CH") when its data
// is installed, with English when that is installed too; else English; else
// the first installed language. Empty when none is installed.
std::string DefaultOcrLanguages(std::string_view declared,
                                const std::vector<std::string>& installed);

}  // namespace leaf
