// SPDX-License-Identifier: BSD-3-Clause
// The straight rules and filled areas of a page, as table detection reads
// them from its vector graphics, and the places where something else is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/page_box.h"

namespace leaf {

// A horizontal or vertical rule on the page, in points (y grows upwards).
struct Rule {
  double position = 0;  // y of a horizontal rule, x of a vertical one
  double from = 0;      // where it starts and ends along its length
  double to = 0;
  double width = 0;     // its thickness
  uint32_t color = 0;   // 0xRRGGBB
};

// A filled rectangle, such as a cell's or a row's background.
struct FilledArea {
  PageBox box;
  uint32_t color = 0;  // 0xRRGGBB
};

struct PageRulings {
  std::vector<Rule> horizontal;   // by position, then start
  std::vector<Rule> vertical;
  std::vector<FilledArea> fills;  // in content order: later ones lie on top
  std::vector<PageBox> drawings;   // curves, slanted lines, shadings
};

}  // namespace leaf
