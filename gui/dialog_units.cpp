// SPDX-License-Identifier: BSD-3-Clause
#include "gui/dialog_units.h"

#include <QFontMetrics>

namespace leafpress {
namespace {

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 Latin letters, rounded, as the classic
  // dialog manager measures it.
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX_ = qMax(1, (letters / 26 + 1) / 2);
  baseY_ = qMax(1, metrics.height());
}

int CDialogUnits::X(int units) const { return MulDiv(units, baseX_, 4); }
int CDialogUnits::Y(int units) const { return MulDiv(units, baseY_, 8); }

QRect CDialogUnits::Map(int x, int y, int width, int height) const {
  const int left = X(x);
  const int top = Y(y);
  // Map both corners so that adjacent controls share their edges exactly.
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

QSize CDialogUnits::MapSize(int width, int height) const { return QSize(X(width), Y(height)); }

}  // namespace leafpress
