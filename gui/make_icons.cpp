// SPDX-License-Identifier: BSD-3-Clause
// Build tool: renders the program's icon from the logo drawing as PNG files
// at the sizes desktops look for, in an icon-theme tree:
//   make_icons THEME_DIR    writes THEME_DIR/<N>x<N>/apps/leafpress.png
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "gui/logo.h"

namespace {

// The fixed sizes of the hicolor icon theme that launchers and software
// centres ask for.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_icons THEME_DIR\n");
    return 2;
  }
  const QString theme = QString::fromLocal8Bit(argv[1]);
  for (const int size : kIconSizes) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    const QString file = folder + QStringLiteral("/leafpress.png");
    if (!QDir().mkpath(folder) || !leafpress::LogoImage(size).save(file, "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
