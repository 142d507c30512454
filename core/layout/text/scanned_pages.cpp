// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/scanned_pages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/layout/text/page_lines.h"

namespace leaf {
namespace {

// The union of the pictures is measured on a grid of this many cells a side
// over the box they span: a cell counts when its centre is covered. That is
// exact to a cell's width at each picture's edge, far finer than the share
// asked about, and costs no more than the cells each picture covers.
constexpr int kGridCells = 64;

}  // namespace

bool HasTooLittleText(const PageContent& page) { return LineCharCount(page) < kFewestTextChars; }

double PictureShare(const std::vector<PageBox>& pictures, double pageArea) {
  if (!(pageArea > 0)) return 0;
  PageBox span{};
  bool any = false;
  for (const PageBox& box : pictures) {
    if (box.Empty() || !std::isfinite(box.Width()) || !std::isfinite(box.Height())) continue;
    span = any ? PageBox{std::min(span.left, box.left), std::min(span.bottom, box.bottom),
                         std::max(span.right, box.right), std::max(span.top, box.top)}
               : box;
    any = true;
  }
  if (!any) return 0;
  const double cellWidth = span.Width() / kGridCells;
  const double cellHeight = span.Height() / kGridCells;
  std::vector<char> covered(static_cast<size_t>(kGridCells) * kGridCells, 0);
  int coveredCells = 0;
  // The first and last cell whose centre lies inside [low, high].
  const auto cells = [](double low, double high, double origin, double size) {
    const int first = std::max(0, static_cast<int>(std::ceil((low - origin) / size - 0.5)));
    const int last = std::min(kGridCells - 1, static_cast<int>(std::floor((high - origin) / size - 0.5)));
    return std::pair<int, int>(first, last);
  };
  for (const PageBox& box : pictures) {
    if (coveredCells == kGridCells * kGridCells) break;
    if (box.Empty() || !std::isfinite(box.Width()) || !std::isfinite(box.Height())) continue;
    const auto [firstColumn, lastColumn] = cells(box.left, box.right, span.left, cellWidth);
    const auto [firstRow, lastRow] = cells(box.bottom, box.top, span.bottom, cellHeight);
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        char& cell = covered[static_cast<size_t>(row) * kGridCells + static_cast<size_t>(column)];
        if (!cell) {
          cell = 1;
          ++coveredCells;
        }
      }
    }
  }
  const double area = coveredCells * cellWidth * cellHeight;
  return std::min(1.0, area / pageArea);
}

bool IsScannedPage(const PageContent& page, const std::vector<PageBox>& pictures) {
  return HasTooLittleText(page) &&
         PictureShare(pictures, page.width * page.height) > kScanPictureShare;
}

bool HasInvisibleTextLayer(const RawPageText& raw) {
  int64_t count = 0;
  for (const RawChar& c : raw.chars) count += c.invisible && !c.generated ? 1 : 0;
  return count >= kFewestTextChars;
}

void ShowInvisibleText(RawPageText& raw) {
  for (RawChar& c : raw.chars) c.invisible = false;
}

}  // namespace leaf
