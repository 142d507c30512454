// SPDX-License-Identifier: BSD-3-Clause
// What a row offers once its file is converted: the Word file's name, the
// list's context menu (Open, Show in Folder, Convert Again, Remove), what a
// double click does when nothing can open the file, and a progress bar that
// counts pages and is full only when every file was converted.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "gui/control_ids.h"
#include "gui/path_text.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

enum { kStatus = 2, kWord = 3 };

QAction* RowAction(CMainDlg& dialog, const char* name) {
  for (QAction* action : List(dialog)->actions()) {
    if (action->objectName() == QLatin1String(name)) return action;
  }
  return nullptr;
}

// Makes `row` the only selected row and the current one, as a click does.
void ClickRow(CMainDlg& dialog, int row) {
  QTreeWidget* list = List(dialog);
  list->clearSelection();
  list->setCurrentItem(list->topLevelItem(row));
  list->topLevelItem(row)->setSelected(true);
}

int ProgressValue(CMainDlg& dialog) { return Control<QProgressBar>(dialog, IDC_PROGRESS)->value(); }

}  // namespace

class RowActionsTest : public QObject {
  Q_OBJECT
 private slots:
  // Two PDFs of one name meet a Word file already there: each row shows the
  // name its Word file got, and the row's actions reach that file.
  void rowsShowTheirWordFileAndActOnIt() {
    DialogFixture fixture;
    fs::create_directories(fixture.dir() / "a");
    fs::create_directories(fixture.dir() / "b");
    fs::create_directories(fixture.dir() / "out");
    WriteTextPdf(fixture.dir() / "a/report.pdf", 1);
    WriteTextPdf(fixture.dir() / "b/report.pdf", 1);
    WriteTextPdf(fixture.dir() / "c.pdf", 2);
    leaf::test::WriteFile(fixture.dir() / "out/report.docx", "old contents");
    CMainDlg& dialog = fixture.Open(
        {fixture.Path("a/report.pdf"), fixture.Path("b/report.pdf"), fixture.Path("c.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->setChecked(true);
    Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->setText(fixture.Path("out"));
    QCOMPARE(Column(dialog, kWord), QStringList({"", "", ""}));

    // Every action needs a selected row; Open and Show need a Word file.
    for (const char* name : {"open", "showInFolder", "convertAgain", "remove"}) {
      QVERIFY2(RowAction(dialog, name) && !RowAction(dialog, name)->isEnabled(), name);
    }
    ClickRow(dialog, 0);
    QVERIFY(!RowAction(dialog, "open")->isEnabled());
    QVERIFY(RowAction(dialog, "convertAgain")->isEnabled());

    fixture.prompts.answers = {CPrompts::Answer::No};  // Keep Both
    QVERIFY(RunBatch(dialog));
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QCOMPARE(Column(dialog, kWord), QStringList({"report (2).docx", "report (3).docx", "c.docx"}));
    QCOMPARE(leaf::test::ReadFile(fixture.dir() / "out/report.docx"), "old contents");
    const QString second = fixture.Path("out/report (3).docx");

    ClickRow(dialog, 1);
    QVERIFY(RowAction(dialog, "open")->isEnabled());
    RowAction(dialog, "open")->trigger();
    RowAction(dialog, "showInFolder")->trigger();
    QCOMPARE(fixture.prompts.opened, QStringList({second}));
    QCOMPARE(fixture.prompts.shownInFileManager, QStringList({second}));
    QVERIFY(fixture.prompts.warnings.isEmpty());

    // Nothing opens a Word file: a double click says so, and where the file is.
    fixture.prompts.opens = false;
    dialog.OnListDoubleClick(1);
    QCOMPARE(fixture.prompts.warnings.size(), 1);
    QVERIFY2(fixture.prompts.warnings[0].startsWith("No application is set up to open Word documents") &&
                 fixture.prompts.warnings[0].endsWith("\n" + second),
             qPrintable(fixture.prompts.warnings[0]));

    // A Word file deleted meanwhile is neither opened nor shown.
    fs::remove(fixture.dir() / "out/report (2).docx");
    ClickRow(dialog, 0);
    QVERIFY(!RowAction(dialog, "open")->isEnabled());
    QVERIFY(!RowAction(dialog, "showInFolder")->isEnabled());
    dialog.OnListDoubleClick(0);
    QCOMPARE(fixture.prompts.warnings.last(),
             "The file is no longer there:\n" + fixture.Path("out/report (2).docx"));
    QCOMPARE(fixture.prompts.opened, QStringList({second, second}));

    // Remove takes the selected row away.
    RowAction(dialog, "remove")->trigger();
    QCOMPARE(Column(dialog, kWord), QStringList({"report (3).docx", "c.docx"}));
  }

  // Convert Again converts the rows chosen and no other, asking before it
  // replaces their Word files.
  void convertAgainConvertsOnlyTheChosenRows() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    WriteTextPdf(fixture.dir() / "b.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    QVERIFY(RunBatch(dialog));
    leaf::test::WriteFile(fixture.dir() / "a.docx", "edited since");
    dialog.AddPaths({fixture.Path("b.pdf")});

    // Cancel leaves everything as it was.
    ClickRow(dialog, 0);
    fixture.prompts.answers = {CPrompts::Answer::Cancel};
    RowAction(dialog, "convertAgain")->trigger();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.questions.last().verbs.yes, QStringLiteral("&Replace"));
    QCOMPARE(leaf::test::ReadFile(fixture.dir() / "a.docx"), "edited since");
    QCOMPARE(dialog.entries()[0].state, ItemState::Done);

    fixture.prompts.answers = {CPrompts::Answer::Yes};
    RowAction(dialog, "convertAgain")->trigger();
    QVERIFY(dialog.isRunning());
    // A batch reports rows by their place: they cannot be removed meanwhile.
    QVERIFY(!RowAction(dialog, "remove")->isEnabled());
    QVERIFY(!RowAction(dialog, "convertAgain")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 1 file."));
    QCOMPARE(leaf::test::CheckDocx(fixture.dir() / "a.docx"), std::string());
    QCOMPARE(dialog.entries()[1].state, ItemState::Ready);
    QVERIFY(!fs::exists(fixture.dir() / "b.docx"));
    QVERIFY(fixture.prompts.unexpected.isEmpty());
  }

  // The list's context menu holds the row actions, then About.
  void theContextMenuOffersTheRowActions() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    ClickRow(dialog, 0);
    QTreeWidget* list = List(dialog);
    QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList shown;
    QTimer::singleShot(0, &dialog, [&shown] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) shown << action->text() + (action->isEnabled() ? "" : " (off)");
      }
      menu->close();
    });
    emit list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(shown, QStringList({"&Open (off)", "Show in &Folder (off)", "&Convert Again", "&Remove",
                                 "&About Leafpress..."}));
  }

  // The bar counts pages, so a long file weighs what it takes; a file that
  // fails or is stopped leaves its part of the bar empty.
  void progressCountsPagesOfConvertedFiles() {
    Gate gate("long.pdf", 3);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "short.pdf", 1);
    WriteTextPdf(fixture.dir() / "long.pdf", 3);
    CMainDlg& dialog = fixture.Open({fixture.Path("short.pdf"), fixture.Path("long.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    dialog.SetConverter(gate.Converter());

    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    // One page of four done, then two thirds of the three-page file.
    QTRY_COMPARE(ProgressValue(dialog), (1 + 2) * 1000 / 4);
    Control<QPushButton>(dialog, IDC_CONVERT)->click();  // Stop
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 2 files (stopped)."));
    QCOMPARE(ProgressValue(dialog), 1 * 1000 / 4);

    // A file that cannot be read weighs one page; failing, it stays empty.
    DialogFixture second;
    WriteTextPdf(second.dir() / "three.pdf", 3);
    leaf::test::WriteFile(second.dir() / "broken.pdf", "not a PDF");
    CMainDlg& other = second.Open({second.Path("broken.pdf"), second.Path("three.pdf")});
    Control<QCheckBox>(other, IDC_OPEN_FOLDER)->setChecked(false);
    QVERIFY(RunBatch(other));
    QCOMPARE(StatusLine(other), QStringLiteral("Converted 1 of 2 files. 1 failed."));
    QCOMPARE(ProgressValue(other), 3 * 1000 / 4);
  }
};

LEAF_GUI_TEST_MAIN(RowActionsTest)
#include "row_actions_test.moc"
