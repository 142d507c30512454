// Batches over PDFs made at test time: output names, the questions about
// existing files, per-page progress, Stop, closing during a run, failures
// and the summary line.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include "gui/control_ids.h"
#include "gui/path_text.h"
#include "gui/thread_sanitizer.h"
#include "gui/worker_events.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

enum { kFile = 0, kPages = 1, kStatus = 2 };

void UseFolder(CMainDlg& dialog, const QString& folder) {
  Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->setChecked(true);
  Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->setText(folder);
}

// Records the worker's events in the order the dialog receives them.
class EventLog : public QObject {
 public:
  QStringList events;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    SanitizerAcquire(event);  // this reads the worker's events before the dialog does
    const int type = static_cast<int>(event->type());
    if (type < WM_APP + 1 || type > WM_APP + 5) return false;
    const auto* worker = static_cast<CWorkerEvent*>(event);
    switch (type) {
      case WM_JOB_STARTED:
        events << QStringLiteral("started %1").arg(worker->index);
        break;
      case WM_JOB_PROGRESS:
        events << QStringLiteral("page %1 %2/%3")
                      .arg(worker->index)
                      .arg(ProgressPage(worker->value))
                      .arg(ProgressCount(worker->value));
        break;
      case WM_JOB_FINISHED:
        events << QStringLiteral("finished %1").arg(worker->index);
        break;
      case WM_BATCH_FINISHED:
        events << QStringLiteral("batch finished");
        break;
      default:
        events << QStringLiteral("password");
        break;
    }
    return false;
  }
};

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT
 private slots:
  void progressPacking() {
    const uint32_t packed = PackProgress(3, 10);
    QCOMPARE(ProgressPage(packed), 3);
    QCOMPARE(ProgressCount(packed), 10);
    QCOMPARE(PackProgress(70000, 65537), uint32_t((70000 & 0xFFFF) | (1u << 16)));
  }

  void sameNamesIntoOneFolderGetNumberedWithoutAQuestion() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "first/report.pdf", 2);
    WriteTextPdf(fixture.dir() / "second/report.pdf", 3);
    CMainDlg& dialog = fixture.Open({fixture.Path("first/report.pdf"), fixture.Path("second/report.pdf")});
    UseFolder(dialog, fixture.Path("out/new"));  // created by the batch
    EventLog log;
    dialog.installEventFilter(&log);

    QVERIFY(RunBatch(dialog));
    QVERIFY(fixture.prompts.questions.isEmpty());
    for (const QString& status : Column(dialog, kStatus)) {
      QVERIFY2(status.startsWith("Done - ") && status.contains(" paragraphs, ") &&
                   status.endsWith(" images"),
               qPrintable(status));
    }
    const fs::path out = fixture.dir() / "out/new";
    QCOMPARE(dialog.entries()[0].output, ToQString(out / "report.docx"));
    QCOMPARE(dialog.entries()[1].output, ToQString(out / "report (2).docx"));
    QCOMPARE(leaf::test::CheckDocx(out / "report.docx"), std::string());
    QCOMPARE(leaf::test::CheckDocx(out / "report (2).docx"), std::string());
    QVERIFY(!fs::exists(out / "report.docx.partial"));

    QCOMPARE(log.events, QStringList({"started 0", "page 0 1/2", "page 0 2/2", "finished 0",
                                      "started 1", "page 1 1/3", "page 1 2/3", "page 1 3/3",
                                      "finished 1", "batch finished"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 file(s)."));
    QCOMPARE(Control<QProgressBar>(dialog, IDC_PROGRESS)->value(), 1000);
    QCOMPARE(fixture.prompts.shownInFileManager, QStringList({ToQString(out / "report (2).docx")}));
    QCOMPARE(Control<QPushButton>(dialog, IDC_CONVERT)->text(), QStringLiteral("&Convert"));

    // Starting a conversion saved the settings.
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("Options/CustomFolder").toInt(), 1);
  }

  void existingWordFilesAskYesNoOrCancel_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes replaces") << int(CPrompts::Answer::Yes);
    QTest::newRow("no keeps and numbers") << int(CPrompts::Answer::No);
    QTest::newRow("cancel converts nothing") << int(CPrompts::Answer::Cancel);
  }
  void existingWordFilesAskYesNoOrCancel() {
    QFETCH(int, answer);
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "report.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "report.docx", "old contents");
    CMainDlg& dialog = fixture.Open({fixture.Path("report.pdf")});
    const QStringList rowsBefore = Column(dialog, kStatus);
    fixture.prompts.answers = {CPrompts::Answer(answer)};

    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("1 Word file(s) already exist.\n\nYes - replace them\nNo - keep them and "
                            "save the new files as \"name (2).docx\"\nCancel - don't convert"));
    QVERIFY(fixture.prompts.questions[0].withCancel);

    const std::string old = leaf::test::ReadFile(fixture.dir() / "report.docx");
    switch (CPrompts::Answer(answer)) {
      case CPrompts::Answer::Yes:
        QVERIFY(old != "old contents");
        QVERIFY(!fs::exists(fixture.dir() / "report (2).docx"));
        QCOMPARE(dialog.entries()[0].state, ItemState::Done);
        break;
      case CPrompts::Answer::No:
        QCOMPARE(old, std::string("old contents"));
        QCOMPARE(leaf::test::CheckDocx(fixture.dir() / "report (2).docx"), std::string());
        QCOMPARE(dialog.entries()[0].output, fixture.Path("report (2).docx"));
        break;
      case CPrompts::Answer::Cancel:
        QCOMPARE(old, std::string("old contents"));
        QVERIFY(!fs::exists(fixture.dir() / "report (2).docx"));
        QCOMPARE(Column(dialog, kStatus), rowsBefore);
        QVERIFY(dialog.entries()[0].output.isEmpty());
        break;
    }
  }

  void allDoneAsksBeforeConvertingAgain() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    QVERIFY(RunBatch(dialog));
    const QStringList rows = Column(dialog, kStatus);
    const QString status = StatusLine(dialog);

    fixture.prompts.answers = {CPrompts::Answer::No};
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("All files are already converted. Convert them again?"));
    QVERIFY(!fixture.prompts.questions[0].withCancel);
    QCOMPARE(Column(dialog, kStatus), rows);
    QCOMPARE(StatusLine(dialog), status);

    // Yes, then "replace" for the Word file now present: converted again.
    fixture.prompts.answers = {CPrompts::Answer::Yes, CPrompts::Answer::Yes};
    QVERIFY(RunBatch(dialog));
    QCOMPARE(fixture.prompts.questions.size(), 3);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 1 file(s)."));
  }

  void aBlankOrUncreatableFolderStopsBeforeConverting() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "plain-file", "x");
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    UseFolder(dialog, QStringLiteral("   "));
    Control<QPushButton>(dialog, IDC_CONVERT)->setFocus();
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.warnings, QStringList({"Choose an output folder."}));
    QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(dialog, IDC_FOLDER_EDIT));

    const QString blocked = fixture.Path("plain-file/sub");
    UseFolder(dialog, QStringLiteral(" ") + blocked + QStringLiteral(" "));
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.errors, QStringList({"The output folder cannot be created:\n" + blocked}));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Ready"}));
  }

  void aFailedFileShowsTheCoreMessageAndNeverOpensTheFileManager() {
    DialogFixture fixture;
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "not a PDF at all");
    CMainDlg& dialog = fixture.Open({fixture.Path("broken.pdf")});
    QVERIFY(Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->isChecked());
    QVERIFY(RunBatch(dialog));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Error: Not a PDF file or the PDF is corrupted"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"?"}));
    QCOMPARE(dialog.entries()[0].state, ItemState::Failed);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 1 file(s). 1 failed."));
    QVERIFY(fixture.prompts.shownInFileManager.isEmpty());

    // A second batch tries the failed file again, with one good file beside it.
    WriteTextPdf(fixture.dir() / "good.pdf", 1);
    dialog.AddPaths({fixture.Path("good.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    QVERIFY(RunBatch(dialog));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 2 file(s). 1 failed."));
    QVERIFY(fixture.prompts.shownInFileManager.isEmpty());
  }

  void stopEndsTheBatchAfterTheCurrentPage() {
    Gate gate("long.pdf", 3);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "short.pdf", 1);
    WriteTextPdf(fixture.dir() / "long.pdf", 10);
    WriteTextPdf(fixture.dir() / "later.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "late-drop.pdf", "x");
    CMainDlg& dialog = fixture.Open(
        {fixture.Path("short.pdf"), fixture.Path("long.pdf"), fixture.Path("later.pdf")});
    dialog.SetConverter(gate.Converter());
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);

    convert->click();
    QVERIFY(dialog.isRunning());
    QCOMPARE(convert->text(), QStringLiteral("&Stop"));
    for (int id : {IDC_ADD_PDFS, IDC_ADD_FOLDER, IDC_REMOVE, IDC_CLEAR, IDC_SAME_FOLDER,
                   IDC_THIS_FOLDER, IDC_FOLDER_EDIT, IDC_BROWSE, IDC_IMAGES, IDC_OPEN_FOLDER}) {
      QVERIFY2(!Control<QWidget>(dialog, id)->isEnabled(), qPrintable(QString::number(id)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    QTRY_COMPARE(List(dialog)->topLevelItem(1)->text(kStatus),
                 QStringLiteral("Page 2 of 10"));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converting long.pdf (2 of 3)..."));
    QCOMPARE(Column(dialog, kStatus).at(2), QStringLiteral("Queued"));

    // Drops are ignored while the batch runs.
    DropFiles(dialog, {fixture.Path("late-drop.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 3);

    convert->click();
    QCOMPARE(StatusLine(dialog), QStringLiteral("Stopping after the current page..."));
    QVERIFY(!convert->isEnabled());
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);

    QCOMPARE(Column(dialog, kStatus).mid(1), QStringList({"Cancelled", "Cancelled"}));
    QCOMPARE(dialog.entries()[1].state, ItemState::Cancelled);
    QCOMPARE(dialog.entries()[2].state, ItemState::Cancelled);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 3 file(s) (stopped)."));
    QVERIFY(!fs::exists(fixture.dir() / "long.docx"));
    QVERIFY(!fs::exists(fixture.dir() / "long.docx.partial"));
    QVERIFY(!fs::exists(fixture.dir() / "later.docx"));
    QVERIFY(convert->isEnabled());
    QCOMPARE(convert->text(), QStringLiteral("&Convert"));

    // The next batch takes up every file that is not done.
    QVERIFY(RunBatch(dialog));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 file(s)."));
  }

  void closingDuringABatchAsksThenClosesWhenItEnds() {
    Gate gate("long.pdf", 2);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "long.pdf", 5);
    CMainDlg& dialog = fixture.Open({fixture.Path("long.pdf")});
    dialog.SetConverter(gate.Converter());
    Control<QCheckBox>(dialog, IDC_PAGE_BREAKS)->setChecked(true);
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);

    fixture.prompts.answers = {CPrompts::Answer::No, CPrompts::Answer::Yes};
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(fixture.prompts.questions.back().text,
             QStringLiteral("A conversion is running. Stop it and close?"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isRunning());

    dialog.close();  // the window's close box
    QCOMPARE(fixture.prompts.questions.size(), 2);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Stopping..."));
    QVERIFY(dialog.isVisible());
    QSettings(fixture.settingsFile(), QSettings::IniFormat).remove("Options");

    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
    QVERIFY(!dialog.isRunning());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.entries()[0].state, ItemState::Cancelled);
    QVERIFY(fixture.prompts.shownInFileManager.isEmpty());
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("Options/PageBreaks").toInt(), 1);
  }
};

LEAF_GUI_TEST_MAIN(BatchTest)
#include "batch_test.moc"
