// SPDX-License-Identifier: BSD-3-Clause
// The warnings of a page's pictures: those that could not be read, were
// beyond a page's limit or could not be encoded, and a page that could not
// be rendered; of a page whose text or drawing was read only up to a page's
// limits; and of a page that could not be loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model/raw_graphics.h"
#include "core/model/raw_text.h"
#include "core/model/warning.h"
#include "core/pdf/page_reader.h"

namespace leaf {

// The page with this index (from 0) lost what `code` says.
void Warn(std::vector<Warning>& warnings, int index, WarningCode code, int64_t count = 0,
          int64_t limit = 0);

void WarnUnread(std::vector<Warning>& warnings, int index, const PictureReadCounts& counts);

void WarnNotEncoded(std::vector<Warning>& warnings, int index, int notEncoded);

// A page read only up to a limit: what was kept is as much as a page may hold.
void WarnTextCutShort(std::vector<Warning>& warnings, int index, const RawPageText& raw);
// Characters of the page whose font gives no Unicode for them, replaced.
void WarnUnmapped(std::vector<Warning>& warnings, int index, int64_t replaced);
void WarnDrawingCutShort(std::vector<Warning>& warnings, int index, const RawPageGraphics& graphics);

}  // namespace leaf
