// SPDX-License-Identifier: BSD-3-Clause
// Options, result and callbacks of one conversion.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/conversion_error.h"
#include "core/model/conversion_options.h"
#include "core/model/picture.h"
#include "core/model/warning.h"

namespace leaf {

struct ConvertResult {
  bool ok = false;
  bool cancelled = false;
  bool passwordRequired = false;
  // With Options::keepExisting: the output existed and was left as it was;
  // nothing was written, and that is no failure (ok stays false, no error).
  bool keptExisting = false;
  ConversionError error;  // code kNone on success
  int32_t pages = 0;
  int32_t paragraphs = 0;
  int32_t images = 0;
  int32_t scannedPages = 0;
  std::vector<Warning> warnings;  // in page order
};

// Called after each page with the count of pages done so far and the page
// count; false cancels. A scanned page read by OCR is done once it is read, so
// the count may stay while scans are read and catch up after.
using ProgressCallback = std::function<bool(int page, int pageCount)>;

}  // namespace leaf
