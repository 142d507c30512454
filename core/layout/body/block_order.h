// SPDX-License-Identifier: BSD-3-Clause
// The order a reader takes a page's blocks (paragraphs, tables, pictures)
// in, from where they stand on the page.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/page_box.h"

namespace leaf {

// Whether `upper` stands above `lower`: each one's middle lies beyond the
// other's edge, so blocks that touch or overlap a little still count.
bool StandsAbove(const PageBox& upper, const PageBox& lower);

// The indexes of `boxes` in reading order. A block comes after every block
// above it that shares some of its width (a title before the table under
// it, a footer after the text); blocks side by side (columns, a picture
// beside its text) keep the order given, and so do blocks with an empty box
// (turned text). An order that already reads so is returned as it is.
// The blocks of `keptInOrder` (ascending indexes) keep their given order
// among themselves.
std::vector<size_t> ReadingOrder(const std::vector<PageBox>& boxes,
                                 const std::vector<size_t>& keptInOrder = {});

}  // namespace leaf
