// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/picture_warnings.h"

namespace leaf {

void Warn(std::vector<Warning>& warnings, int index, WarningCode code, int64_t count,
          int64_t limit) {
  // The warning names the page from 1, so index 0 is told as page 1.
  warnings.push_back(Warning{index + 1, code, count, limit});
}

// Each warning is added only for a positive count; pictures beyond the limit carry
// kMaxPicturesPerPage as their limit.
void WarnUnread(std::vector<Warning>& warnings, int index, const PictureReadCounts& counts) {
  if (counts.unreadable > 0) {
    Warn(warnings, index, WarningCode::kPicturesUnreadable, counts.unreadable);
  }
  if (counts.beyondLimit > 0) {
    Warn(warnings, index, WarningCode::kPicturesBeyondLimit, counts.beyondLimit,
         kMaxPicturesPerPage);
  }
}

void WarnNotEncoded(std::vector<Warning>& warnings, int index, int notEncoded) {
  if (notEncoded > 0) Warn(warnings, index, WarningCode::kPicturesNotEncoded, notEncoded);
}

void WarnTextCutShort(std::vector<Warning>& warnings, int index, const RawPageText& raw) {
  if (raw.charsLeftOut == 0) return;
  // The count is the characters left out and the limit is those kept: 120 left out with 5000 kept
  // gives count 120, limit 5000.
  Warn(warnings, index, WarningCode::kCharactersBeyondLimit, raw.charsLeftOut,
       static_cast<int64_t>(raw.chars.size()));
}

void WarnUnmapped(std::vector<Warning>& warnings, int index, int64_t replaced) {
  if (replaced > 0) Warn(warnings, index, WarningCode::kCharactersUnmapped, replaced);
}

void WarnDrawingCutShort(std::vector<Warning>& warnings, int index, const RawPageGraphics& graphics) {
  if (!graphics.cutShort) return;
  // No count of what was left out is kept, so count is 0; the limit is the drawing objects plus
  // images that were kept.
  Warn(warnings, index, WarningCode::kDrawingBeyondLimit, 0,
       static_cast<int64_t>(graphics.objects.size() + graphics.images.size()));
}

}  // namespace leaf
