// SPDX-License-Identifier: BSD-3-Clause
// The options of one conversion. What each one is called on a command line,
// in a help text and on the desktop is in option_table.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace leaf {

// The resolution of rendered pages and figures, in pixels per inch: at least
// one pixel a point, and at most 600, which bounds the bitmap of a page (a
// US Letter page at 600 is 5100 x 6600 pixels, about 135 MB, and the
// encoder's buffer takes as much again). Rendering keeps any other value
// within these; the programs refuse one outside them.
inline constexpr int32_t kLeastDpi = 72;
inline constexpr int32_t kMostDpi = 600;

// Whether `text` has the form of a list of OCR languages, "eng+deu": names
// of letters, digits and underscores joined by "+". Each names a data file,
// so nothing else (no path) is taken.
inline bool IsOcrLanguageList(std::string_view text) {
  if (text.empty() || text.front() == '+' || text.back() == '+') return false;
  char before = '+';
  for (char c : text) {
    const bool name = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_';
    if (!name && !(c == '+' && before != '+')) return false;
    before = c;
  }
  return true;
}

struct Options {
  bool images = true;
  bool pageBreaks = false;
  bool removeHeaders = true;
  // The running heads removed go into the document's page header and footer
  // (the page number as a field) instead of being dropped.
  bool wordHeaders = false;
  bool headings = true;
  bool scannedPages = true;
  bool tables = true;  // rebuild tables as the document's tables
  bool structure = true;  // links, outline and tagged headings, lists, contents entries
  // Pages set in two or three columns become sections of the document with
  // as many columns; off: the columns' text follows one column after the other.
  bool columns = false;
  int32_t dpi = 150;
  bool compress = true;  // deflate the package's members (smaller files, more time)
  // An output file that already exists is kept: nothing is converted, and
  // one that appears while the conversion runs is not replaced either.
  bool keepExisting = false;
  std::string password;  // UTF-8; empty means none
  // Scanned pages are read by OCR into editable text; off: kept as pictures.
  bool ocr = true;
  // The languages scans are read in, as "eng+deu"; empty: chosen from the
  // installed ones and the document's declared language.
  std::string ocrLanguages;

  bool operator==(const Options&) const = default;
};

}  // namespace leaf
