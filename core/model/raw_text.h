// SPDX-License-Identifier: BSD-3-Clause
// A page's text as the PDF reader measured it, before any layout: every
// character of the text page in its order, with the values the reader asked
// for, and the fonts those characters use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/form_control.h"
#include "core/model/page_box.h"
#include "core/model/raw_structure.h"

namespace leaf {

// A font as the text page names it; characters refer to it by index.
struct RawFont {
  std::string name;  // the raw name, subset tag and style part included
  int weight = -1;   // -1 when unknown
  // Whether the weight was estimated from the descriptor's stem width
  // rather than stated by the font: the reader's PDFium only estimates.
  bool weightIsEstimate = true;
  int flags = 0;       // the font descriptor's flags
  std::string family;  // the family name the embedded font program carries; empty when none
};

struct RawChar {
  uint32_t code = 0;       // the text page's code (a UTF-16 unit or a code point)
  bool generated = false;  // made by the text page (spaces, line ends), not drawn
  // Measured only where MeasuredCode holds and the character is not generated;
  // otherwise the values below keep their defaults.
  bool measured = false;
  double originX = 0;
  double originY = 0;
  bool boxOk = false;
  float boxLeft = 0;  // the loose box, in single precision as the text page gives it
  float boxTop = 0;
  float boxRight = 0;
  float boxBottom = 0;
  double fontSize = 0;  // as reported, before any repair
  int32_t font = -1;    // index into RawPageText::fonts; -1 when unknown
  uint32_t color = 0;   // fill colour as 0xRRGGBB
  bool matrixOk = false;
  float matrixA = 1;    // the character's matrix: (a, b) is its writing direction
  float matrixB = 0;
  float matrixC = 0;
  float matrixD = 1;
  // Which text object drew it: characters next to each other in the page's
  // order with the same number come from one object (one shaped run of
  // glyphs). Counted on the page from 1; 0 when unknown.
  uint32_t textObject = 0;
  // Drawn neither filled nor stroked (text render modes 3 and 7): a text
  // layer put over a scan, say, that the page does not show.
  bool invisible = false;
  // Its font gives no Unicode for its code: `code` is the font's own code
  // (a byte, or a glyph or character id), not a character.
  bool unmapped = false;
  // Read only when the conversion asks for the document's structure.
  int32_t markedContent = -1;  // the marked-content id of the content drawing it; -1 none
  RawArtifact artifact = RawArtifact::kNone;
  // Written in for an interactive form field: index into
  // RawPageText::controls; -1 for the page's own text.
  int32_t control = -1;
};

// Below its box's middle, the share of its size at which a character whose
// box is not known has its middle: about half a lower-case letter.
inline constexpr double kMiddleAboveOrigin = 0.3;

// Where a measured character's middle lies on the page: its box's centre,
// or above its origin where the box is not known.
inline void CharMiddle(const RawChar& c, double& x, double& y) {
  x = c.boxOk ? (static_cast<double>(c.boxLeft) + c.boxRight) / 2 : c.originX;
  y = c.boxOk ? (static_cast<double>(c.boxTop) + c.boxBottom) / 2
              : c.originY + kMiddleAboveOrigin * c.fontSize;
}

struct RawPageText {
  std::vector<RawChar> chars;
  std::vector<RawFont> fonts;
  // Characters of the page past the most one page may hold: not read.
  size_t charsLeftOut = 0;
  int quarterTurnsShown = 0;  // the page's display rotation in quarter turns
  // The part of the page that is shown (media box cut by the crop box).
  bool hasVisibleArea = false;
  PageBox visibleArea;  // in the page's own coordinates
  // The form fields whose values are written into `chars`.
  std::vector<std::shared_ptr<const FormControl>> controls;
};

// Whether a character with this code is measured: everything that can
// print. Line ends, spaces and control codes other than 2 (which some
// producers use for the hyphen) carry no place of their own.
inline bool MeasuredCode(uint32_t code) {
  switch (code) {
    case 9:
    case 10:
    case 13:
    case 32:
    case 160:
    case 12288:
      return false;
    case 2:
      return true;
    default:
      return code > 32;
  }
}

}  // namespace leaf
