// SPDX-License-Identifier: BSD-3-Clause
#include "gui/ellipsis_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace leafpress {

CEllipsisLabel::CEllipsisLabel(Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), mode_(mode) {}

void CEllipsisLabel::setText(const QString& text) {
  // An unchanged text causes no repaint.
  if (text == text_) return;
  text_ = text;
  // The accessible name always carries the whole text, even while a shortened one is painted.
  setAccessibleName(text);
  update();
}

bool CEllipsisLabel::FitsWrapped() const {
  // A label two or more lines high wraps its text when the wrapped text fits.
  const QFontMetrics metrics(font());
  if (height() < 2 * metrics.height()) return false;
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, width(), 100000), Qt::TextWordWrap, text_);
  return needed.width() <= width() && needed.height() <= height();
}

QString CEllipsisLabel::displayedText() const {
  if (FitsWrapped()) return text_;
  return QFontMetrics(font()).elidedText(text_, mode_, width());
}

QSize CEllipsisLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  // The hint is the whole text on one line, so a layout that honours it never needs an ellipsis.
  return QSize(metrics.horizontalAdvance(text_), metrics.height());
}

void CEllipsisLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
  if (FitsWrapped()) {
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
  } else {
    // Single-line drawing paints line breaks as spaces, so the elided text stays on one line.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     displayedText());
  }
}

}  // namespace leafpress
