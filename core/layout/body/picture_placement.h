// SPDX-License-Identifier: BSD-3-Clause
// Where a picture sits across its page, and whether it lies under the
// page's text.
#pragma once

#include <cstddef>
#include <vector>

#include "core/model/body.h"
#include "core/model/page.h"

namespace leaf {

// Horizontal alignment of a picture paragraph from the picture's place on its page.
Alignment PictureAlignment(const PageContent& page, double left, double right);

// Whether text lies on the picture (a letterhead logo, a background, a
// watermark): some line of the page has half its box or more on it.
bool PictureUnderText(const PageContent& page, const PagePicture& picture);

// Whether text stands beside the picture: one of `lines` (the boxes of the
// page's lines in its text's flow) lies level with it, half its height or
// more within the picture's, and shares none of its width.
bool TextBesidePicture(const std::vector<PageBox>& lines, const PagePicture& picture);

// Whether another of the page's pictures lies partly over or under this one.
bool OverlapsAnotherPicture(const PageContent& page, size_t index);

}  // namespace leaf
