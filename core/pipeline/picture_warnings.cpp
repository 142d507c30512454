// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/picture_warnings.h"

#include <utility>

namespace leaf {
namespace {

// "1 picture could not be read", "3 pictures could not be read".
std::string PictureCount(int count, const std::string& what) {
  return std::to_string(count) + (count == 1 ? " picture " : " pictures ") + what;
}

}  // namespace

void Warn(std::vector<Warning>& warnings, int index, std::string text) {
  warnings.push_back(Warning{index + 1, std::move(text)});
}

void WarnUnread(std::vector<Warning>& warnings, int index, const PictureReadCounts& counts) {
  if (counts.unreadable > 0) Warn(warnings, index, PictureCount(counts.unreadable, "could not be read"));
  if (counts.beyondLimit > 0) {
    Warn(warnings, index,
         PictureCount(counts.beyondLimit, "beyond the " + std::to_string(kMaxPicturesPerPage) +
                                              " a page may hold were left out"));
  }
}

void WarnNotEncoded(std::vector<Warning>& warnings, int index, int notEncoded) {
  if (notEncoded > 0) Warn(warnings, index, PictureCount(notEncoded, "could not be encoded"));
}

void WarnTextCutShort(std::vector<Warning>& warnings, int index, const RawPageText& raw) {
  if (raw.charsLeftOut == 0) return;
  Warn(warnings, index,
       std::to_string(raw.charsLeftOut) + (raw.charsLeftOut == 1 ? " character" : " characters") +
           " beyond the " + std::to_string(raw.chars.size()) + " a page may hold were left out");
}

void WarnDrawingCutShort(std::vector<Warning>& warnings, int index, const RawPageGraphics& graphics) {
  if (!graphics.cutShort) return;
  Warn(warnings, index,
       "the paths and images of the drawing beyond the " +
           std::to_string(graphics.objects.size() + graphics.images.size()) +
           " a page may hold were left out");
}

}  // namespace leaf
