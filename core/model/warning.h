// SPDX-License-Identifier: BSD-3-Clause
// Something a conversion could not carry over while still writing the
// document: a picture that could not be read, a page that could not be loaded.
// The core says what was lost as a code with its numbers; the programs word
// it for people (messages/).
#pragma once

#include <cstdint>

namespace leaf {

// Each kind of loss. The numbers a kind uses are named beside it.
enum class WarningCode : uint8_t {
  kPicturesUnreadable,     // count: pictures PDFium could not give
  kPicturesBeyondLimit,    // count left out, limit: pictures a page may hold
  kPicturesNotEncoded,     // count: pictures no encoder could make a file of
  kCharactersBeyondLimit,  // count left out, limit: characters a page may hold
  kDrawingBeyondLimit,     // limit: paths and images of a drawing a page may hold
  kPageNotRendered,        // a page to be taken whole as a picture could not be
  kPageNotReloaded,        // a page loaded once could not be again for its pictures
  kPageMissing,            // a page PDFium could not load at all
  kDocumentRebuilt,        // the file was damaged and read from the objects that survive
  kPageBlank,              // a page of a rebuilt file whose content was lost
  // count: characters whose font gives no Unicode for them, left out
  kCharactersUnmapped,
  // count: characters of a font without a character map read in the code
  // page its text is written in; limit: that code page's number (1251)
  kTextReadInCodePage,
  // A scanned page kept as its picture because OCR could not read it: no
  // language data is installed for the languages asked for ...
  kScanNotReadNoLanguage,
  // ... or the words read had too little confidence. count: their mean
  // confidence (0 to 100), limit: the least trusted.
  kScanNotReadLowConfidence,
};
// The last code, for readers of codes that crossed a process boundary.
inline constexpr WarningCode kLastWarningCode = WarningCode::kScanNotReadLowConfidence;

struct Warning {
  int32_t page = 0;  // 1-based; 0 when the whole document is meant
  WarningCode code = WarningCode::kPicturesUnreadable;
  int64_t count = 0;
  int64_t limit = 0;

  bool operator==(const Warning&) const = default;
};

}  // namespace leaf
