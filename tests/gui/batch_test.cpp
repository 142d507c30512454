// SPDX-License-Identifier: BSD-3-Clause
// Batches over PDFs made at test time: output names, the questions about
// existing files, per-page progress, Stop, closing during a run, failures
// and the summary line.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTextDocument>
#include <atomic>

#include "core/pipeline/convert.h"
#include "gui/control_ids.h"
#include "gui/path_text.h"
#include "gui/thread_sanitizer.h"
#include "gui/worker_events.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

// Column indices of the file list, as read back through Column and topLevelItem: file name, page
// count, status and Word file.
enum { kFile = 0, kPages = 1, kStatus = 2, kWord = 3 };

// Selects the own-folder choice and types the text exactly as given, spaces included, so tests can
// check how the dialog trims and expands it.
void UseFolder(CMainDlg& dialog, const QString& folder) {
  Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->setChecked(true);
  Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->setText(folder);
}

// Records the worker's events in the order the dialog receives them.
class EventLog : public QObject {
 public:
  // One line per worker event, in arrival order, compared whole against the expected sequence.
  QStringList events;

 protected:
  // Installed on the dialog, the filter sees each event before the dialog's own handler. It
  // returns false every time, so the dialog still handles the event.
  bool eventFilter(QObject*, QEvent* event) override {
    SanitizerAcquire(event);  // this reads the worker's events before the dialog does
    const int type = static_cast<int>(event->type());
    // Worker events are the five types WM_APP + 1 to WM_APP + 5. Four are named below, and the one
    // left in that range is logged as the password request.
    if (type < WM_APP + 1 || type > WM_APP + 5) return false;
    const auto* worker = static_cast<CWorkerEvent*>(event);
    switch (type) {
      case WM_JOB_STARTED:
        events << QStringLiteral("started %1").arg(worker->index);
        break;
      case WM_JOB_PROGRESS:
        // The event value packs the page and the page count into one number, which the two helpers
        // unpack. For example, "page 0 1/2" is file 0, page 1 of 2.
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
  // Each half is cut to 16 bits rather than spilling into the other. Page 70000 becomes 70000 &
  // 0xFFFF = 4464, and count 65537 becomes 1 in the upper half.
  void progressPacking() {
    const uint32_t packed = PackProgress(3, 10);
    QCOMPARE(ProgressPage(packed), 3);
    QCOMPARE(ProgressCount(packed), 10);
    QCOMPARE(PackProgress(70000, 65537), uint32_t((70000 & 0xFFFF) | (1u << 16)));
  }

  // Two files named report.pdf go to one folder. Neither target exists beforehand, so the second
  // becomes report (2).docx without a question, and the batch creates the missing folder out/new.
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
    // One line of text a page, no pictures.
    QCOMPARE(Column(dialog, kStatus), QStringList({"Done - 2 paragraphs, 0 images",
                                                   "Done - 3 paragraphs, 0 images"}));
    const fs::path out = fixture.dir() / "out/new";
    QCOMPARE(dialog.entries()[0].output, ToQString(out / "report.docx"));
    QCOMPARE(dialog.entries()[1].output, ToQString(out / "report (2).docx"));
    QCOMPARE(leaf::test::CheckDocx(out / "report.docx"), std::string());
    QCOMPARE(leaf::test::CheckDocx(out / "report (2).docx"), std::string());
    QVERIFY(!fs::exists(out / "report.docx.partial"));

    // For each file the log shows started, one progress event per page, then finished. The batch's
    // end is reported once, after the last file.
    QCOMPARE(log.events, QStringList({"started 0", "page 0 1/2", "page 0 2/2", "finished 0",
                                      "started 1", "page 1 1/3", "page 1 2/3", "page 1 3/3",
                                      "finished 1", "batch finished"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 files."));
    // The bar ends full at 1000. With the open-folder box checked by default, only the last output
    // is shown in the file manager.
    QCOMPARE(Control<QProgressBar>(dialog, IDC_PROGRESS)->value(), 1000);
    QCOMPARE(fixture.prompts.shownInFileManager, QStringList({ToQString(out / "report (2).docx")}));
    QCOMPARE(Control<QPushButton>(dialog, IDC_CONVERT)->text(), QStringLiteral("&Convert"));

    // Starting a conversion saved the settings.
    QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("Options/CustomFolder").toInt(), 1);
  }

  // One row per answer to the question about the existing report.docx; each row queues exactly
  // that one answer.
  void existingWordFilesAskYesNoOrCancel_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes replaces") << int(CPrompts::Answer::Yes);
    QTest::newRow("no keeps and numbers") << int(CPrompts::Answer::No);
    QTest::newRow("cancel converts nothing") << int(CPrompts::Answer::Cancel);
  }
  // report.docx exists before the batch, so one question comes before anything converts. The
  // switch below checks the file and the entry for each answer.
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
             QStringLiteral("1 Word file already exists.\n\nReplace it, or keep it and save the "
                            "new file as \"name (2).docx\"?"));
    QCOMPARE(fixture.prompts.questions[0].verbs.yes, QStringLiteral("&Replace"));
    QCOMPARE(fixture.prompts.questions[0].verbs.no, QStringLiteral("&Keep Both"));

    // The file is read after the batch: Yes must have overwritten it, while No and Cancel must
    // have left the old contents.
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
        // Cancel converts nothing: the status texts are the ones read before the click, and the
        // entry has no output.
        QCOMPARE(Column(dialog, kStatus), rowsBefore);
        QVERIFY(dialog.entries()[0].output.isEmpty());
        break;
    }
  }

  // A second Convert on a finished list asks before anything runs, and this question offers only
  // Yes or No.
  void allDoneAsksBeforeConvertingAgain() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    QVERIFY(RunBatch(dialog));
    const QStringList rows = Column(dialog, kStatus);
    const QString status = StatusLine(dialog);

    // After No nothing runs, and the rows and the status line keep their texts from the first
    // batch.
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
    // Three questions in all: the No above, then this run's Yes and its replace question.
    QCOMPARE(fixture.prompts.questions.size(), 3);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 1 file."));
  }

  // The window is made active first because the blank-folder case checks that focus moves to the
  // folder box.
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

    // A folder under a plain file cannot be created. The spaces around the typed path are trimmed,
    // and the error names the trimmed path.
    const QString blocked = fixture.Path("plain-file/sub");
    UseFolder(dialog, QStringLiteral(" ") + blocked + QStringLiteral(" "));
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.errors, QStringList({"The output folder cannot be created:\n" + blocked}));
    // Neither refusal touched the list, so the row still reads Ready.
    QCOMPARE(Column(dialog, kStatus), QStringList({"Ready"}));
  }

  // A file that is not a PDF fails with the core's message and shows ? for its pages. With no file
  // converted, nothing is shown in the file manager even though the open-folder box is checked.
  void aFailedFileShowsTheCoreMessageAndNeverOpensTheFileManager() {
    DialogFixture fixture;
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "not a PDF at all");
    CMainDlg& dialog = fixture.Open({fixture.Path("broken.pdf")});
    QVERIFY(Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->isChecked());
    QVERIFY(RunBatch(dialog));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Error: Not a PDF file or the PDF is corrupted"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"?"}));
    QCOMPARE(dialog.entries()[0].state, ItemState::Failed);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 1 file. 1 failed."));
    QVERIFY(fixture.prompts.shownInFileManager.isEmpty());

    // A second batch tries the failed file again, with one good file beside it.
    WriteTextPdf(fixture.dir() / "good.pdf", 1);
    // The next batch retries the failed entry together with the added good file, so the count
    // becomes 1 of 2 with the same one failure.
    dialog.AddPaths({fixture.Path("good.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    QVERIFY(RunBatch(dialog));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 2 files. 1 failed."));
    QVERIFY(fixture.prompts.shownInFileManager.isEmpty());
  }

  // The Compress box, checked by default, reaches the conversion and is
  // remembered: the Word file's parts are deflated, and an independent
  // reader takes them.
  void theCompressBoxDeflatesTheWordFiles() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "small.pdf", 2);
    CMainDlg& dialog = fixture.Open({fixture.Path("small.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    Control<QCheckBox>(dialog, IDC_COMPRESS)->setChecked(true);
    QVERIFY(RunBatch(dialog));
    QCOMPARE(dialog.entries()[0].state, ItemState::Done);
    // zipfile's testzip returns None when every member's CRC checks, and compress_type 8 is
    // ZIP_DEFLATED, so the expected output is "None 8".
    const leaf::test::CommandResult read = leaf::test::RunCommand(
        {"python3", "-c",
         "import sys, zipfile\n"
         "z = zipfile.ZipFile(sys.argv[1])\n"
         "print(z.testzip(), z.getinfo('word/document.xml').compress_type, end='')",
         (fixture.dir() / "small.docx").string()});
    QCOMPARE(QString::fromStdString(read.out), QStringLiteral("None 8"));
    QCOMPARE(QSettings(fixture.settingsFile(), QSettings::IniFormat).value("Options/Compress").toInt(), 1);
  }

  void stopEndsTheBatchAfterTheCurrentPage() {
    Gate gate("long.pdf", 3);
    DialogFixture fixture;
    // The guard opens the gate on every way out of the test, including a failed check's early
    // return. Declared after the fixture, it runs before the fixture's destructor.
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "short.pdf", 1);
    WriteTextPdf(fixture.dir() / "long.pdf", 10);
    WriteTextPdf(fixture.dir() / "later.pdf", 1);
    // Written but not listed: it is only dropped onto the running batch further down.
    leaf::test::WriteFile(fixture.dir() / "late-drop.pdf", "x");
    CMainDlg& dialog = fixture.Open(
        {fixture.Path("short.pdf"), fixture.Path("long.pdf"), fixture.Path("later.pdf")});
    dialog.SetConverter(gate.Converter());
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);

    convert->click();
    QVERIFY(dialog.isRunning());
    QCOMPARE(convert->text(), QStringLiteral("&Stop"));
    // Each of these controls must be disabled while the batch runs; the failure message gives the
    // id of the one that is not.
    for (int id : {IDC_ADD_PDFS, IDC_ADD_FOLDER, IDC_REMOVE, IDC_CLEAR, IDC_SAME_FOLDER,
                   IDC_THIS_FOLDER, IDC_FOLDER_EDIT, IDC_BROWSE, IDC_IMAGES, IDC_OPEN_FOLDER}) {
      QVERIFY2(!Control<QWidget>(dialog, id)->isEnabled(), qPrintable(QString::number(id)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    QTRY_COMPARE(List(dialog)->topLevelItem(1)->text(kStatus),
                 QStringLiteral("Page 2 of 10"));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converting file 2 of 3: long.pdf"));
    QCOMPARE(Column(dialog, kStatus).at(2), QStringLiteral("Queued"));

    // Drops are ignored while the batch runs.
    DropFiles(dialog, {fixture.Path("late-drop.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 3);

    // The second click is Stop. The button stays disabled until the batch has ended, then comes
    // back with its Convert text.
    convert->click();
    QCOMPARE(StatusLine(dialog), QStringLiteral("Stopping after the current page..."));
    QVERIFY(!convert->isEnabled());
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);

    // mid(1) skips short.pdf, which finished before the stop. Neither long.docx nor its .partial
    // file is left behind.
    QCOMPARE(Column(dialog, kStatus).mid(1), QStringList({"Cancelled", "Cancelled"}));
    QCOMPARE(dialog.entries()[1].state, ItemState::Cancelled);
    QCOMPARE(dialog.entries()[2].state, ItemState::Cancelled);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 3 files (stopped)."));
    QVERIFY(!fs::exists(fixture.dir() / "long.docx"));
    QVERIFY(!fs::exists(fixture.dir() / "long.docx.partial"));
    QVERIFY(!fs::exists(fixture.dir() / "later.docx"));
    QVERIFY(convert->isEnabled());
    QCOMPARE(convert->text(), QStringLiteral("&Convert"));

    // The next batch takes up every file that is not done.
    QVERIFY(RunBatch(dialog));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 files."));
  }

  // Escape answered No keeps the batch running. The close box answered Yes stops it, but the
  // dialog stays visible until the worker ends, then closes with Rejected.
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
    // The Options group is erased while the batch still runs, so reading PageBreaks back as 1 at
    // the end shows the settings were written again after this point.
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

  // While the close question is open the batch waits at its next page, and
  // a password prompt waits for the answer instead of opening on top.
  void theCloseQuestionPausesTheBatchAndHoldsPrompts() {
    Gate gate("long.pdf", 2);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "long.pdf", 4);
    CMainDlg& dialog = fixture.Open({fixture.Path("long.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    std::atomic<int> pagesPassed{0};  // pages whose progress call has returned
    const CMainDlg::Converter gated = gate.Converter();
    dialog.SetConverter([&](const fs::path& in, const fs::path& out, const leaf::Options& options,
                            const leaf::ProgressCallback& progress,
                            const leaf::ImageEncoder& encoder) {
      // pagesPassed is set only after the dialog's progress callback returns, so it lags the page
      // shown in the row while that callback is held.
      const leaf::ProgressCallback counted = [&](int page, int count) {
        const bool goOn = progress(page, count);
        pagesPassed = page;
        return goOn;
      };
      return gated(in, out, options, counted, encoder);
    });
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);

    const auto tickets = std::make_shared<CBatchControl>();
    int passedWhileOpen = -1;
    qsizetype promptsWhileOpen = -1;
    fixture.prompts.answers = {CPrompts::Answer::No};
    // whileOpen runs while a prompt is open. During the close question it opens the gate, waits
    // until row 0 shows page 2 of 4, and records how far the worker got and whether a password
    // prompt appeared.
    fixture.prompts.whileOpen = [&] {
      // It also runs while the held password prompt is shown later; once that prompt is recorded
      // it returns at once.
      if (!fixture.prompts.passwordPrompts.isEmpty()) return;  // the prompt itself
      gate.Open();
      QTRY_COMPARE_WITH_TIMEOUT(List(dialog)->topLevelItem(0)->text(kStatus),
                                QStringLiteral("Page 2 of 4"), 30000);
      passedWhileOpen = pagesPassed;
      CPasswordRequestEvent request(CPasswordTicket(tickets, 0, 0));
      QApplication::sendEvent(&dialog, &request);
      promptsWhileOpen = fixture.prompts.passwordPrompts.size();
    };
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The count is 1 although the row shows page 2, because the progress call for page 2 does not
    // return while the question is open. A password prompt count of 0 means the request sent
    // meanwhile was held instead of shown on top.
    QCOMPARE(passedWhileOpen, 1);
    QCOMPARE(promptsWhileOpen, 0);

    // Answered No: the prompt comes, then the batch goes on to its end.
    QTRY_COMPARE(fixture.prompts.passwordPrompts.size(), 1);
    // The prompt was left without a password, so the ticket's answer is present but not entered.
    const auto skipped = tickets->TakeAnswer();  // no password given: skipped
    QVERIFY(skipped && !skipped->entered);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    // All four progress calls returned, and the close question answered No was the only question.
    QCOMPARE(pagesPassed.load(), 4);
    QVERIFY(dialog.isVisible());
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 1 file."));
    QCOMPARE(fixture.prompts.questions.size(), 1);
  }

  // "~/out" is the home folder's "out"; a relative path is refused, since
  // the program's current folder means nothing to the user.
  void theFolderBoxExpandsHomeAndRefusesRelativePaths() {
    // HOME points at the fixture folder and the working folder becomes an empty cwd; the guards
    // restore both on every exit.
    DialogFixture fixture;
    const QByteArray home = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    qputenv("HOME", fixture.dir().string().c_str());
    WriteTextPdf(fixture.dir() / "in/a.pdf", 1);
    const fs::path workFolder = fixture.dir() / "cwd";
    fs::create_directories(workFolder);
    const fs::path programFolder = fs::current_path();
    const auto restoreFolder = qScopeGuard([&programFolder] { fs::current_path(programFolder); });
    fs::current_path(workFolder);
    CMainDlg& dialog = fixture.Open({fixture.Path("in/a.pdf")});

    // "out" and "./out/" are relative, and a ~ followed by a name is refused as well. Each warning
    // quotes the trimmed text.
    for (const QString& relative : {QStringLiteral("out"), QStringLiteral("./out/"),
                                    QStringLiteral("~other/out")}) {
      UseFolder(dialog, relative);
      Control<QPushButton>(dialog, IDC_CONVERT)->click();
      QVERIFY(!dialog.isRunning());
      QVERIFY2(fixture.prompts.warnings.back().startsWith("Choose an output folder.\n\n"),
               qPrintable(fixture.prompts.warnings.back()));
      QVERIFY(fixture.prompts.warnings.back().contains(relative.trimmed()));
    }
    // The working folder is still empty, so nothing was created under any of the refused relative
    // paths.
    QVERIFY(fs::is_empty(workFolder));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Ready"}));

    // The spaces are trimmed and ~/ becomes HOME, so the file goes to the fixture's out/docs.
    UseFolder(dialog, QStringLiteral("  ~/out/docs  "));
    QVERIFY(RunBatch(dialog));
    QCOMPARE(dialog.entries()[0].output, fixture.Path("out/docs/a.docx"));
    QCOMPARE(leaf::test::CheckDocx(fixture.dir() / "out/docs/a.docx"), std::string());
    QVERIFY(fs::is_empty(workFolder));
    // The box keeps what was typed.
    QCOMPARE(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->text(), QStringLiteral("  ~/out/docs  "));
  }

  // With x.docx and x (2).docx in the folder, two x.pdf make the question
  // count both, and "No" numbers on: x (3), x (4), never x (3) (2).
  void keepingBothCopiesNumbersOnAndCountsEveryExistingFile_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("no keeps them") << int(CPrompts::Answer::No);
    QTest::newRow("yes replaces both") << int(CPrompts::Answer::Yes);
  }
  // The two x.pdf map to x.docx and x (2).docx, and both exist, so one question counts two files.
  // No numbers on from the first free number, giving x (3) and x (4) and leaving the old files as
  // they were. Yes writes over both and makes no x (3).
  void keepingBothCopiesNumbersOnAndCountsEveryExistingFile() {
    QFETCH(int, answer);
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "one/x.pdf", 1);
    WriteTextPdf(fixture.dir() / "two/x.pdf", 2);
    const fs::path out = fixture.dir() / "out";
    fs::create_directories(out);
    leaf::test::WriteFile(out / "x.docx", "first");
    leaf::test::WriteFile(out / "x (2).docx", "second");
    CMainDlg& dialog = fixture.Open({fixture.Path("one/x.pdf"), fixture.Path("two/x.pdf")});
    UseFolder(dialog, ToQString(out));
    fixture.prompts.answers = {CPrompts::Answer(answer)};

    QVERIFY(RunBatch(dialog));
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QVERIFY2(fixture.prompts.questions[0].text.startsWith("2 Word files already exist.\n\n"),
             qPrintable(fixture.prompts.questions[0].text));
    if (CPrompts::Answer(answer) == CPrompts::Answer::No) {
      QCOMPARE(dialog.entries()[0].output, ToQString(out / "x (3).docx"));
      QCOMPARE(dialog.entries()[1].output, ToQString(out / "x (4).docx"));
      QCOMPARE(leaf::test::ReadFile(out / "x.docx"), std::string("first"));
      QCOMPARE(leaf::test::ReadFile(out / "x (2).docx"), std::string("second"));
      QCOMPARE(leaf::test::CheckDocx(out / "x (4).docx"), std::string());
    } else {
      QCOMPARE(dialog.entries()[0].output, ToQString(out / "x.docx"));
      QCOMPARE(dialog.entries()[1].output, ToQString(out / "x (2).docx"));
      QCOMPARE(leaf::test::CheckDocx(out / "x (2).docx"), std::string());
      QVERIFY(!fs::exists(out / "x (3).docx"));
    }
  }

  // After a batch, converted files can be converted again with changed
  // options without clearing the list.
  void changedOptionsOfferTheConvertedFilesAgain() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "good.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "not a PDF");
    CMainDlg& dialog = fixture.Open({fixture.Path("good.pdf"), fixture.Path("broken.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    // In the first batch good.pdf is done and broken.pdf fails. The open-folder box was cleared,
    // so no file-manager call is recorded.
    QVERIFY(RunBatch(dialog));
    QCOMPARE(dialog.entries()[0].state, ItemState::Done);

    // Same options: only the failed file is tried again, nothing is asked.
    QVERIFY(RunBatch(dialog));
    QVERIFY(fixture.prompts.questions.isEmpty());
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 1 file. 1 failed."));

    // Changing Page breaks marks good.pdf as converted with other options, so Convert now asks
    // first; Cancel leaves every row as it was.
    Control<QCheckBox>(dialog, IDC_PAGE_BREAKS)->setChecked(true);
    const QString question = QStringLiteral(
        "1 converted file used other options or another output folder.\n\nConvert it again "
        "with the current ones, or skip it and convert only the files not converted yet?");
    const QStringList rows = Column(dialog, kStatus);
    fixture.prompts.answers = {CPrompts::Answer::Cancel};
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.questions.back().text, question);
    QCOMPARE(Column(dialog, kStatus), rows);

    // No skips the converted file and retries only the failed one.
    fixture.prompts.answers = {CPrompts::Answer::No};
    QVERIFY(RunBatch(dialog));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 1 file. 1 failed."));

    // Yes, then "replace" for good.docx, which is there from before.
    fixture.prompts.answers = {CPrompts::Answer::Yes, CPrompts::Answer::Yes};
    QVERIFY(RunBatch(dialog));
    // Four questions so far: Cancel, No, then this run's Yes and its replace question.
    QCOMPARE(fixture.prompts.questions.size(), 4);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 2 files. 1 failed."));
    QVERIFY(fixture.prompts.unexpected.isEmpty());

    // Another output folder counts as a change too.
    UseFolder(dialog, fixture.Path("elsewhere"));
    // One Yes is enough here: elsewhere/good.docx does not exist yet, so no replace question
    // follows.
    fixture.prompts.answers = {CPrompts::Answer::Yes};
    QVERIFY(RunBatch(dialog));
    QCOMPARE(dialog.entries()[0].output, fixture.Path("elsewhere/good.docx"));
    QVERIFY(fixture.prompts.unexpected.isEmpty());
  }

  // Each option's check box starts at the option's default and reaches the
  // conversion: a batch after checking or clearing it converts with exactly
  // that member changed (the whole options compared).
  void everyOptionBoxReachesTheConversion() {
    // Rows without a desktop place have no check box and are skipped. Each other row gets its own
    // fixture and list.
    for (const leaf::OptionRow& row : leaf::kOptionTable) {
      if (row.desktop.place == leaf::DesktopPlace::kNone) continue;
      DialogFixture fixture;
      WriteTextPdf(fixture.dir() / "good.pdf", 1);
      CMainDlg& dialog = fixture.Open({fixture.Path("good.pdf")});
      Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
      std::vector<leaf::Options> seen;
      // The converter records the options of each call and converts as usual, so seen holds one
      // entry per conversion.
      dialog.SetConverter([&seen](const fs::path& in, const fs::path& out,
                                  const leaf::Options& options,
                                  const leaf::ProgressCallback& progress,
                                  const leaf::ImageEncoder& encoder) {
        seen.push_back(options);
        return leaf::Convert(in, out, options, progress, encoder);
      });
      QVERIFY(RunBatch(dialog));
      auto* box = Control<QCheckBox>(dialog, row.desktop.controlId);
      QVERIFY2(box, row.desktop.settingsKey);
      // row.flag points to a bool member of Options, and the box must start at that member's
      // default value.
      QCOMPARE(box->isChecked(), leaf::Options{}.*row.flag);
      box->setChecked(!box->isChecked());
      // Two Yes answers: one to convert the done file again with changed options, one to replace
      // its Word file.
      fixture.prompts.answers = {CPrompts::Answer::Yes, CPrompts::Answer::Yes};
      QVERIFY(RunBatch(dialog));
      // changed is the default options with only that one member flipped, so comparing whole
      // Options catches a box that also alters another member.
      leaf::Options changed;
      changed.*row.flag = !(changed.*row.flag);
      QCOMPARE(seen.size(), size_t{2});
      QVERIFY2(seen[0] == leaf::Options{}, row.desktop.settingsKey);
      QVERIFY2(seen[1] == changed, row.desktop.settingsKey);
      QVERIFY(fixture.prompts.unexpected.isEmpty());
    }
  }

  // The OCR languages reach the conversion trimmed, only while scans are
  // read; a text that is no list is refused before anything converts.
  void ocrLanguagesReachTheConversionOrAreRefused() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "good.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("good.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    std::vector<leaf::Options> seen;
    dialog.SetConverter([&seen](const fs::path& in, const fs::path& out,
                                const leaf::Options& options,
                                const leaf::ProgressCallback& progress,
                                const leaf::ImageEncoder& encoder) {
      seen.push_back(options);
      return leaf::Convert(in, out, options, progress, encoder);
    });
    auto* languages = Control<QLineEdit>(dialog, IDC_OCR_LANGUAGES);
    auto* ocr = Control<QCheckBox>(dialog, OptionControl(&leaf::Options::ocr));

    // A space-separated text is refused before converting. There is one warning, focus goes to the
    // visible languages box, the row stays Ready, and no conversion is recorded.
    languages->setText(QStringLiteral("eng deu"));
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QVERIFY(!dialog.isRunning());
    QCOMPARE(fixture.prompts.warnings.size(), 1);
    QVERIFY(fixture.prompts.warnings[0].startsWith("\"eng deu\" is not a list of OCR languages."));
    QVERIFY(languages->isVisible());
    QCOMPARE(QApplication::focusWidget(), languages);
    QCOMPARE(Column(dialog, kStatus), QStringList({"Ready"}));

    // The surrounding spaces are trimmed, so seen[0] gets deu+eng with OCR on.
    languages->setText(QStringLiteral(" deu+eng "));
    QVERIFY(RunBatch(dialog));
    // Off, the same text neither reaches the conversion nor stops it.
    languages->setText(QStringLiteral("eng deu"));
    // With OCR off, the conversion gets an empty language string and the refused text raises no
    // warning. The two Yes answers cover the changed options and the existing Word file.
    ocr->setChecked(false);
    fixture.prompts.answers = {CPrompts::Answer::Yes, CPrompts::Answer::Yes};
    QVERIFY(RunBatch(dialog));
    QCOMPARE(seen.size(), size_t{2});
    QCOMPARE(seen[0].ocrLanguages, std::string("deu+eng"));
    QVERIFY(seen[0].ocr);
    QCOMPARE(seen[1].ocrLanguages, std::string());
    QVERIFY(!seen[1].ocr);
    QCOMPARE(fixture.prompts.warnings.size(), 1);
  }

  // A failure can be read in full, warnings show in the row, and the summary
  // counts the files that failed or were skipped; its tooltip names them.
  void failuresAndWarningsAreShownInFull() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "warned.pdf", 2);
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "not a PDF");
    leaf::test::WriteFile(fixture.dir() / "also broken.pdf", "<b>not a PDF</b>");
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 1, "pw");
    CMainDlg& dialog = fixture.Open({fixture.Path("warned.pdf"), fixture.Path("broken.pdf"),
                                     fixture.Path("also broken.pdf"), fixture.Path("locked.pdf")});
    // Warnings come with the result, as the worker's finished event brings it.
    dialog.SetConverter([](const fs::path& in, const fs::path& out, const leaf::Options& options,
                           const leaf::ProgressCallback& progress, const leaf::ImageEncoder& encoder) {
      leaf::ConvertResult result = leaf::Convert(in, out, options, progress, encoder);
      if (result.ok) {
        result.warnings = {{2, leaf::WarningCode::kPicturesUnreadable, 1, 0},
                           {3, leaf::WarningCode::kPicturesUnreadable, 2, 0},
                           {5, leaf::WarningCode::kPageMissing, 0, 0}};
      }
      return result;
    });
    QVERIFY(RunBatch(dialog));

    const QStringList status = Column(dialog, kStatus);
    // warned.pdf reports its three warnings. locked.pdf is counted as skipped for its password,
    // and the two broken files as failed.
    QCOMPARE(status.at(0), QStringLiteral("Done - 2 paragraphs, 0 images, 3 warnings"));
    QCOMPARE(status.at(1), QStringLiteral("Error: Not a PDF file or the PDF is corrupted"));
    QCOMPARE(StatusLine(dialog),
             QStringLiteral("Converted 1 of 4 files. 2 failed. 1 skipped (password)."));

    // Tooltips hold the whole paths, the whole status and every warning,
    // as text even where a name looks like markup.
    QTreeWidget* list = List(dialog);
    // tip parses a row's tooltip as HTML and returns the plain text the user reads.
    const auto tip = [list](int row, int column) {
      QTextDocument document;
      document.setHtml(list->topLevelItem(row)->toolTip(column));
      return document.toPlainText();
    };
    // All four columns of a row share one tooltip. The picture warnings of pages 2 and 3 become
    // one line with their counts added, 1 + 2 = 3.
    for (int column : {kFile, kPages, kStatus, kWord}) {
      QCOMPARE(tip(0, column), fixture.Path("warned.pdf") + "\nWord file: " +
                                   fixture.Path("warned.docx") +
                                   "\nDone - 2 paragraphs, 0 images, 3 warnings"
                                   "\nPages 2-3: 3 pictures could not be read"
                                   "\nPage 5: the page could not be loaded; it is missing from "
                                   "the document");
    }
    QCOMPARE(tip(1, kStatus),
             fixture.Path("broken.pdf") + "\nError: Not a PDF file or the PDF is corrupted");
    QVERIFY(tip(2, kFile).startsWith(fixture.Path("also broken.pdf")));

    // The status column stretches with the window, so more of it shows.
    const int before = list->columnWidth(kStatus);
    dialog.resize(dialog.width() + 150, dialog.height());
    // The status column takes all 150 added pixels.
    QTRY_COMPARE(list->columnWidth(kStatus), before + 150);
    auto* statusLine = Control<QWidget>(dialog, IDC_STATUS);
    QTextDocument line;
    line.setHtml(statusLine->toolTip());
    QCOMPARE(line.toPlainText(),
             StatusLine(dialog) +
                 "\nwarned.pdf: Done - 2 paragraphs, 0 images, 3 warnings"
                 "\nbroken.pdf: Error: Not a PDF file or the PDF is corrupted"
                 "\nalso broken.pdf: Error: Not a PDF file or the PDF is corrupted"
                 "\nlocked.pdf: Skipped (password)");
    // Its lines break where the text does, not at the narrow width a
    // tooltip's label wraps rich text to: no space in it is a place to break.
    QVERIFY(!line.toRawText().contains(QLatin1Char(' ')));
  }

  // While b.pdf is held, header clicks are off and OnSortColumn leaves the order b, a. So entry 0
  // is still b.pdf and gets b.docx after the run.
  void theListCannotBeSortedWhileABatchRuns() {
    Gate gate("b.pdf", 1);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "b.pdf", 2);
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("b.pdf"), fixture.Path("a.pdf")});
    dialog.SetConverter(gate.Converter());
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    QVERIFY(!List(dialog)->header()->sectionsClickable());
    dialog.OnSortColumn(kFile);
    QCOMPARE(Column(dialog, kFile), QStringList({"b.pdf", "a.pdf"}));
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QVERIFY(List(dialog)->header()->sectionsClickable());
    QCOMPARE(dialog.entries()[0].output, fixture.Path("b.docx"));
  }
};

LEAF_GUI_TEST_MAIN(BatchTest)
#include "batch_test.moc"
