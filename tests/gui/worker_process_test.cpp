// SPDX-License-Identifier: BSD-3-Clause
// Batches whose files convert in worker processes: a worker that crashes
// fails its row while the window and the rest of the batch go on, Stop ends
// a worker stuck on a page, passwords reach the worker, and the program
// answers --worker without a display.
#include <QPushButton>
#include <QTest>

#include "gui/control_ids.h"
#include "gui/worker_converter.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

enum { kFile = 0, kPages = 1, kStatus = 2 };

// The files the test worker mishandles on purpose (test_worker.cpp).
constexpr char kCrashes[] = "crashes-its-worker.pdf";
constexpr char kHangs[] = "hangs-its-worker.pdf";

bool NoWordFile(const fs::path& dir, const std::string& stem) {
  return !fs::exists(dir / (stem + ".docx")) && !fs::exists(dir / (stem + ".docx.partial"));
}

}  // namespace

class WorkerProcessTest : public QObject {
  Q_OBJECT
 private slots:
  void aCrashingWorkerFailsItsRowAndTheBatchGoesOn() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "first.pdf", 2);
    WriteTextPdf(fixture.dir() / kCrashes, 1);
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 1, "open-sesame");
    WriteTextPdf(fixture.dir() / "last.pdf", 3);
    CMainDlg& dialog = fixture.Open({fixture.Path("first.pdf"), fixture.Path(kCrashes),
                                     fixture.Path("locked.pdf"), fixture.Path("last.pdf")});
    dialog.SetConverter(WorkerProcessConverter(LEAFPRESS_TEST_WORKER));
    fixture.prompts.passwords = {QStringLiteral("nope"), QStringLiteral("open-sesame")};

    QVERIFY(RunBatch(dialog));
    QVERIFY(dialog.isVisible());
    QCOMPARE(Column(dialog, kStatus),
             QStringList({"Done - 2 paragraphs, 0 images",
                          "Error: The converter stopped unexpectedly",
                          "Done - 1 paragraph, 0 images", "Done - 3 paragraphs, 0 images"}));
    QCOMPARE(dialog.entries()[1].state, ItemState::Failed);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 3 of 4 files. 1 failed."));
    // The wrong password was tried by the worker, then the right one.
    QCOMPARE(fixture.prompts.passwordPrompts.size(), 2);
    QCOMPARE(Column(dialog, kPages).at(2), QStringLiteral("1"));
    for (const char* stem : {"first", "locked", "last"}) {
      QCOMPARE(leaf::test::CheckDocx(fixture.dir() / (std::string(stem) + ".docx")), std::string());
    }
    // The crashed worker's half-written file is gone.
    QVERIFY(NoWordFile(fixture.dir(), "crashes-its-worker"));
  }

  void stopEndsAWorkerStuckOnAPageAndLeavesNoPartialFile() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / kHangs, 3);
    WriteTextPdf(fixture.dir() / "after.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path(kHangs), fixture.Path("after.pdf")});
    dialog.SetConverter(WorkerProcessConverter(LEAFPRESS_TEST_WORKER));
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);

    convert->click();
    QTRY_COMPARE_WITH_TIMEOUT(List(dialog)->topLevelItem(0)->text(kStatus),
                              QStringLiteral("Page 1 of 3"), 30000);
    // The worker never reaches its next page, and ignores the polite stop.
    convert->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);

    QVERIFY(dialog.isVisible());
    QCOMPARE(Column(dialog, kStatus), QStringList({"Cancelled", "Cancelled"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 2 files (stopped)."));
    QVERIFY(NoWordFile(fixture.dir(), "hangs-its-worker"));
    QVERIFY(NoWordFile(fixture.dir(), "after"));
  }

  void theProgramConvertsAsAWorkerWithoutADisplay() {
    leaf::test::TempDir temp;
    WriteEncryptedPdf(temp.path() / "locked.pdf", 2, "open-sesame");
    leaf::test::WriteFile(temp.path() / "password", "open-sesame");
    leaf::test::CommandSetup setup;
    setup.stdinFile = temp.path() / "password";
    setup.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    const fs::path output = temp.path() / "locked.docx";

    const leaf::test::CommandResult result =
        leaf::test::RunCommand({LEAFPRESS_PROGRAM, "--worker", "--no-images", "--",
                                (temp.path() / "locked.pdf").string(), output.string()},
                               setup);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromStdString(result.out),
             QStringLiteral("page 1 2\npage 2 2\nwritten 2 2 0 0\n"));
    QCOMPARE(leaf::test::CheckDocx(output), std::string());
  }
};

LEAF_GUI_TEST_MAIN(WorkerProcessTest)
#include "worker_process_test.moc"
