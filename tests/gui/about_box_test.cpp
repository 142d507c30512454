// SPDX-License-Identifier: BSD-3-Clause
// The About box: its arrangement with and without the credit line, the
// version, the drawn logo, and the ways to close it.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/about_box.h"
#include "gui/command_line.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/logo.h"
#include "gui/version.h"
#include "tests/gui/gui_test_support.h"

using namespace leafpress;
using namespace leafpress::test;

namespace {

// Passed to every box built here and then looked for among the labels' texts, so a label that
// changed or dropped the text fails the search.
const QString kDescription = QStringLiteral("Leafpress converter, no Office needed");
// The longest text in the box; the first test checks that its label is tall enough for it at the
// label's own width.
const QString kCredit = QStringLiteral("BSD-3-Clause licence; uses PDFium (licenses in the licenses folder).");

// Counts labels and push buttons among all the box's descendants, since findChildren searches
// recursively by default. The count is six with the credit line and five without, so the credit
// line is exactly one label.
int ItemCount(QWidget& box) {
  return box.findChildren<QLabel*>().size() + box.findChildren<QPushButton*>().size();
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  // Sizes and positions are compared in dialog units mapped through the box's own font, so they
  // hold at any font size. OK's top at 102 in a 124-unit box leaves room for its 14 units of
  // height and an 8-unit margin below it.
  void withTheCreditLine() {
    CAboutDlg box(nullptr, "Leafpress", ProgramVersion(), kDescription, kCredit);
    const CDialogUnits units(box.font());
    QCOMPARE(box.windowTitle(), QStringLiteral("About Leafpress"));
    QCOMPARE(box.size(), units.MapSize(236, 124));
    QCOMPARE(ItemCount(box), 6);
    QCOMPARE(Control<QPushButton>(box, IDOK)->geometry(), units.Map(176, 102, 50, 14));
    QVERIFY(Control<QPushButton>(box, IDOK)->isDefault());

    auto* title = Control<QLabel>(box, IDC_ABOUT_TITLE);
    // The version --version prints.
    QCOMPARE(title->text(), QStringLiteral("Leafpress  ") + ProjectVersion());
    QCOMPARE(VersionText(), QStringLiteral("Leafpress ") + ProjectVersion() + "\n");
    QVERIFY(!ProjectVersion().isEmpty());
    QCOMPARE(title->geometry(), units.Map(70, 10, 156, 14));
    QCOMPARE(title->font().weight(), QFont::DemiBold);
    QStringList texts;
    for (QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(kDescription));
    QVERIFY(texts.contains(kCredit));
    // The credit line, the longest text, fits the two lines it has.
    for (QLabel* label : box.findChildren<QLabel*>()) {
      if (label->text() == kCredit) QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }
  }

  // Leaving out the credit makes the box 20 units shorter (124 to 104) and moves OK up by the same
  // 20 (102 to 82). An empty version leaves the title's two spaces in place.
  void withoutTheCreditLineOrAVersion() {
    CAboutDlg box(nullptr, "Leafpress", QString(), kDescription, QString());
    const CDialogUnits units(box.font());
    QCOMPARE(box.size(), units.MapSize(236, 104));
    QCOMPARE(ItemCount(box), 5);
    QCOMPARE(Control<QPushButton>(box, IDOK)->geometry(), units.Map(176, 82, 50, 14));
    QCOMPARE(Control<QLabel>(box, IDC_ABOUT_TITLE)->text(), QStringLiteral("Leafpress  "));
  }

  // FourPartVersion pads fewer than four numbers with zeros, as in 7 to 7.0.0.0. It cuts
  // everything after the fourth number, and an empty version stays empty.
  void versionHasFourNumbers_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three") << "0.1.0" << "0.1.0.0";
    QTest::newRow("four") << "1.2.3.4" << "1.2.3.4";
    QTest::newRow("one") << "7" << "7.0.0.0";
    QTest::newRow("extra") << "1.2.3.4.5" << "1.2.3.4";
    QTest::newRow("none") << "" << "";
  }
  void versionHasFourNumbers() {
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QCOMPARE(FourPartVersion(given), shown);
  }

  // Each of the three ways must end exec with Accepted, Escape and the close box included. The
  // zero-delay timer is set before exec so that it fires inside exec's event loop, once the box is
  // shown.
  void escapeTheCloseBoxAndOkAllClose() {
    for (int way = 0; way < 3; ++way) {
      CAboutDlg box(nullptr, "Leafpress", ProgramVersion(), kDescription, kCredit);
      QTimer::singleShot(0, &box, [&box, way] {
        if (way == 0) QTest::keyClick(&box, Qt::Key_Escape);
        if (way == 1) box.close();
        if (way == 2) QTest::mouseClick(Control<QPushButton>(box, IDOK), Qt::LeftButton);
      });
      QCOMPARE(box.exec(), int(QDialog::Accepted));
    }
  }

  // The 64-pixel image holds a 32-unit grid, as the at helper maps it: grid point 16.5 is pixel
  // 33.
  void logoIsDrawnFromItsShapes() {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      DrawLogo(painter, QRect(0, 0, 64, 64));
    }
    // Grid point (x, y) is pixel (2x, 2y) at this size.
    const auto at = [&image](double x, double y) { return image.pixel(int(x * 2), int(y * 2)); };
    QCOMPARE(qAlpha(at(0, 0)), 0);                    // the rounded corner stays clear
    QCOMPARE(at(2, 16), QColor(0x14, 0x19, 0x1C).rgba());  // background
    QCOMPARE(at(10.5, 10.5), QColor(0x14, 0x19, 0x1C).rgba());  // inside the outline
    QCOMPARE(at(16.5, 16.5), QColor(0xE5, 0x8A, 0x52).rgba());  // the orange core
    QCOMPARE(at(8, 16.5), qRgb(255, 255, 255));       // the outline
    QCOMPARE(at(6, 12), qRgb(255, 255, 255));         // a pin on the left
    QCOMPARE(at(16, 26), qRgb(255, 255, 255));        // a pin at the bottom
    QCOMPARE(at(14, 26), QColor(0x14, 0x19, 0x1C).rgba());  // between two pins

    // A wider square draws the logo at its height.
    QImage wide(96, 32, QImage::Format_ARGB32);
    wide.fill(Qt::transparent);
    {
      QPainter painter(&wide);
      DrawLogo(painter, QRect(0, 0, 96, 32));
    }
    // In a 96 by 32 rectangle the logo is a 32-pixel square at the left edge. Pixel (16, 16) is
    // the core at one pixel per grid unit, and pixel 40 lies right of the square and stays clear.
    QCOMPARE(qAlpha(wide.pixel(40, 16)), 0);
    QCOMPARE(wide.pixel(16, 16), QColor(0xE5, 0x8A, 0x52).rgba());
  }
};

LEAF_GUI_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
