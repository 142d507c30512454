// SPDX-License-Identifier: BSD-3-Clause
// The program's logo, drawn from a few shapes on a 32 x 32 design grid so
// that no bitmap is needed at any size.
#pragma once

#include <QIcon>
#include <QImage>
#include <QRect>

class QPainter;

namespace leafpress {

// Paints the logo into `square` (its smaller side decides the scale).
void DrawLogo(QPainter& painter, const QRect& square);

// The logo alone on a transparent square of `size` pixels. Needs no
// running application, so build tools can render the program's icons.
QImage LogoImage(int size);

// The window icon: the logo at the usual icon sizes.
QIcon LogoIcon();

}  // namespace leafpress
