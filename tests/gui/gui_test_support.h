// SPDX-License-Identifier: BSD-3-Clause
// Shared pieces of the desktop program's tests: a test entry that starts
// PDFium, prompts that answer from a script, fixture PDFs and a gate that
// holds a conversion at a chosen page.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <condition_variable>
#include <deque>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/model/option_table.h"
#include "core/pipeline/front_end.h"
#include "gui/control_ids.h"
#include "gui/main_dlg.h"
#include "gui/prompts.h"
#include "gui/translations.h"
#include "tests/support/test_support.h"

// Runs one Qt Test class with PDFium started and the English texts
// installed, as the program does.
#define LEAF_GUI_TEST_MAIN(TestClass)                                       \
  int main(int argc, char** argv) {                                         \
    QApplication application(argc, argv);                                   \
    application.setAttribute(Qt::AA_Use96Dpi, true);                        \
    leafpress::InstallTranslations(application, QLocale(QLocale::English)); \
    leaf::PdfLibrary library;                                               \
    TestClass test;                                                         \
    return QTest::qExec(&test, argc, argv);                                 \
  }

namespace leafpress::test {

// The options' check boxes, by the ids the option table gives them.
constexpr ControlId OptionControl(bool leaf::Options::*member) {
  return static_cast<ControlId>(leaf::FindOptionRow(member)->desktop.controlId);
}
inline constexpr ControlId IDC_IMAGES = OptionControl(&leaf::Options::images);
inline constexpr ControlId IDC_HEADINGS = OptionControl(&leaf::Options::headings);
inline constexpr ControlId IDC_REMOVE_HEADERS = OptionControl(&leaf::Options::removeHeaders);
inline constexpr ControlId IDC_PAGE_BREAKS = OptionControl(&leaf::Options::pageBreaks);
inline constexpr ControlId IDC_SCANNED_PAGES = OptionControl(&leaf::Options::scannedPages);
inline constexpr ControlId IDC_TABLES = OptionControl(&leaf::Options::tables);
inline constexpr ControlId IDC_STRUCTURE = OptionControl(&leaf::Options::structure);
inline constexpr ControlId IDC_COMPRESS = OptionControl(&leaf::Options::compress);
inline constexpr ControlId IDC_COLUMNS = OptionControl(&leaf::Options::columns);

// Prompts that answer from lists the test fills and record what was asked.
class CFakePrompts : public CPrompts {
 public:
  struct Question {
    QString text;
    bool withCancel = false;  // three ways: a second verb beside Cancel
    Verbs verbs;
  };

  // Answers to Ask, in order; when empty, Ask records an unexpected question
  // and answers Cancel.
  std::deque<Answer> answers;
  // Answers to AskPassword, in order: a text is typed and OK pressed;
  // nullopt presses "Skip file". When empty: "Skip file".
  std::deque<std::optional<QString>> passwords;
  // Runs while a question or a password prompt is open, before it is
  // answered, as the user's time at a modal box (its event loop included).
  std::function<void()> whileOpen;
  QStringList pickedFiles;  // what the file picker returns (empty: cancelled)
  QString pickedFolder;     // what the folder picker returns (empty: cancelled)

  QList<Question> questions;
  QStringList unexpected;
  QStringList warnings;
  QStringList errors;
  QStringList folderPickerTitles;
  QStringList folderPickerStarts;
  QStringList filePickerTitles;
  QStringList filePickerStarts;
  QStringList passwordPrompts;
  QStringList opened;
  bool opens = true;  // whether OpenDocument finds an application (else it fails at once)
  QStringList shownInFileManager;

  Answer Ask(QWidget* owner, const QString& text, const Verbs& verbs) override;
  void Warn(QWidget* owner, const QString& text) override;
  void ShowError(QWidget* owner, const QString& text) override;
  QStringList PickPdfFiles(QWidget* owner, const QString& title, const QString& start) override;
  QString PickFolder(QWidget* owner, const QString& title, const QString& start) override;
  bool AskPassword(QWidget* owner, const QString& prompt, QString& password) override;
  void OpenDocument(const QString& path, std::function<void()> onFailure) override;
  void ShowInFileManager(QWidget* owner, const QString& file) override;
};

// A temporary folder, settings in an INI file inside it, fake prompts, and
// a main dialog built on them.
class DialogFixture {
 public:
  DialogFixture();
  ~DialogFixture();

  // Creates (or re-creates) the dialog with these command-line paths.
  CMainDlg& Open(const QStringList& paths = {});
  CMainDlg& dialog() { return *dialog_; }

  const std::filesystem::path& dir() const { return temp_.path(); }
  QString Path(const std::string& relative) const;
  QSettings& settings() { return *settings_; }
  QString settingsFile() const;

  CFakePrompts prompts;

 private:
  leaf::test::TempDir temp_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<CMainDlg> dialog_;
};

// The dialog's control with the given id.
template <typename Widget>
Widget* Control(QWidget& dialog, int id) {
  return dialog.findChild<Widget*>(QString::number(id));
}

QTreeWidget* List(QWidget& dialog);
QString StatusLine(QWidget& dialog);
// The texts of one column, row by row.
QStringList Column(QWidget& dialog, int column);

// Fixture PDFs: `pages` pages, each with one line of text naming its page.
void WriteTextPdf(const std::filesystem::path& path, int pages);
// Encrypts `in` into `out` with AES-256 and the user password.
void WriteEncryptedPdf(const std::filesystem::path& out, int pages, const std::string& userPassword);

// Drops local files on a widget as a file manager would.
void DropFiles(QWidget& target, const QStringList& paths);

// Presses Convert and waits until the batch has ended.
bool RunBatch(CMainDlg& dialog, int timeoutMs = 60000);

// Holds a conversion at one page of one file until the test opens the gate.
class Gate {
 public:
  Gate(std::string fileName, int page) : fileName_(std::move(fileName)), page_(page) {}
  // A converter that waits at the gate, then runs the real conversion.
  CMainDlg::Converter Converter();
  bool reached();
  void Open();

 private:
  void Arrive(const std::filesystem::path& input, int page);

  std::string fileName_;
  int page_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

}  // namespace leafpress::test
