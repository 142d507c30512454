// SPDX-License-Identifier: BSD-3-Clause
// The warnings of a page's pictures: those that could not be read, were
// beyond a page's limit or could not be encoded, and a page that could not
// be rendered; and of a page whose text or drawing was read only up to a
// page's limits.
#pragma once

#include <string>
#include <vector>

#include "core/model/raw_graphics.h"
#include "core/model/raw_text.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"

namespace leaf {

// The page with this index (from 0) lost what `text` says.
void Warn(std::vector<Warning>& warnings, int index, std::string text);

void WarnUnread(std::vector<Warning>& warnings, int index, const PictureReadCounts& counts);

void WarnNotEncoded(std::vector<Warning>& warnings, int index, int notEncoded);

// A page read only up to a limit: what was kept is as much as a page may hold.
void WarnTextCutShort(std::vector<Warning>& warnings, int index, const RawPageText& raw);
void WarnDrawingCutShort(std::vector<Warning>& warnings, int index, const RawPageGraphics& graphics);

// A page to be rendered whole that could not be.
constexpr const char* kNotRendered = "the page could not be rendered as a picture; it is missing";

}  // namespace leaf
