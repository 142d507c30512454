// SPDX-License-Identifier: BSD-3-Clause
// The records that carry a page's text from line building to the markup:
// characters placed on a line, runs of one style, finished lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/form_control.h"

namespace leaf {

// What separates a character from the one before it on its line.
enum class Gap : uint8_t { kNone, kSpace, kTab };

// Links and tagged elements a character can refer to on one page: indices
// beyond this are not kept (the character is then taken as plain text).
constexpr int32_t kMostPageMarks = 32767;

struct TextChar {
  uint32_t codepoint = 0;
  int16_t link = -1;     // index into the page's links; -1 none
  int16_t element = -1;  // index into the page's tagged elements; -1 none
  double x0 = 0;
  double x1 = 0;
  double originX = 0;  // where the glyph was drawn from: the order of a shaped run
  double size = 0;
  int32_t style = 0;  // index into the page's style table
  Gap gapBefore = Gap::kNone;
  bool rightToLeft : 1 = false;  // written right to left (an odd bidi level)
  // Set smaller and above the line's baseline, as a superscript is (a note's
  // mark, an exponent).
  bool raised : 1 = false;
  // Index into the page's decorations (PageContent::decorations); -1 none.
  int16_t decoration = -1;
};

// Emptied character vectors that keep their storage for reuse.
using SpareChars = std::vector<std::vector<TextChar>>;

// Lines and fills the page draws with a run's glyphs: a line under them, a
// line through them, a fill behind them.
struct TextDecoration {
  bool underline = false;
  bool strike = false;
  bool shaded = false;
  uint32_t underlineColor = 0;  // 0xRRGGBB
  uint32_t shading = 0;         // 0xRRGGBB, when shaded

  bool operator==(const TextDecoration&) const = default;
};

// Decorations one page may tell apart: the index must fit TextChar.
constexpr size_t kMostPageDecorations = 32767;

struct TextRun {
  std::string text;
  std::string font;
  double size = 0;
  bool bold = false;
  bool italic = false;
  uint32_t color = 0;
  // Glyphs drawn wider or narrower than the font makes them (horizontal
  // scaling), in percent; and room added after every character, in points
  // (character spacing; negative: closer).
  int32_t widthPercent = 100;
  double letterSpacing = 0;
  bool rightToLeft = false;  // Arabic or Hebrew text; never set in the style table
  // For bold that only the weight can tell, decided once the whole document
  // is read (ResolveBoldByWeight): the font's weight, the number of its
  // family in the document (-1 when either is unknown), and whether bold is
  // still to be decided that way.
  int32_t weight = -1;
  int32_t weightFamily = -1;
  bool boldByWeight = false;
  // On a line: index into the page's links; in a paragraph: into the
  // paragraph's hyperlinks. -1: no link.
  int32_t link = -1;
  TextDecoration decoration;  // never set in the style table
  // Every character of the run is raised (TextChar::raised); never set in
  // the style table.
  bool raised = false;
  // The mark of a footnote: in a paragraph, the run stands for the
  // reference to the document's footnote of this index (its text is the
  // mark as printed). -1: none.
  int32_t footnote = -1;
  // The interactive form field whose value the run shows; null for text.
  std::shared_ptr<const FormControl> control;
};

// Where one word of a finished line lies: its characters' extent across the
// line and its bytes in the line's text.
struct WordPlace {
  float x0 = 0;
  float x1 = 0;
  uint32_t begin = 0;  // byte offsets into TextLine::text
  uint32_t end = 0;
};

struct TextLine {
  std::vector<TextChar> chars;
  std::vector<TextRun> runs;
  double x0 = 1e9;
  double x1 = -1e9;
  double top = -1e9;
  double bottom = 1e9;
  double baseline = 0;
  double fontSize = 0;
  bool reordered = false;
  int32_t charCount = 0;
  std::string text;
  bool rightToLeft = false;  // the line's base direction; its runs are in logical order
  // Degrees by which the line's writing direction is turned from the page's
  // text, counterclockwise; 0 for upright text. A turned line's x0, x1, top
  // and bottom are the page-frame box around it.
  double angle = 0;
  std::vector<WordPlace> words;  // kept only for table detection
  int32_t element = -1;  // the tagged element holding most of its characters; -1 none
  double afterFirstGap = 0;  // where the text after its first space or tab starts (x1 when none)
  // It starts with a tick box or radio button the page draws: the mark is
  // the answer's own, never a list's label.
  bool startsWithFormMark = false;
};

}  // namespace leaf
