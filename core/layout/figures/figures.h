// SPDX-License-Identifier: BSD-3-Clause
// Vector figures: which of a page's path objects form a drawing (a chart, a
// plot, a diagram), where it lies, and which text and pictures are part of it.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/page.h"
#include "core/model/raw_graphics.h"

namespace leaf {

struct Figure {
  PageBox box;                   // the area to render as one picture, on the page
  std::vector<size_t> lines;    // indexes into page.lines of the labels inside it
  std::vector<size_t> pictures;  // indexes into page.pictures drawn inside it
};

// The page's figures, in the order of their tops (highest first). Not
// figures: rules and underlines, page borders and backgrounds, frames and
// fills around text (tables, boxed listings), anything smaller than
// kSmallestFigureSide either way. `page` holds the page's lines and
// pictures as read. Objects inside `tableAreas` (ruled tables) are no part
// of any figure.
std::vector<Figure> FindFigures(const RawPageGraphics& graphics, const PageContent& page,
                                const std::vector<PageBox>& tableAreas = {});

// Whether any object of the page draws (a curve, a slanted line, a dark bar,
// a shading): without one FindFigures finds no figure, whatever the page's
// text and pictures.
bool HasDrawing(const RawPageGraphics& graphics);

// Removes the figure's labels from page.lines and its pictures from
// page.pictures (indexes as FindFigures gave them, for all figures at once).
void RemoveFigureContent(const std::vector<Figure>& figures, PageContent& page);

// Figures smaller than this (points) either way are decoration, not drawings.
constexpr double kSmallestFigureSide = 20;

}  // namespace leaf
