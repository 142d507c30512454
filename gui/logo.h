// The program's logo, drawn from a few shapes on a 32 x 32 design grid so
// that no bitmap is needed at any size.
#pragma once

#include <QIcon>
#include <QRect>

class QPainter;

namespace leafpress {

// Paints the logo into `square` (its smaller side decides the scale).
void DrawLogo(QPainter& painter, const QRect& square);

// The window icon: the logo at the usual icon sizes.
QIcon LogoIcon();

}  // namespace leafpress
