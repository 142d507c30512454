// SPDX-License-Identifier: BSD-3-Clause
// The options of one conversion.
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

struct Options {
  bool images = true;
  bool pageBreaks = false;
  bool removeHeaders = true;
  bool headings = true;
  bool scannedPages = true;
  bool tables = false;  // rebuild tables as the document's tables
  bool structure = false;  // links, outline and tagged headings, lists, contents entries
  // Pages set in two or three columns become sections of the document with
  // as many columns; off: the columns' text follows one column after the other.
  bool columns = false;
  int32_t dpi = 150;
  bool compress = false;  // deflate the package's members (smaller files, more time)
  std::string password;  // UTF-8; empty means none
};

}  // namespace leaf
