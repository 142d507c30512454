// SPDX-License-Identifier: BSD-3-Clause
// The batch: planning the jobs, the worker thread and the dialog's handlers
// of the worker's events.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <system_error>

#include "core/pipeline/front_end.h"
#include "gui/ellipsis_label.h"
#include "gui/main_dlg.h"
#include "gui/output_names.h"
#include "gui/path_text.h"
#include "gui/prompts.h"
#include "gui/thread_sanitizer.h"
#include "gui/worker_events.h"
#include "messages/message_texts.h"
#include "messages/warning_lines.h"

namespace fs = std::filesystem;

namespace leafpress {
namespace {

using PasswordEvent = CPasswordRequestEvent<CMainDlg::PasswordRequest>;

// Password prompts per file: the first, then one after each wrong password.
constexpr int32_t kPasswordPrompts = 5;

// Every event from the worker goes through here.
void Post(QObject* receiver, QEvent* event) {
  SanitizerRelease(event);
  QCoreApplication::postEvent(receiver, event);
}

// Asks the GUI thread for a password and waits for its answer.
bool RequestPassword(QObject* receiver, CMainDlg::PasswordRequest& request) {
  PasswordReply reply;
  Post(receiver, new PasswordEvent(&request, &reply));
  std::unique_lock<std::mutex> lock(reply.mutex);
  reply.changed.wait(lock, [&reply] { return reply.answered; });
  return reply.entered;
}

// The shared words of the core's codes, in the program's language.
std::string TranslateMessage(const char* english) {
  return QCoreApplication::translate(leaf::kMessageContext, english).toStdString();
}

}  // namespace

void CMainDlg::OnConvert() {
  if (running_) {
    stopRequested_.store(true);
    SetStatus(tr("Stopping after the current page..."));
    UpdateControls();
    return;
  }

  std::vector<Job> jobs;
  if (!BuildJobs(jobs)) return;
  SaveSettings();
  for (const Job& job : jobs) {
    FileItem& entry = entries_[job.index];
    entry.state = ItemState::Ready;
    entry.output = ToQString(job.output);
    entry.warnings.clear();
    UpdateRow(job.index, tr("Queued"));
  }

  total_ = jobs.size();
  finished_ = 0;
  succeeded_ = 0;
  failed_ = 0;
  lastOutput_.clear();
  stopRequested_.store(false);
  running_ = true;
  progress_->setValue(0);
  SetStatus(tr("Converting..."));
  UpdateControls();

  if (worker_.joinable()) worker_.join();

  // A password is asked for per file, when one needs it.
  leaf::Options options = batchChoice_.options;
  options.password.clear();

  try {
    worker_ =
        std::thread(&CMainDlg::WorkerMain, this, std::move(jobs), std::move(options), converter_);
  } catch (const std::system_error&) {
    // No thread: end the batch the usual way, so the rows go back to their
    // states and the summary shows that nothing was converted.
    QCoreApplication::postEvent(this, new CWorkerEvent(WM_BATCH_FINISHED, 0));
  }
}

CMainDlg::Choice CMainDlg::CurrentChoice(const QString& folder) const {
  Choice choice;
  for (const OptionBox& option : optionBoxes_) {
    choice.options.*option.row->flag = option.box->isChecked();
  }
  choice.folder = folder;
  return choice;
}

bool CMainDlg::ResolveFolder(QString& folder) {
  folder.clear();
  if (!thisFolder_->isChecked()) return true;
  fs::path path;
  switch (ResolveOutputFolder(folderEdit_->text(), path)) {
    case FolderProblem::Empty:
      prompts_.Warn(this, tr("Choose an output folder."));
      folderEdit_->setFocus();
      return false;
    case FolderProblem::NotAbsolute:
      prompts_.Warn(this, tr("Choose an output folder.") + QStringLiteral("\n\n") +
                              tr("\"%1\" is not a full path. Type one that starts with / or ~, "
                                 "or pick the folder with the button beside the box.")
                                  .arg(folderEdit_->text().trimmed()));
      folderEdit_->setFocus();
      return false;
    case FolderProblem::None:
      break;
  }
  folder = ToQString(path);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path, ec)) {
    prompts_.ShowError(this, tr("The output folder cannot be created:\n") + folder);
    return false;
  }
  return true;
}

bool CMainDlg::ChooseRowsToConvert(const Choice& choice) {
  const bool allDone = std::all_of(entries_.begin(), entries_.end(), [](const FileItem& entry) {
    return entry.state == ItemState::Done;
  });
  if (allDone) {
    if (prompts_.Ask(this, tr("All files are already converted. Convert them again?"), false) !=
        CPrompts::Answer::Yes) {
      return false;
    }
    for (FileItem& entry : entries_) entry.state = ItemState::Ready;
    return true;
  }

  // Converted files whose Word document the current options or folder would
  // make differently are offered again rather than silently left out.
  const auto outdated = [&choice](const FileItem& entry) {
    return entry.state == ItemState::Done && !(entry.convertedWith == choice);
  };
  const auto count = std::count_if(entries_.begin(), entries_.end(), outdated);
  if (count == 0) return true;
  const QString question =
      tr("%n converted file(s) used other options or another output folder.\n\n"
         "Yes - convert them again\nNo - convert only the files not converted yet\n"
         "Cancel - don't convert",
         nullptr, static_cast<int>(count));
  switch (prompts_.Ask(this, question, true)) {
    case CPrompts::Answer::Cancel:
      return false;
    case CPrompts::Answer::Yes:
      for (FileItem& entry : entries_) {
        if (outdated(entry)) entry.state = ItemState::Ready;
      }
      break;
    case CPrompts::Answer::No:
      break;
  }
  return true;
}

bool CMainDlg::BuildJobs(std::vector<Job>& jobs) {
  // The rows keep their states until every question has been answered.
  const std::vector<FileItem> before = entries_;
  const auto undo = [&] {
    entries_ = before;
    jobs.clear();
    return false;
  };

  QString folder;
  if (!ResolveFolder(folder)) return undo();
  const Choice choice = CurrentChoice(folder);
  if (!ChooseRowsToConvert(choice)) return undo();

  // Names first within the batch (two report.pdf become report.docx and
  // report (2).docx), then every planned name that exists is counted.
  TakenOutputs taken;
  int existing = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const FileItem& entry = entries_[i];
    if (entry.state == ItemState::Done) continue;
    const fs::path pdf = ToPath(entry.path);
    const fs::path target = folder.isEmpty() ? pdf.parent_path() : ToPath(folder);
    const fs::path output = BatchOutputName(WordFileFor(pdf, target), taken);
    if (PathExists(output)) ++existing;
    taken.insert(LowerCaseKey(output));
    jobs.push_back(Job{i, pdf, output});
  }

  if (existing > 0) {
    const QString question =
        tr("%n Word file(s) already exist.\n\nYes - replace them\nNo - keep them and save the new "
           "files as \"name (2).docx\"\nCancel - don't convert",
           nullptr, existing);
    switch (prompts_.Ask(this, question, true)) {
      case CPrompts::Answer::Cancel:
        return undo();
      case CPrompts::Answer::No: {
        // Each file numbered from its plain name on, past the files there and
        // the names given before it: x (3), x (4), never x (3) (2).
        TakenOutputs renamed;
        for (Job& job : jobs) {
          const fs::path target = folder.isEmpty() ? job.path.parent_path() : ToPath(folder);
          job.output = MakeUniqueOutput(WordFileFor(job.path, target), renamed);
          renamed.insert(LowerCaseKey(job.output));
        }
        break;
      }
      case CPrompts::Answer::Yes:
        break;
    }
  }
  if (jobs.empty()) return undo();
  batchChoice_ = choice;
  return true;
}

void CMainDlg::WorkerMain(std::vector<Job> jobs, leaf::Options options, Converter convert) {
  QObject* const receiver = this;
  const leaf::ImageEncoder encoder = leaf::EncodeImage;
  for (const Job& job : jobs) {
    if (stopRequested_.load()) break;
    const size_t index = job.index;
    Post(receiver, new CWorkerEvent(WM_JOB_STARTED, index));

    // A password entered for one file is never tried on the next.
    leaf::Options jobOptions = options;
    const leaf::ProgressCallback progress = [this, receiver, index](int page, int count) {
      Post(receiver, new CWorkerEvent(WM_JOB_PROGRESS, index, PackProgress(page, count)));
      return !stopRequested_.load();
    };

    leaf::ConvertResult result;
    for (int32_t attempt = 0;; ++attempt) {
      result = convert(job.path, job.output, jobOptions, progress, encoder);
      if (!result.passwordRequired || stopRequested_.load()) break;
      if (attempt >= kPasswordPrompts) break;  // five prompts, six attempts at most
      PasswordRequest request;
      request.index = index;
      request.attempt = attempt;
      if (!RequestPassword(receiver, request)) break;
      jobOptions.password = request.password.toStdString();
    }

    Post(receiver,
         new CJobFinishedEvent(index, std::make_unique<leaf::ConvertResult>(std::move(result))));
  }
  Post(receiver, new CWorkerEvent(WM_BATCH_FINISHED, 0));
}

bool CMainDlg::event(QEvent* event) {
  SanitizerAcquire(event);  // before anything of the event is read
  switch (static_cast<int>(event->type())) {
    case WM_JOB_STARTED:
      OnJobStarted(static_cast<CWorkerEvent*>(event)->index);
      return true;
    case WM_JOB_PROGRESS: {
      const auto* progress = static_cast<CWorkerEvent*>(event);
      OnJobProgress(progress->index, ProgressPage(progress->value), ProgressCount(progress->value));
      return true;
    }
    case WM_JOB_FINISHED: {
      auto* finished = static_cast<CJobFinishedEvent*>(event);
      // The result is freed here, whether or not its row still exists.
      const std::unique_ptr<leaf::ConvertResult> result = std::move(finished->result);
      if (result) OnJobFinished(finished->index, *result);
      return true;
    }
    case WM_BATCH_FINISHED:
      OnBatchFinished();
      return true;
    case WM_PASSWORD_REQUEST: {
      auto* request = static_cast<PasswordEvent*>(event);
      const bool entered = OnPasswordRequest(request->request);
      std::lock_guard<std::mutex> lock(request->reply->mutex);
      request->reply->entered = entered;
      return true;
    }
    default:
      return QDialog::event(event);
  }
}

void CMainDlg::OnJobStarted(size_t index) {
  if (index >= entries_.size()) return;
  FileItem& entry = entries_[index];
  entry.state = ItemState::Converting;
  UpdateRow(index, tr("Opening..."));
  list_->scrollToItem(list_->topLevelItem(static_cast<int>(index)),
                      QAbstractItemView::EnsureVisible);
  SetStatus(
      tr("Converting %1 (%2 of %3)...")
          .arg(FileNamePart(entry.path), QString::number(finished_ + 1), QString::number(total_)));
}

void CMainDlg::OnJobProgress(size_t index, int page, int count) {
  if (index < entries_.size()) {
    UpdateRow(index, tr("Page %1 of %2").arg(page).arg(count));
  }
  if (total_ != 0 && count != 0) {
    const double position =
        (static_cast<double>(page) / count + static_cast<double>(finished_)) / total_ * 1000;
    progress_->setValue(static_cast<int>(position));
  }
}

void CMainDlg::OnJobFinished(size_t index, const leaf::ConvertResult& result) {
  ++finished_;
  if (total_ != 0) {
    progress_->setValue(static_cast<int>(static_cast<double>(finished_) * 1000 / total_));
  }
  if (index >= entries_.size()) return;

  FileItem& entry = entries_[index];
  // Each kind of loss once, with its pages, in the program's language.
  entry.warnings.clear();
  for (const leaf::WarningLine& line : leaf::WarningLines(result.warnings)) {
    const int pages = static_cast<int>(line.pages.size());
    const QString text = QString::fromStdString(
        leaf::WarningText(line.warning, std::max(pages, 1), TranslateMessage));
    const QString list = QString::fromStdString(leaf::PageList(line.pages));
    entry.warnings << (pages == 0   ? text
                       : pages == 1 ? tr("Page %1: %2").arg(list, text)
                                    : tr("Pages %1: %2").arg(list, text));
  }
  QString text;
  if (result.ok) {
    entry.state = ItemState::Done;
    entry.convertedWith = batchChoice_;
    ++succeeded_;
    lastOutput_ = entry.output;
    text = tr("Done - %1, %2")
               .arg(tr("%n paragraph(s)", nullptr, result.paragraphs),
                    tr("%n image(s)", nullptr, result.images));
    if (result.scannedPages != 0) {
      text += tr(", %n scanned page(s)", nullptr, result.scannedPages);
    }
  } else if (result.cancelled) {
    entry.state = ItemState::Cancelled;
    text = tr("Cancelled");
  } else if (result.passwordRequired) {
    entry.state = ItemState::Skipped;
    entry.pages = kPagesPassword;
    text = tr("Skipped (password)");
  } else {
    entry.state = ItemState::Failed;
    ++failed_;
    text = tr("Error: ") + QString::fromStdString(leaf::ErrorText(result.error, TranslateMessage));
  }
  // Counted as the command line counts them: one for each page's loss.
  if (!result.warnings.empty()) {
    text += tr(", %n warning(s)", nullptr, static_cast<int>(result.warnings.size()));
  }
  if (result.ok && result.pages > 0 && entry.pages < 0) entry.pages = result.pages;
  UpdateRow(index, text);
}

QString CMainDlg::BatchSummary(bool stopped) const {
  QString summary =
      tr("Converted %1 of %n file(s)", nullptr, static_cast<int>(total_)).arg(succeeded_);
  if (stopped) summary += tr(" (stopped)");
  summary += QLatin1Char('.');

  // Name the files that need the user's attention: those that failed, and
  // those skipped for their password.
  QStringList failedNames;
  QStringList skippedNames;
  for (const FileItem& entry : entries_) {
    if (entry.state == ItemState::Failed) failedNames << FileNamePart(entry.path);
    if (entry.state == ItemState::Skipped) skippedNames << FileNamePart(entry.path);
  }
  const QString separator = tr(", ");
  if (failed_ != 0) {
    summary += tr(" %n failed", nullptr, failed_);
    if (!failedNames.isEmpty()) summary += tr(": %1").arg(failedNames.join(separator));
    summary += QLatin1Char('.');
  }
  if (!skippedNames.isEmpty()) {
    summary += tr(" %n skipped (password): %1.", nullptr, static_cast<int>(skippedNames.size()))
                   .arg(skippedNames.join(separator));
  }
  return summary;
}

void CMainDlg::OnBatchFinished() {
  if (worker_.joinable()) worker_.join();
  running_ = false;

  const bool stopped = stopRequested_.load();
  for (size_t i = 0; i < entries_.size(); ++i) {
    FileItem& entry = entries_[i];
    if (entry.state != ItemState::Ready && entry.state != ItemState::Converting) continue;
    entry.state = stopped ? ItemState::Cancelled : ItemState::Ready;
    UpdateRow(i, QString());
  }

  SetStatus(BatchSummary(stopped));
  UpdateControls();

  if (destroying_) return;
  if (closeRequested_) {
    SaveSettings();
    QDialog::reject();
  } else {
    if (succeeded_ > 0 && openFolder_->isChecked() && !lastOutput_.isEmpty()) {
      prompts_.ShowInFileManager(this, lastOutput_);
    }
    if (!isActiveWindow()) QApplication::alert(this);
  }
  emit batchFinished();
}

bool CMainDlg::OnPasswordRequest(PasswordRequest* request) {
  if (!request || stopRequested_.load() || closeRequested_ || request->index >= entries_.size()) {
    return false;
  }
  const QString name = FileNamePart(entries_[request->index].path);
  const QString prompt = request->attempt != 0
                             ? tr("Wrong password for \"%1\". Try again (%n tries left):", nullptr,
                                  std::max(1, kPasswordPrompts - request->attempt))
                                   .arg(name)
                             : tr("\"%1\" is password protected. Enter its password:").arg(name);
  UpdateRow(request->index, tr("Waiting for password..."));
  QString password;
  if (prompts_.AskPassword(this, prompt, password) && !password.isEmpty()) {
    request->password = password;
    return true;
  }
  return false;
}

void CMainDlg::OnCancel() {
  if (!running_) {
    SaveSettings();
    QDialog::reject();
    return;
  }
  if (prompts_.Ask(this, tr("A conversion is running. Stop it and close?"), false) !=
      CPrompts::Answer::Yes) {
    return;
  }
  if (!running_) {
    // The batch ended while the question was open: close now.
    SaveSettings();
    QDialog::reject();
    return;
  }
  stopRequested_.store(true);
  closeRequested_ = true;
  SetStatus(tr("Stopping..."));
  UpdateControls();
}

void CMainDlg::WaitForWorkerToEnd() {
  // Normally the dialog closes only after its batch has ended. When it is
  // destroyed during one anyway, stop the worker and deliver its remaining
  // events here (a password request is answered "skip"), so the thread is
  // joined rather than left running against a dead dialog.
  if (running_) {
    destroying_ = true;
    closeRequested_ = true;
    stopRequested_.store(true);
    while (running_) {
      QCoreApplication::sendPostedEvents(this, 0);
      if (running_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (worker_.joinable()) worker_.join();
}

}  // namespace leafpress
