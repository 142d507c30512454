// SPDX-License-Identifier: BSD-3-Clause
#include "gui/logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace leafpress {
namespace {

// A rectangle with quarter-circle corners, built from four arcs clockwise
// from the top-left corner.
QPainterPath RoundedRectangle(qreal x, qreal y, qreal width, qreal height, qreal radius) {
  // d is the diameter of each corner circle, since arcTo takes the square around a full circle: a
  // radius of 6 gives 12 x 12 squares at the corners.
  const qreal d = 2 * radius;
  QPainterPath path;
  // Starts at the left end of the top-left arc (180 degrees), so the first arcTo adds no line from
  // the origin.
  path.arcMoveTo(x, y, d, d, 180);
  path.arcTo(x, y, d, d, 180, -90);
  path.arcTo(x + width - d, y, d, d, 90, -90);
  path.arcTo(x + width - d, y + height - d, d, d, 0, -90);
  path.arcTo(x, y + height - d, d, d, 270, -90);
  path.closeSubpath();
  return path;
}

QPen WhitePen(qreal width) {
  QPen pen(QColor::fromRgba(0xFFFFFFFF), width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

}  // namespace

void DrawLogo(QPainter& painter, const QRect& square) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(square.left(), square.top());
  // One grid unit becomes scale pixels: a 48 x 64 square gives 48 / 32 = 1.5, so the logo fits the
  // smaller side and stays square.
  const qreal scale = qMin(square.width(), square.height()) / 32.0;
  painter.scale(scale, scale);

  painter.fillPath(RoundedRectangle(0, 0, 32, 32, 6), QColor::fromRgba(0xFF14191C));

  painter.setBrush(Qt::NoBrush);
  painter.setPen(WhitePen(2.2));
  painter.drawPath(RoundedRectangle(8, 8, 16, 16, 2));

  painter.setPen(WhitePen(2));
  // Three pins on each side of the inner square, at 12, 16 and 20, each running 4 units from the
  // outer edge to the square.
  for (const qreal c : {12.0, 16.0, 20.0}) {
    painter.drawLine(QPointF(c, 4), QPointF(c, 8));
    painter.drawLine(QPointF(c, 24), QPointF(c, 28));
    painter.drawLine(QPointF(4, c), QPointF(8, c));
    painter.drawLine(QPointF(24, c), QPointF(28, c));
  }

  painter.fillRect(QRectF(12.5, 12.5, 7, 7), QColor::fromRgba(0xFFE58A52));
  // Undoes the translate, scale, pen and brush, so the caller's painter is left as it was.
  painter.restore();
}

QImage LogoImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawLogo(painter, QRect(0, 0, size, size));
  painter.end();
  return image;
}

QIcon LogoIcon() {
  QIcon icon;
  // Each size is painted at its own pixel size from the same shapes.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(QPixmap::fromImage(LogoImage(size)));
  }
  return icon;
}

}  // namespace leafpress
