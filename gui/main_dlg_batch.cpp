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

namespace fs = std::filesystem;

namespace leafpress {
namespace {

using PasswordEvent = CPasswordRequestEvent<CMainDlg::PasswordRequest>;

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

}  // namespace

void CMainDlg::OnConvert() {
  if (running_) {
    stopRequested_.store(true);
    SetStatus(QStringLiteral("Stopping after the current page..."));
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
    UpdateRow(job.index, QStringLiteral("Queued"));
  }

  total_ = jobs.size();
  finished_ = 0;
  succeeded_ = 0;
  failed_ = 0;
  lastOutput_.clear();
  stopRequested_.store(false);
  running_ = true;
  progress_->setValue(0);
  SetStatus(QStringLiteral("Converting..."));
  UpdateControls();

  if (worker_.joinable()) worker_.join();

  leaf::Options options;
  options.images = images_->isChecked();
  options.headings = headings_->isChecked();
  options.removeHeaders = removeHeaders_->isChecked();
  options.pageBreaks = pageBreaks_->isChecked();
  options.scannedPages = scannedPages_->isChecked();
  options.dpi = 150;
  options.password.clear();

  try {
    worker_ = std::thread(&CMainDlg::WorkerMain, this, std::move(jobs), std::move(options),
                          converter_);
  } catch (const std::system_error&) {
    // No thread: end the batch the usual way, so the rows go back to their
    // states and the summary shows that nothing was converted.
    QCoreApplication::postEvent(this, new CWorkerEvent(WM_BATCH_FINISHED, 0));
  }
}

bool CMainDlg::BuildJobs(std::vector<Job>& jobs) {
  const bool allDone = std::all_of(entries_.begin(), entries_.end(), [](const FileItem& entry) {
    return entry.state == ItemState::Done;
  });
  if (allDone) {
    if (prompts_.Ask(this, QStringLiteral("All files are already converted. Convert them again?"),
                     false) != CPrompts::Answer::Yes) {
      return false;
    }
    for (FileItem& entry : entries_) entry.state = ItemState::Ready;
  }

  const bool custom = thisFolder_->isChecked();
  QString folderText;
  if (custom) {
    folderText = folderEdit_->text().trimmed();
    if (folderText.isEmpty()) {
      prompts_.Warn(this, QStringLiteral("Choose an output folder."));
      folderEdit_->setFocus();
      return false;
    }
    std::error_code ec;
    fs::create_directories(ToPath(folderText), ec);
    if (!fs::is_directory(ToPath(folderText), ec)) {
      prompts_.ShowError(this, QStringLiteral("The output folder cannot be created:\n") + folderText);
      return false;
    }
  }

  TakenOutputs taken;
  int existing = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const FileItem& entry = entries_[i];
    if (entry.state == ItemState::Done) continue;
    const fs::path pdf = ToPath(entry.path);
    const fs::path folder = custom ? ToPath(folderText) : pdf.parent_path();
    fs::path output = WordFileFor(pdf, folder);
    if (taken.contains(LowerCaseKey(output))) {
      output = MakeUniqueOutput(output, taken);
    } else if (PathExists(output)) {
      ++existing;
    }
    taken.insert(LowerCaseKey(output));
    jobs.push_back(Job{i, pdf, output});
  }

  if (existing > 0) {
    const QString question =
        QStringLiteral(
            "%1 Word file(s) already exist.\n\nYes - replace them\nNo - keep them and save the new "
            "files as \"name (2).docx\"\nCancel - don't convert")
            .arg(existing);
    switch (prompts_.Ask(this, question, true)) {
      case CPrompts::Answer::Cancel:
        jobs.clear();
        return false;
      case CPrompts::Answer::No: {
        TakenOutputs renamed;
        for (Job& job : jobs) {
          job.output = MakeUniqueOutput(job.output, renamed);
          renamed.insert(LowerCaseKey(job.output));
        }
        break;
      }
      case CPrompts::Answer::Yes:
        break;
    }
  }
  return !jobs.empty();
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
      if (attempt > 4) break;  // five prompts, six attempts at most
      PasswordRequest request;
      request.index = index;
      request.attempt = attempt;
      if (!RequestPassword(receiver, request)) break;
      jobOptions.password = request.password.toStdString();
    }

    Post(receiver, new CJobFinishedEvent(index, std::make_unique<leaf::ConvertResult>(std::move(result))));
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
  UpdateRow(index, QStringLiteral("Opening..."));
  list_->scrollToItem(list_->topLevelItem(static_cast<int>(index)),
                      QAbstractItemView::EnsureVisible);
  SetStatus(QStringLiteral("Converting %1 (%2 of %3)...")
                .arg(FileNamePart(entry.path), QString::number(finished_ + 1),
                     QString::number(total_)));
}

void CMainDlg::OnJobProgress(size_t index, int page, int count) {
  if (index < entries_.size()) {
    UpdateRow(index, QStringLiteral("Page %1 of %2").arg(page).arg(count));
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
  QString text;
  if (result.ok) {
    entry.state = ItemState::Done;
    ++succeeded_;
    lastOutput_ = entry.output;
    text = QStringLiteral("Done - %1 paragraphs, %2 images").arg(result.paragraphs).arg(result.images);
    if (result.scannedPages != 0) {
      text += QStringLiteral(", %1 scanned page(s)").arg(result.scannedPages);
    }
  } else if (result.cancelled) {
    entry.state = ItemState::Cancelled;
    text = QStringLiteral("Cancelled");
  } else if (result.passwordRequired) {
    entry.state = ItemState::Skipped;
    entry.pages = kPagesPassword;
    text = QStringLiteral("Skipped (password)");
  } else {
    entry.state = ItemState::Failed;
    ++failed_;
    text = QStringLiteral("Error: ") + QString::fromStdString(result.error);
  }
  if (result.ok && result.pages > 0 && entry.pages < 0) entry.pages = result.pages;
  UpdateRow(index, text);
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

  QString summary = QStringLiteral("Converted %1 of %2 file(s)%3.")
                        .arg(QString::number(succeeded_), QString::number(total_),
                             stopped ? QStringLiteral(" (stopped)") : QString());
  if (failed_ != 0) summary += QStringLiteral(" %1 failed.").arg(failed_);
  SetStatus(summary);
  UpdateControls();

  if (destroying_) return;
  if (closeRequested_) {
    SaveSettings();
    QDialog::reject();
  } else {
    if (succeeded_ > 0 && openFolder_->isChecked() && !lastOutput_.isEmpty()) {
      prompts_.ShowInFileManager(lastOutput_);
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
  const QString prompt =
      request->attempt != 0
          ? QStringLiteral("Wrong password for \"%1\". Try again:").arg(name)
          : QStringLiteral("\"%1\" is password protected. Enter its password:").arg(name);
  UpdateRow(request->index, QStringLiteral("Waiting for password..."));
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
  if (prompts_.Ask(this, QStringLiteral("A conversion is running. Stop it and close?"), false) !=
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
  SetStatus(QStringLiteral("Stopping..."));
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
