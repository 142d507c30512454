// SPDX-License-Identifier: BSD-3-Clause
// Dialog units: the font-relative measure in which the dialogs are laid out.
// One horizontal unit is a quarter of the font's average character width,
// one vertical unit an eighth of its height, so the arrangement keeps its
// proportions with whatever dialog font the desktop uses.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace leafpress {

class CDialogUnits {
 public:
  explicit CDialogUnits(const QFont& font);

  int X(int units) const;
  int Y(int units) const;
  QRect Map(int x, int y, int width, int height) const;
  QSize MapSize(int width, int height) const;

  int baseX() const { return baseX_; }
  int baseY() const { return baseY_; }

 private:
  int baseX_;
  int baseY_;
};

}  // namespace leafpress
