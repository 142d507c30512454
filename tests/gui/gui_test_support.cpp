// SPDX-License-Identifier: BSD-3-Clause
#include "tests/gui/gui_test_support.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QPushButton>
#include <QMimeData>
#include <QUrl>

#include "core/pipeline/convert.h"
#include "gui/control_ids.h"
#include "gui/ellipsis_label.h"
#include "gui/path_text.h"
#include "tests/support/pdf_writer.h"

namespace fs = std::filesystem;

namespace leafpress::test {

// Test helpers for the desktop dialog. CFakePrompts answers questions and password prompts from
// queues the test fills, and logs every call in its public lists. DialogFixture builds a CMainDlg
// over those prompts and an INI file in a temporary folder. The free functions find controls by
// their numeric object names, write fixture PDFs, simulate drops and run a batch. Gate wraps the
// real converter so the worker thread blocks at one page of one file until the test thread opens
// it, letting a test act while a conversion is in flight.
CPrompts::Answer CFakePrompts::Ask(QWidget*, const QString& text, const Verbs& verbs) {
  // A question counts as three-way when verbs.no is non-empty.
  questions.append(Question{text, !verbs.no.isEmpty(), verbs});
  if (whileOpen) whileOpen();
  // An unplanned question is recorded in unexpected and answered with Cancel, so a test can assert
  // it never happened.
  if (answers.empty()) {
    unexpected.append(text);
    return Answer::Cancel;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void CFakePrompts::Warn(QWidget*, const QString& text) { warnings.append(text); }

void CFakePrompts::ShowError(QWidget*, const QString& text) { errors.append(text); }

QStringList CFakePrompts::PickPdfFiles(QWidget*, const QString& title, const QString& start) {
  filePickerTitles.append(title);
  filePickerStarts.append(start);
  return pickedFiles;
}

QString CFakePrompts::PickFolder(QWidget*, const QString& title, const QString& start) {
  folderPickerTitles.append(title);
  folderPickerStarts.append(start);
  return pickedFolder;
}

// An empty queue and a nullopt entry both return false with password left as it was. Only a queued
// text is written out and returns true.
bool CFakePrompts::AskPassword(QWidget*, const QString& prompt, QString& password) {
  passwordPrompts.append(prompt);
  if (whileOpen) whileOpen();
  if (passwords.empty()) return false;
  const std::optional<QString> answer = passwords.front();
  passwords.pop_front();
  if (!answer) return false;
  password = *answer;
  return true;
}

// When opens is false, onFailure runs at once, inside this call.
void CFakePrompts::OpenDocument(const QString& path, std::function<void()> onFailure) {
  opened.append(path);
  if (!opens && onFailure) onFailure();
}

void CFakePrompts::ShowInFileManager(QWidget*, const QString& file) {
  shownInFileManager.append(file);
}

// settings_ exists from the start, so settings() can be used before the first Open.
DialogFixture::DialogFixture()
    : settings_(std::make_unique<QSettings>(ToQString(temp_.path() / "Leafpress.ini"),
                                            QSettings::IniFormat)) {}

// Destroys the dialog while settings_ and the temporary folder, which it was built on, still
// exist.
DialogFixture::~DialogFixture() { dialog_.reset(); }

// The old dialog goes first because it was built on the settings object that is about to be
// replaced. The new QSettings reads the same INI file, so a re-opened dialog sees whatever was
// written there, like a later run of the program.
CMainDlg& DialogFixture::Open(const QStringList& paths) {
  dialog_.reset();
  settings_ = std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
  dialog_ = std::make_unique<CMainDlg>(paths, prompts, *settings_);
  dialog_->show();
  // A window that never gets exposed only produces a warning; the dialog is returned anyway.
  if (!QTest::qWaitForWindowExposed(dialog_.get())) qWarning("the dialog was not shown");
  return *dialog_;
}

QString DialogFixture::Path(const std::string& relative) const {
  return ToQString(temp_.path() / relative);
}

QString DialogFixture::settingsFile() const { return ToQString(temp_.path() / "Leafpress.ini"); }

QTreeWidget* List(QWidget& dialog) { return Control<QTreeWidget>(dialog, IDC_FILE_LIST); }

QString StatusLine(QWidget& dialog) { return Control<CEllipsisLabel>(dialog, IDC_STATUS)->text(); }

QStringList Column(QWidget& dialog, int column) {
  QStringList texts;
  QTreeWidget* list = List(dialog);
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

// Page texts count from 1 ("Page 1 of ..."). Parent folders are created so nested fixture paths
// work.
void WriteTextPdf(const fs::path& path, int pages) {
  std::vector<leaf::test::FixturePage> fixture(static_cast<size_t>(pages));
  for (int i = 0; i < pages; ++i) {
    fixture[i].content = leaf::test::TextAt(72, 700, "/F1", 12, "Page " + std::to_string(i + 1) +
                                                                    " of the fixture document.");
  }
  fs::create_directories(path.parent_path());
  leaf::test::WriteFile(path, leaf::test::BuildPdf(fixture));
}

// Writes a plain copy named after out plus ".plain", then encrypts it into out with qpdf using a
// 256-bit key and "owner-" plus the user password as owner password. The copy is removed before
// the exit code is checked, so it is gone even when qpdf fails.
void WriteEncryptedPdf(const fs::path& out, int pages, const std::string& userPassword) {
  const fs::path plain = out.parent_path() / (out.filename().string() + ".plain");
  WriteTextPdf(plain, pages);
  const leaf::test::CommandResult result = leaf::test::RunCommand(
      {"qpdf", "--encrypt", userPassword, "owner-" + userPassword, "256", "--", plain.string(),
       out.string()});
  fs::remove(plain);
  if (result.exitCode != 0) throw std::runtime_error("qpdf failed: " + result.err);
}

// Sends a drag-enter and then a drop at the widget's centre. Both go through sendEvent, so the
// drop's effect is visible when the call returns.
void DropFiles(QWidget& target, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPointF where(target.width() / 2.0, target.height() / 2.0);
  QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
}

// Returns false at once if the click did not start a batch. Otherwise it pumps events in 50 ms
// slices until the batch ends or timeoutMs has passed, and reports whether it ended.
bool RunBatch(CMainDlg& dialog, int timeoutMs) {
  Control<QPushButton>(dialog, IDC_CONVERT)->click();
  if (!dialog.isRunning()) return false;
  QElapsedTimer timer;
  timer.start();
  while (dialog.isRunning() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return !dialog.isRunning();
}

// input and progress are captured by reference. That holds because held lives only for the
// duration of the Convert call it is passed to.
CMainDlg::Converter Gate::Converter() {
  return [this](const fs::path& input, const fs::path& output, const leaf::Options& options,
                const leaf::ProgressCallback& progress, const leaf::ImageEncoder& encoder) {
    const leaf::ProgressCallback held = [this, &input, &progress](int page, int count) {
      Arrive(input, page);
      return progress(page, count);
    };
    return leaf::Convert(input, output, options, held, encoder);
  };
}

// Any other file or page passes without locking. At the gate the worker marks reached_, wakes the
// waiters, and sleeps until Open sets open_. After that, later arrivals pass straight through the
// predicate.
void Gate::Arrive(const fs::path& input, int page) {
  if (page != page_ || input.filename().string() != fileName_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  reached_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return open_; });
}

bool Gate::reached() {
  std::lock_guard<std::mutex> lock(mutex_);
  return reached_;
}

// Sets open_ under the lock so a waiting worker cannot miss the change.
void Gate::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

}  // namespace leafpress::test
