// SPDX-License-Identifier: BSD-3-Clause
// The options kept between runs, through a temporary settings file.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "gui/control_ids.h"
#include "tests/gui/gui_test_support.h"

using namespace leafpress;
using namespace leafpress::test;

namespace {

// A snapshot of every option checkbox, so one test can check them all at once. Read fills it by
// aggregate initialization in declaration order, so reordering these fields without reordering
// Read's list would silently swap which box each field reports.
struct Boxes {
  bool images, headings, removeHeaders, pageBreaks, scannedPages, compress, openFolder, tables,
      structure, columns;
};

// Looks each checkbox up by its control id and records whether it is checked. The braced list
// below must stay in the same order as Boxes' fields.
Boxes Read(CMainDlg& dialog) {
  const auto on = [&dialog](int id) { return Control<QCheckBox>(dialog, id)->isChecked(); };
  return {on(IDC_IMAGES),        on(IDC_HEADINGS),      on(IDC_REMOVE_HEADERS),
          on(IDC_PAGE_BREAKS), on(IDC_SCANNED_PAGES), on(IDC_COMPRESS),
          on(IDC_OPEN_FOLDER), on(IDC_TABLES),        on(IDC_STRUCTURE),
          on(IDC_COLUMNS)};
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  // Opens the dialog on the fixture's settings. Eight boxes must start checked, page breaks and
  // columns unchecked, and the same-folder choice selected; the other tests rely on these
  // defaults.
  void firstRunShowsTheDefaults() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    const Boxes boxes = Read(dialog);
    QVERIFY(boxes.images && boxes.headings && boxes.removeHeaders && boxes.scannedPages &&
            boxes.openFolder && boxes.compress && boxes.tables && boxes.structure);
    QVERIFY(!boxes.pageBreaks && !boxes.columns);
    QVERIFY(Control<QRadioButton>(dialog, IDC_SAME_FOLDER)->isChecked());
    // Even with the same-folder choice selected, the folder edit already holds
    // DefaultOutputFolder, so switching to a custom folder has a starting path.
    QCOMPARE(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->text(), CMainDlg::DefaultOutputFolder());
    // The Documents folder shown is not stored until the next save.
    QVERIFY(!fixture.settings().contains("Options/OutputFolder"));
  }

  // Writes values into the ini file before the dialog opens. Headings, RemoveHeaders and
  // ScannedPages are never written, so the checks below expect their checked defaults.
  void storedValuesAreShown() {
    DialogFixture fixture;
    {
      // The inner scope destroys this QSettings, which writes its values to the file before
      // fixture.Open reads it.
      QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
      stored.beginGroup("Options");
      stored.setValue("Images", 0);
      stored.setValue("PageBreaks", 1);
      stored.setValue("Compress", 1);
      stored.setValue("Columns", 1);
      stored.setValue("OpenFolder", 0);
      stored.setValue("Tables", 1);
      stored.setValue("Structure", 1);
      stored.setValue("CustomFolder", 7);  // any non-zero number selects the folder
      stored.setValue("OutputFolder", "/some/where");
    }
    CMainDlg& dialog = fixture.Open();
    const Boxes boxes = Read(dialog);
    QVERIFY(!boxes.images && boxes.headings && boxes.removeHeaders && boxes.pageBreaks &&
            boxes.scannedPages && boxes.compress && !boxes.openFolder && boxes.tables &&
            boxes.structure && boxes.columns);
    // The non-zero CustomFolder selects the this-folder radio button, and the stored path fills
    // the edit, which is enabled.
    QVERIFY(Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->isChecked());
    QCOMPARE(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->text(), QStringLiteral("/some/where"));
    QVERIFY(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->isEnabled());
  }

  // Choices saved while tables, structure and compression were off by
  // default stay as saved; an option never saved shows its default.
  void savedChoicesOutliveNewDefaults() {
    // Stored zeros for Tables and Compress must win over their checked defaults. Structure, never
    // stored, falls back to its default and shows checked.
    DialogFixture fixture;
    {
      QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
      stored.beginGroup("Options");
      stored.setValue("Tables", 0);
      stored.setValue("Compress", 0);
      stored.setValue("Images", 1);
    }
    CMainDlg& dialog = fixture.Open();
    const Boxes boxes = Read(dialog);
    QVERIFY(!boxes.tables && !boxes.compress && boxes.structure && boxes.images);
  }

  // Changes six boxes, the folder choice and the path, closes with Cancel, then reads the raw ini
  // values. Boxes left alone (Images, RemoveHeaders, ScannedPages, OpenFolder) are saved at their
  // defaults as 1.
  void closingSavesTheControlsAndTheNextRunReadsThem() {
    DialogFixture fixture;
    {
      CMainDlg& dialog = fixture.Open();
      Control<QCheckBox>(dialog, IDC_HEADINGS)->setChecked(false);
      Control<QCheckBox>(dialog, IDC_PAGE_BREAKS)->setChecked(true);
      Control<QCheckBox>(dialog, IDC_TABLES)->setChecked(false);
      Control<QCheckBox>(dialog, IDC_STRUCTURE)->setChecked(true);
      Control<QCheckBox>(dialog, IDC_COMPRESS)->setChecked(false);
      Control<QCheckBox>(dialog, IDC_COLUMNS)->setChecked(true);
      Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->setChecked(true);
      Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->setText("  /out with spaces  ");
      // Cancel hides the dialog and, as the stored values below show, saves every control first.
      Control<QPushButton>(dialog, IDCANCEL)->click();
      QVERIFY(!dialog.isVisible());
    }
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    stored.beginGroup("Options");
    QCOMPARE(stored.value("Images").toInt(), 1);
    QCOMPARE(stored.value("Headings").toInt(), 0);
    QCOMPARE(stored.value("RemoveHeaders").toInt(), 1);
    QCOMPARE(stored.value("PageBreaks").toInt(), 1);
    QCOMPARE(stored.value("ScannedPages").toInt(), 1);
    QCOMPARE(stored.value("Compress").toInt(), 0);
    QCOMPARE(stored.value("OpenFolder").toInt(), 1);
    QCOMPARE(stored.value("Tables").toInt(), 0);
    QCOMPARE(stored.value("Structure").toInt(), 1);
    QCOMPARE(stored.value("Columns").toInt(), 1);
    // The custom folder is written as 1, although reading accepts any non-zero number.
    QCOMPARE(stored.value("CustomFolder").toInt(), 1);
    // The folder path is kept exactly as typed, surrounding spaces included, unlike the OCR
    // languages, which are trimmed.
    QCOMPARE(stored.value("OutputFolder").toString(), QStringLiteral("  /out with spaces  "));

    // A second dialog on the same fixture reads back the file just written, so saving and loading
    // must agree on keys and values.
    CMainDlg& again = fixture.Open();
    const Boxes boxes = Read(again);
    QVERIFY(boxes.images && !boxes.headings && boxes.pageBreaks && !boxes.compress &&
            !boxes.tables && boxes.structure && boxes.columns);
    QVERIFY(Control<QRadioButton>(again, IDC_THIS_FOLDER)->isChecked());
    QCOMPARE(Control<QLineEdit>(again, IDC_FOLDER_EDIT)->text(), QStringLiteral("  /out with spaces  "));
  }

  // The extra options start closed at their defaults; a saved choice that
  // differs from a default opens the pane, so it is never out of sight.
  void extraOptionsOpenWhenAChoiceDiffersFromItsDefault_data() {
    // Each row gives a key to store (empty for none), its value, and whether the extra-options
    // pane should then start open.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("open");
    QTest::newRow("nothing saved") << QString() << QVariant() << false;
    // Storing 1 for Ocr matches its default, so the pane stays closed. Merely having a stored key
    // is not enough to open it.
    QTest::newRow("OCR on, as by default") << "Ocr" << QVariant(1) << false;
    QTest::newRow("OCR off") << "Ocr" << QVariant(0) << true;
    QTest::newRow("running heads as Word's") << "WordHeaders" << QVariant(1) << true;
    QTest::newRow("languages") << "OcrLanguages" << QVariant("deu+eng") << true;
  }
  void extraOptionsOpenWhenAChoiceDiffersFromItsDefault() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, open);
    DialogFixture fixture;
    // The temporary QSettings is destroyed at the end of this statement, which flushes the value
    // to the file before the dialog opens.
    if (!key.isEmpty()) QSettings(fixture.settingsFile(), QSettings::IniFormat).setValue("Options/" + key, value);
    CMainDlg& dialog = fixture.Open();
    // The OCR checkbox is found through OptionControl on the options member, not through a fixed
    // id.
    auto* ocr = Control<QCheckBox>(dialog, OptionControl(&leaf::Options::ocr));
    auto* languages = Control<QLineEdit>(dialog, IDC_OCR_LANGUAGES);
    QCOMPARE(ocr->isVisible(), open);
    QCOMPARE(Control<QToolButton>(dialog, IDC_MORE_OPTIONS)->isChecked(), open);
    // Only the "OCR off" row unchecks the box. Every other row, including "nothing saved", expects
    // its checked default.
    QCOMPARE(ocr->isChecked(), key != "Ocr" || value.toInt() != 0);
    QCOMPARE(languages->text(), key == "OcrLanguages" ? value.toString() : QString());
    // The languages count only while scans are read.
    QCOMPARE(languages->isEnabled(), ocr->isChecked());

    // Opened by hand, kept as chosen on closing.
    Control<QToolButton>(dialog, IDC_MORE_OPTIONS)->setChecked(true);
    QVERIFY(ocr->isVisible() && languages->isVisible());
    ocr->setChecked(true);
    // The surrounding spaces are dropped when saving: the check below expects "eng+fra".
    languages->setText(" eng+fra ");
    Control<QPushButton>(dialog, IDCANCEL)->click();
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("Options/Ocr").toInt(), 1);
    QCOMPARE(stored.value("Options/OcrLanguages").toString(), QStringLiteral("eng+fra"));
  }

  // Escape closes the dialog and saves, like the Cancel button: the unchecked Images box is stored
  // as 0.
  void escapeClosesAndSaves() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    Control<QCheckBox>(dialog, IDC_IMAGES)->setChecked(false);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("Options/Images").toInt(), 0);
  }
};

LEAF_GUI_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
