// SPDX-License-Identifier: BSD-3-Clause
#include "gui/instance_slot.h"

#include <QDir>
#include <QStandardPaths>

namespace leafpress {
namespace {

// More windows than this at once share the places of the first ones.
constexpr int kSlots = 16;
// Cascading goes round after this many steps, so a window never creeps
// off a small screen.
constexpr int kCascadeSteps = 8;

}  // namespace

CInstanceSlot::CInstanceSlot(const QString& folder) {
  QString where = folder;
  if (where.isEmpty()) where = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (where.isEmpty()) where = QDir::tempPath();
  for (int number = 0; number < kSlots; ++number) {
    auto lock = std::make_unique<QLockFile>(
        QDir(where).filePath(QStringLiteral("leafpress-%1.lock").arg(number)));
    // A lock left by a program that has ended is found stale and taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      lock_ = std::move(lock);
      number_ = number;
      return;
    }
  }
}

int CascadeOffset(int number, int step) { return (number % kCascadeSteps) * step; }

}  // namespace leafpress
