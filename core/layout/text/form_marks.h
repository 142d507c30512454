// SPDX-License-Identifier: BSD-3-Clause
// Tick boxes and radio buttons a page draws as small paths beside its text
// (an exam sheet's answers, a printed form's choices): found among the
// page's drawing, written into its text as the characters that show them,
// so that each answer keeps its mark and its own line, and taken out of the
// drawing, so that a column of boxes becomes neither a figure nor a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/page.h"
#include "core/model/page_box.h"
#include "core/model/raw_graphics.h"
#include "core/model/raw_text.h"

namespace leaf {

enum class FormMarkKind : uint8_t {
  kBox,          // an empty square: U+2610 ☐
  kMarkedBox,    // a square crossed, ticked or filled: U+2612 ☒
  kCircle,       // an empty circle: U+25CB ○
  kMarkedCircle  // a circle with a dot in it or filled: U+25C9 ◉
};

// The character written for a mark of this kind.
uint32_t FormMarkCode(FormMarkKind kind);

struct FormMark {
  FormMarkKind kind = FormMarkKind::kBox;
  // The outline's drawn box, with any tick or dot drawn over it.
  PageBox box;
  // The raw character the mark stands before: the first of the word it
  // belongs to.
  size_t before = 0;
};

// The marks the page draws: closed paths, about square or round, stroked,
// with sides between 0.4 and 1.5 times the size of the text beside them, on
// that text's height, at the start of a line or before a word (never over a
// character), standing apart from other squares and not filled with a
// colour (a grid's cells, swatches and a chart's keys are no marks), in the
// order of the characters they stand before. Only upright text is looked
// at: its characters share the drawing's coordinates.
std::vector<FormMark> FindFormMarks(const RawPageText& raw, const RawPageGraphics& graphics);

// Writes the marks into the raw text, each as a character at its place on
// the line of the word it stands before, in that word's font and size,
// followed by a space. `marks` as FindFormMarks gave them.
void WriteFormMarks(RawPageText& raw, const std::vector<FormMark>& marks);

// Sets TextLine::startsWithFormMark on the upright lines of the page that
// start with one of page.formMarks.
void FlagFormMarkLines(PageContent& page);

// Takes the path objects that lie within the given marks' boxes (the
// outlines and what is drawn in them) out of the drawing.
void DropFormMarkPaths(RawPageGraphics& graphics, const std::vector<PageBox>& marks);

}  // namespace leaf
