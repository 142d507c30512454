// SPDX-License-Identifier: BSD-3-Clause
// Protected PDFs: the prompt's texts, at most five prompts and six attempts
// per file, skipping, and the prompt dialog itself.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <map>

#include "core/pipeline/convert.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/ellipsis_label.h"
#include "gui/password_dlg.h"
#include "gui/worker_events.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

enum { kFile = 0, kPages = 1, kStatus = 2 };

const QString kFirstPrompt = QStringLiteral("\"locked.pdf\" is password protected. Enter its password:");
// A wrong password's prompt, with the prompts still to come counted.
QString AgainPrompt(const QString& tries) {
  return QStringLiteral("Wrong password for \"locked.pdf\". Try again (%1 left):").arg(tries);
}

// Counts the conversion attempts and the passwords they were given, file
// by file.
struct AttemptLog {
  std::mutex mutex;
  std::vector<std::string> passwords;
  std::map<std::string, std::vector<std::string>> byFile;

  CMainDlg::Converter Converter() {
    return [this](const fs::path& in, const fs::path& out, const leaf::Options& options,
                  const leaf::ProgressCallback& progress, const leaf::ImageEncoder& encoder) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        passwords.push_back(options.password);
        byFile[in.filename().string()].push_back(options.password);
      }
      return leaf::Convert(in, out, options, progress, encoder);
    };
  }
  std::vector<std::string> Passwords() {
    std::lock_guard<std::mutex> lock(mutex);
    return passwords;
  }
  std::vector<std::string> Passwords(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex);
    return byFile[file];
  }
};

}  // namespace

class PasswordTest : public QObject {
  Q_OBJECT
 private slots:
  void fiveWrongPasswordsSkipTheFileWithoutASixthPrompt() {
    DialogFixture fixture;
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 2, "right");
    CMainDlg& dialog = fixture.Open({fixture.Path("locked.pdf")});
    AttemptLog attempts;
    dialog.SetConverter(attempts.Converter());
    for (int i = 1; i <= 6; ++i) fixture.prompts.passwords.push_back(QStringLiteral("wrong%1").arg(i));

    QVERIFY(RunBatch(dialog));
    QCOMPARE(fixture.prompts.passwordPrompts,
             QStringList({kFirstPrompt, AgainPrompt("4 tries"), AgainPrompt("3 tries"),
                          AgainPrompt("2 tries"), AgainPrompt("1 try")}));
    QCOMPARE(attempts.Passwords(), std::vector<std::string>({"", "wrong1", "wrong2", "wrong3",
                                                             "wrong4", "wrong5"}));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Skipped (password)"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"-"}));
    QCOMPARE(dialog.entries()[0].state, ItemState::Skipped);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 0 of 1 file. 1 skipped (password)."));
    QVERIFY(!fs::exists(fixture.dir() / "locked.docx"));
  }

  void theRightPasswordConvertsAndIsNotReusedForTheNextFile() {
    DialogFixture fixture;
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 3, "open-sesame");
    WriteEncryptedPdf(fixture.dir() / "second.pdf", 1, "open-sesame");
    CMainDlg& dialog = fixture.Open({fixture.Path("locked.pdf"), fixture.Path("second.pdf")});
    QCOMPARE(Column(dialog, kPages), QStringList({"-", "-"}));
    AttemptLog attempts;
    dialog.SetConverter(attempts.Converter());
    fixture.prompts.passwords = {QStringLiteral("nope"), QStringLiteral("open-sesame"),
                                 QStringLiteral("open-sesame")};

    QVERIFY(RunBatch(dialog));
    // The second file's prompt may come before the first file's second one:
    // the batch goes on while a prompt waits.
    QStringList prompts = fixture.prompts.passwordPrompts;
    prompts.sort();
    QCOMPARE(prompts, QStringList({"\"locked.pdf\" is password protected. Enter its password:",
                                   "\"second.pdf\" is password protected. Enter its password:",
                                   AgainPrompt("4 tries")}));
    QCOMPARE(attempts.Passwords("locked.pdf"), std::vector<std::string>({"", "nope", "open-sesame"}));
    QCOMPARE(attempts.Passwords("second.pdf"), std::vector<std::string>({"", "open-sesame"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"3", "1"}));
    QVERIFY(Column(dialog, kStatus)[0].startsWith("Done - "));
    QCOMPARE(leaf::test::CheckDocx(fixture.dir() / "locked.docx"), std::string());
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 files."));
  }

  void skipOrAnEmptyPasswordSkipsTheFile_data() {
    QTest::addColumn<bool>("emptyOk");
    QTest::newRow("skip file") << false;
    QTest::newRow("ok with an empty box") << true;
  }
  void skipOrAnEmptyPasswordSkipsTheFile() {
    QFETCH(bool, emptyOk);
    DialogFixture fixture;
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 1, "pw");
    WriteTextPdf(fixture.dir() / "plain.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("locked.pdf"), fixture.Path("plain.pdf")});
    fixture.prompts.passwords = {emptyOk ? std::optional<QString>(QString()) : std::nullopt};

    QVERIFY(RunBatch(dialog));
    QCOMPARE(fixture.prompts.passwordPrompts, QStringList({kFirstPrompt}));
    QCOMPARE(Column(dialog, kStatus).at(0), QStringLiteral("Skipped (password)"));
    QCOMPARE(Column(dialog, kPages).at(0), QStringLiteral("-"));
    QVERIFY(Column(dialog, kStatus).at(1).startsWith("Done - "));
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 1 of 2 files. 1 skipped (password)."));
  }

  // Two protected files among plain ones: the plain files convert while
  // the first prompt waits, the second prompt waits for the first to be
  // answered, and then both protected files convert.
  void protectedFilesWaitForTheirPasswordsWhileTheOthersConvert() {
    DialogFixture fixture;
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 1, "one");
    WriteTextPdf(fixture.dir() / "a.pdf", 2);
    WriteEncryptedPdf(fixture.dir() / "second.pdf", 2, "two");
    WriteTextPdf(fixture.dir() / "b.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("locked.pdf"), fixture.Path("a.pdf"),
                                     fixture.Path("second.pdf"), fixture.Path("b.pdf")});
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    fixture.prompts.passwords = {QStringLiteral("one"), QStringLiteral("two")};
    QStringList rowsWhileFirstPromptOpen;
    fixture.prompts.whileOpen = [&] {
      if (fixture.prompts.passwordPrompts.size() != 1) return;
      QTRY_VERIFY_WITH_TIMEOUT(dialog.entries()[1].state == ItemState::Done &&
                                   dialog.entries()[3].state == ItemState::Done,
                               30000);
      rowsWhileFirstPromptOpen = Column(dialog, kStatus);
    };

    QVERIFY(RunBatch(dialog));
    QCOMPARE(rowsWhileFirstPromptOpen.size(), 4);
    QCOMPARE(rowsWhileFirstPromptOpen[0], QStringLiteral("Waiting for password..."));
    QCOMPARE(rowsWhileFirstPromptOpen[2], QStringLiteral("Waiting for password..."));
    QCOMPARE(fixture.prompts.passwordPrompts,
             QStringList({kFirstPrompt,
                          "\"second.pdf\" is password protected. Enter its password:"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"1", "2", "2", "1"}));
    for (const char* name : {"locked.docx", "a.docx", "second.docx", "b.docx"}) {
      QCOMPARE(leaf::test::CheckDocx(fixture.dir() / name), std::string());
    }
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 4 of 4 files."));
  }

  void aRequestAfterStopIsAnsweredWithoutAPrompt() {
    Gate gate("plain.pdf", 1);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "plain.pdf", 2);
    CMainDlg& dialog = fixture.Open({fixture.Path("plain.pdf")});
    dialog.SetConverter(gate.Converter());
    Control<QPushButton>(dialog, IDC_CONVERT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    Control<QPushButton>(dialog, IDC_CONVERT)->click();  // Stop

    const auto control = std::make_shared<CBatchControl>();
    {
      CPasswordRequestEvent event(CPasswordTicket(control, 0, 0));
      QApplication::sendEvent(&dialog, &event);
    }
    const auto answer = control->TakeAnswer();
    QVERIFY(answer && !answer->entered);
    QVERIFY(fixture.prompts.passwordPrompts.isEmpty());
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
  }

  void promptDialogShowsTheQuestionAndReturnsThePassword() {
    CPasswordDlg dialog(kFirstPrompt, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Password required"));
    const CDialogUnits units(dialog.font());
    QCOMPARE(dialog.size(), units.MapSize(240, 80));
    QCOMPARE(Control<CEllipsisLabel>(dialog, IDC_PASSWORD_PROMPT)->text(), kFirstPrompt);
    auto* edit = Control<QLineEdit>(dialog, IDC_PASSWORD_EDIT);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(Control<QPushButton>(dialog, IDOK)->text(), QStringLiteral("OK"));
    QVERIFY(Control<QPushButton>(dialog, IDOK)->isDefault());
    QCOMPARE(Control<QPushButton>(dialog, IDCANCEL)->text(), QStringLiteral("Skip file"));
    QCOMPARE(Control<QPushButton>(dialog, IDCANCEL)->geometry(), units.Map(183, 59, 50, 14));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "s3cret");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.password(), QStringLiteral("s3cret"));

    CPasswordDlg skipped(AgainPrompt("4 tries"), nullptr);
    skipped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skipped));
    QTest::keyClicks(Control<QLineEdit>(skipped, IDC_PASSWORD_EDIT), "typed");
    Control<QPushButton>(skipped, IDCANCEL)->click();
    QCOMPARE(skipped.result(), int(QDialog::Rejected));
    QVERIFY(skipped.password().isEmpty());
  }

  void aLongPromptIsShortenedInTheMiddle() {
    const QString name = QString(200, QLatin1Char('x')) + QStringLiteral(".pdf");
    CPasswordDlg dialog(QStringLiteral("\"%1\" is password protected. Enter its password:").arg(name),
                        nullptr);
    auto* label = Control<CEllipsisLabel>(dialog, IDC_PASSWORD_PROMPT);
    const QString shown = label->displayedText();
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.endsWith(QStringLiteral("password:")));
    QVERIFY(shown.startsWith(QStringLiteral("\"xxx")));
  }
};

LEAF_GUI_TEST_MAIN(PasswordTest)
#include "password_test.moc"
