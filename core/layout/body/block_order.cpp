// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/block_order.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace leaf {
namespace {

// Blocks sharing less of their width than this (points) are side by side:
// a column's edge may reach a point into the next.
constexpr double kSharedWidth = 1;

// Pages with more blocks than this keep the order given: the comparison of
// every pair grows with the square of their number, and no page a reader
// reads has so many.
constexpr size_t kMostBlocksOrdered = 3000;

bool SharesWidth(const PageBox& a, const PageBox& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left) > kSharedWidth;
}

}  // namespace

bool StandsAbove(const PageBox& upper, const PageBox& lower) {
  return (upper.top + upper.bottom) / 2 > lower.top && (lower.top + lower.bottom) / 2 < upper.bottom;
}

std::vector<size_t> ReadingOrder(const std::vector<PageBox>& boxes,
                                 const std::vector<size_t>& keptInOrder) {
  const size_t n = boxes.size();
  std::vector<size_t> order;
  order.reserve(n);
  if (n > kMostBlocksOrdered) {
    for (size_t i = 0; i < n; ++i) order.push_back(i);
    return order;
  }
  // Each block waits for the blocks above it; among those free to go, the
  // first given goes first. "Above" puts the higher middle first, so no
  // block waits for itself through others.
  std::vector<std::vector<size_t>> below(n);
  std::vector<size_t> waiting(n, 0);
  for (size_t a = 0; a < n; ++a) {
    if (boxes[a].Empty()) continue;
    for (size_t b = 0; b < n; ++b) {
      if (a == b || boxes[b].Empty()) continue;
      if (SharesWidth(boxes[a], boxes[b]) && StandsAbove(boxes[a], boxes[b])) {
        below[a].push_back(b);
        ++waiting[b];
      }
    }
  }
  for (size_t k = 1; k < keptInOrder.size(); ++k) {
    below[keptInOrder[k - 1]].push_back(keptInOrder[k]);
    ++waiting[keptInOrder[k]];
  }
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> free;
  for (size_t i = 0; i < n; ++i) {
    if (waiting[i] == 0) free.push(i);
  }
  while (!free.empty()) {
    const size_t next = free.top();
    free.pop();
    order.push_back(next);
    for (size_t b : below[next]) {
      if (--waiting[b] == 0) free.push(b);
    }
  }
  // Blocks kept in order were given from the top down, the same way "above"
  // goes, so none waits for another in a circle; were one to, it still comes.
  if (order.size() < n) {
    std::vector<bool> placed(n, false);
    for (size_t i : order) placed[i] = true;
    for (size_t i = 0; i < n; ++i) {
      if (!placed[i]) order.push_back(i);
    }
  }
  return order;
}

}  // namespace leaf
