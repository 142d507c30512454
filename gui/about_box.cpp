// SPDX-License-Identifier: BSD-3-Clause
#include "gui/about_box.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/logo.h"
#include "gui/version.h"

namespace leafpress {

namespace {

// Lays out the About dialog in dialog units converted to pixels for the current font, so positions
// scale with the font. The constructor places the title, text labels and OK button once.
// paintEvent draws the logo into the left column on each repaint, and ShowAboutBox runs the dialog
// modally with the program version.
QLabel* AddText(QWidget* parent, const CDialogUnits& units, const QRect& dlu, const QString& text) {
  auto* label = new QLabel(text, parent);
  // Plain text, so product, description or credit strings are never read as rich text markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(units.Map(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* owner, const QString& product, const QString& version,
                     const QString& description, const QString& credit)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  const bool withCredit = !credit.isEmpty();
  const CDialogUnits units(font());
  setWindowTitle(tr("About %1").arg(product));
  // A credit adds 20 units of height: the credit label sits at y 76 and OK moves from 82 to 102,
  // so its bottom edge is 116 of 124 instead of 96 of 104.
  setFixedSize(units.MapSize(236, withCredit ? 124 : 104));

  QLabel* title = AddText(this, units, QRect(70, 10, 156, 14), product + QStringLiteral("  ") + version);
  title->setObjectName(ControlName(IDC_ABOUT_TITLE));
  title->setWordWrap(false);
  QFont titleFont = font();
  titleFont.setWeight(QFont::DemiBold);
  // One and a half times the body font's pixel size, so 12 pixels becomes 18.
  titleFont.setPixelSize(QFontInfo(font()).pixelSize() * 3 / 2);
  title->setFont(titleFont);

  AddText(this, units, QRect(70, 27, 156, 18), description);
  AddText(this, units, QRect(70, 50, 156, 10), tr("The Leafpress developers"));
  AddText(this, units, QRect(70, 62, 156, 10), tr("Copyright © 2026 The Leafpress developers"));
  if (withCredit) AddText(this, units, QRect(70, 76, 156, 18), credit);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(ControlName(IDOK));
  ok->setGeometry(units.Map(176, withCredit ? 102 : 82, 50, 14));
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
}

void CAboutDlg::paintEvent(QPaintEvent*) {
  const CDialogUnits units(font());
  const int left = units.X(12);
  const int top = units.Y(12);
  // The side is measured in horizontal units and used for both dimensions, so the logo stays
  // square and ends at 58, before the text column at 70.
  const int side = units.X(58) - left;
  QPainter painter(this);
  DrawLogo(painter, QRect(left, top, side, side));
}

void ShowAboutBox(QWidget* owner, const QString& product, const QString& description,
                  const QString& credit) {
  CAboutDlg box(owner, product, ProgramVersion(), description, credit);
  box.exec();
}

}  // namespace leafpress
