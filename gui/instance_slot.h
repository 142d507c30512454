// SPDX-License-Identifier: BSD-3-Clause
// Which of the program's running windows this one is, so that a second
// window does not open exactly on top of the first.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace leafpress {

class CInstanceSlot {
 public:
  // Takes the lowest free slot: a lock file "leafpress-<n>.lock" in
  // `folder` (the user's runtime folder when empty), held for the life of
  // this object. A slot whose program has ended is free again.
  explicit CInstanceSlot(const QString& folder = QString());

  // 0 for the first window, 1 for a second one, and so on; 0 as well when
  // no slot could be taken.
  int number() const { return number_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  int number_ = 0;
};

// How far the window of slot `number` is moved from the place the first
// one takes: one title bar's height down and to the right per slot, as
// desktops cascade windows, going round after a few.
int CascadeOffset(int number, int step);

}  // namespace leafpress
