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
#include <map>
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

// Password prompts per file: the first, then one after each wrong password.
constexpr int32_t kPasswordPrompts = 5;

// Every event from the worker goes through here.
void Post(QObject* receiver, QEvent* event) {
  SanitizerRelease(event);
  QCoreApplication::postEvent(receiver, event);
}

// The shared words of the core's codes, in the program's language.
std::string TranslateMessage(const char* english) {
  return QCoreApplication::translate(leaf::kMessageContext, english).toStdString();
}

}  // namespace

void CMainDlg::OnConvert() {
  if (running_) {
    control_->Stop();
    pendingPasswords_.clear();  // each one answers "skip"
    SetStatus(tr("Stopping after the current page..."));
    UpdateControls();
    return;
  }
  StartBatch({});
}

void CMainDlg::OnConvertAgain() {
  if (running_) return;
  std::vector<size_t> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) {
    const int row = list_->indexOfTopLevelItem(item);
    if (row >= 0 && static_cast<size_t>(row) < entries_.size()) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  if (!rows.empty()) StartBatch(rows);
}

void CMainDlg::StartBatch(const std::vector<size_t>& rows) {
  std::vector<Job> jobs;
  if (!BuildJobs(jobs, rows)) return;
  SaveSettings();
  for (const Job& job : jobs) {
    FileItem& entry = entries_[job.index];
    entry.state = ItemState::Ready;
    entry.output = ToQString(job.output);
    entry.warnings.clear();
    UpdateRow(job.index, tr("Queued"));
  }

  total_ = jobs.size();
  jobWeights_.assign(entries_.size(), 0);
  totalWeight_ = 0;
  convertedWeight_ = 0;
  for (const Job& job : jobs) {
    jobWeights_[job.index] = std::max<int64_t>(entries_[job.index].pages, 1);
    totalWeight_ += jobWeights_[job.index];
  }
  finished_ = 0;
  succeeded_ = 0;
  failed_ = 0;
  started_ = 0;
  lastOutput_.clear();
  control_ = std::make_shared<CBatchControl>();
  running_ = true;
  progress_->setValue(0);
  SetStatus(tr("Converting..."));
  UpdateControls();

  if (worker_.joinable()) worker_.join();

  // A password is asked for per file, when one needs it, while the other
  // files go on converting.
  leaf::Options options = batchChoice_.options;
  options.password.clear();

  try {
    worker_ =
        std::thread(&CMainDlg::WorkerMain, this, std::move(jobs), std::move(options), converter_,
                    control_);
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
  // The languages matter only to scans read by OCR.
  if (choice.options.ocr) choice.options.ocrLanguages = ocrLanguages_->text().trimmed().toStdString();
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

bool CMainDlg::CheckOcrLanguages() {
  const QString text = ocrLanguages_->text().trimmed();
  const QCheckBox* ocr = OptionBoxFor(&leaf::Options::ocr);
  if (!ocr || !ocr->isChecked() || text.isEmpty() ||
      leaf::IsOcrLanguageList(text.toStdString())) {
    return true;
  }
  ShowMoreOptions(true);
  prompts_.Warn(this, tr("\"%1\" is not a list of OCR languages. Name them as Tesseract does, "
                         "joined by +, such as eng+deu, or leave the box empty.")
                          .arg(text));
  ocrLanguages_->setFocus();
  return false;
}

bool CMainDlg::ChooseRowsToConvert(const Choice& choice) {
  const bool allDone = std::all_of(entries_.begin(), entries_.end(), [](const FileItem& entry) {
    return entry.state == ItemState::Done;
  });
  if (allDone) {
    if (prompts_.Ask(this, tr("All files are already converted. Convert them again?"),
                     {tr("Convert &Again"), {}}) != CPrompts::Answer::Yes) {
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
         "Convert them again with the current ones, or skip them and convert only the files "
         "not converted yet?",
         nullptr, static_cast<int>(count));
  switch (prompts_.Ask(this, question, {tr("Convert &Again"), tr("&Skip Them")})) {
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

bool CMainDlg::BuildJobs(std::vector<Job>& jobs, const std::vector<size_t>& rows) {
  // The rows keep their states until every question has been answered.
  const std::vector<FileItem> before = entries_;
  const auto undo = [&] {
    entries_ = before;
    jobs.clear();
    return false;
  };

  QString folder;
  if (!ResolveFolder(folder) || !CheckOcrLanguages()) return undo();
  const Choice choice = CurrentChoice(folder);
  // Rows chosen by hand are converted whatever their state; otherwise every
  // row not converted, after asking about those converted differently.
  std::vector<bool> chosen(entries_.size(), rows.empty());
  for (size_t row : rows) {
    if (row >= entries_.size()) continue;
    chosen[row] = true;
    entries_[row].state = ItemState::Ready;
  }
  if (rows.empty() && !ChooseRowsToConvert(choice)) return undo();

  // Names first within the batch (two report.pdf become report.docx and
  // report (2).docx), then every planned name that exists is counted.
  TakenOutputs taken;
  int existing = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const FileItem& entry = entries_[i];
    if (!chosen[i] || entry.state == ItemState::Done) continue;
    const fs::path pdf = ToPath(entry.path);
    const fs::path target = folder.isEmpty() ? pdf.parent_path() : ToPath(folder);
    const fs::path output = BatchOutputName(WordFileFor(pdf, target), taken);
    if (PathExists(output)) ++existing;
    taken.insert(LowerCaseKey(output));
    jobs.push_back(Job{i, pdf, output});
  }

  if (existing > 0) {
    const QString question =
        tr("%n Word file(s) already exist.\n\nReplace them, or keep them and save the new files "
           "as \"name (2).docx\"?",
           nullptr, existing);
    switch (prompts_.Ask(this, question, {tr("&Replace"), tr("&Keep Both")})) {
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

void CMainDlg::WorkerMain(std::vector<Job> jobs, leaf::Options options, Converter convert,
                          std::shared_ptr<CBatchControl> control) {
  QObject* const receiver = this;
  const leaf::ImageEncoder encoder = leaf::EncodeImage;

  // Protected files set aside until their prompts are answered, by row.
  struct Locked {
    Job job;
    int32_t attempt = 0;  // prompts answered so far
    leaf::ConvertResult result;
  };
  std::map<size_t, Locked> waiting;

  const auto run = [&](const Job& job, const std::string& password) {
    // A password entered for one file is never tried on another.
    leaf::Options jobOptions = options;
    jobOptions.password = password;
    const size_t index = job.index;
    const leaf::ProgressCallback progress = [receiver, index, &control](int page, int count) {
      // (0, 0) only asks whether to go on (converter.h).
      if (count > 0) {
        Post(receiver, new CWorkerEvent(WM_JOB_PROGRESS, index, PackProgress(page, count)));
      }
      return control->WaitWhilePaused();
    };
    return convert(job.path, job.output, jobOptions, progress, encoder);
  };
  const auto finish = [receiver](size_t index, leaf::ConvertResult result) {
    Post(receiver,
         new CJobFinishedEvent(index, std::make_unique<leaf::ConvertResult>(std::move(result))));
  };
  // A protected file with prompts left asks for its password and waits
  // aside; every other result is final.
  const auto settle = [&](const Job& job, int32_t attempt, leaf::ConvertResult result) {
    if (result.passwordRequired && attempt < kPasswordPrompts && !control->StopRequested()) {
      Post(receiver, new CPasswordRequestEvent(CPasswordTicket(control, job.index, attempt)));
      waiting[job.index] = Locked{job, attempt, std::move(result)};
      return;
    }
    finish(job.index, std::move(result));
  };
  const auto answered = [&](CBatchControl::PasswordAnswer answer) {
    const auto found = waiting.find(answer.index);
    if (found == waiting.end()) return;
    Locked locked = std::move(found->second);
    waiting.erase(found);
    if (!answer.entered) {
      finish(locked.job.index, std::move(locked.result));  // skipped
      return;
    }
    if (!control->WaitWhilePaused()) return;  // stopped: the row is cancelled
    settle(locked.job, locked.attempt + 1, run(locked.job, answer.password));
  };

  for (const Job& job : jobs) {
    // A password that came in is tried before the next file.
    while (auto answer = control->TakeAnswer()) answered(std::move(*answer));
    if (!control->WaitWhilePaused()) break;
    Post(receiver, new CWorkerEvent(WM_JOB_STARTED, job.index));
    settle(job, 0, run(job, {}));
  }
  while (!waiting.empty()) {
    auto answer = control->WaitForAnswer();
    if (!answer) break;  // stopped: the rows still waiting are cancelled
    answered(std::move(*answer));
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
      // The end waits for an open question, which may be about the batch.
      if (questionOpen_ && !destroying_) {
        batchEndWaiting_ = true;
      } else {
        OnBatchFinished();
      }
      return true;
    case WM_PASSWORD_REQUEST:
      OnPasswordRequest(std::move(static_cast<CPasswordRequestEvent*>(event)->ticket));
      return true;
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
  ++started_;
  // The count first: the name may be cut short, and the row shows it whole.
  SetStatus(tr("Converting file %1 of %2: %3")
                .arg(QString::number(started_), QString::number(total_), FileNamePart(entry.path)));
}

void CMainDlg::OnJobProgress(size_t index, int page, int count) {
  if (index < entries_.size()) {
    UpdateRow(index, tr("Page %1 of %2").arg(page).arg(count));
  }
  if (index < jobWeights_.size() && count > 0) {
    const int64_t weight = jobWeights_[index];
    ShowBatchProgress(convertedWeight_ + weight * std::clamp(page, 0, count) / count);
  }
}

void CMainDlg::ShowBatchProgress(int64_t current) {
  if (totalWeight_ <= 0) return;
  const int64_t range = progress_->maximum();
  progress_->setValue(static_cast<int>(std::min(current, totalWeight_) * range / totalWeight_));
}

void CMainDlg::OnJobFinished(size_t index, const leaf::ConvertResult& result) {
  ++finished_;
  // Only a converted file fills its part of the bar.
  if (result.ok && index < jobWeights_.size()) convertedWeight_ += jobWeights_[index];
  ShowBatchProgress(convertedWeight_);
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
  // Counts only, so the line fits; the rows and BatchDetails name the files.
  QString summary =
      tr("Converted %1 of %n file(s)", nullptr, static_cast<int>(total_)).arg(succeeded_);
  if (stopped) summary += tr(" (stopped)");
  summary += QLatin1Char('.');
  int skipped = 0;
  for (size_t i = 0; i < entries_.size() && i < jobWeights_.size(); ++i) {
    if (jobWeights_[i] != 0 && entries_[i].state == ItemState::Skipped) ++skipped;
  }
  if (failed_ != 0) summary += tr(" %n failed.", nullptr, failed_);
  if (skipped != 0) summary += tr(" %n skipped (password).", nullptr, skipped);
  return summary;
}

QStringList CMainDlg::BatchDetails() const {
  // The files of the batch that need the user's attention, each with what
  // its row says: those that failed, were skipped, or converted with losses.
  QStringList details;
  for (size_t i = 0; i < entries_.size() && i < jobWeights_.size(); ++i) {
    const FileItem& entry = entries_[i];
    if (jobWeights_[i] == 0) continue;
    const bool attention = entry.state == ItemState::Failed ||
                           entry.state == ItemState::Skipped || !entry.warnings.isEmpty();
    if (!attention) continue;
    const QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(i));
    const QString status = row ? row->text(kStatusColumn) : StateText(entry.state, entry.pages);
    details << tr("%1: %2").arg(FileNamePart(entry.path), status);
  }
  return details;
}

void CMainDlg::OnBatchFinished() {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  batchEndWaiting_ = false;
  pendingPasswords_.clear();

  const bool stopped = StopRequested();
  for (size_t i = 0; i < entries_.size(); ++i) {
    FileItem& entry = entries_[i];
    if (entry.state != ItemState::Ready && entry.state != ItemState::Converting) continue;
    entry.state = stopped ? ItemState::Cancelled : ItemState::Ready;
    UpdateRow(i, QString());
  }

  SetStatus(BatchSummary(stopped), BatchDetails());
  // A stopped file's pages leave the bar: it shows what was converted.
  ShowBatchProgress(convertedWeight_);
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

void CMainDlg::OnPasswordRequest(CPasswordTicket ticket) {
  // After Stop, or for a row gone, the ticket answers "skip" as it goes.
  if (!running_ || StopRequested() || closeRequested_ || ticket.index() >= entries_.size()) return;
  UpdateRow(ticket.index(), tr("Waiting for password..."));
  pendingPasswords_.push_back(std::move(ticket));
  AskPendingPasswords();
}

void CMainDlg::AskPendingPasswords() {
  while (!questionOpen_ && !pendingPasswords_.empty()) {
    CPasswordTicket ticket = std::move(pendingPasswords_.front());
    pendingPasswords_.pop_front();
    if (StopRequested() || closeRequested_ || ticket.index() >= entries_.size()) continue;
    const QString name = FileNamePart(entries_[ticket.index()].path);
    const QString prompt =
        ticket.attempt() != 0
            ? tr("Wrong password for \"%1\". Try again (%n tries left):", nullptr,
                 std::max(1, kPasswordPrompts - ticket.attempt()))
                  .arg(name)
            : tr("\"%1\" is password protected. Enter its password:").arg(name);
    QString password;
    const bool entered =
        AskAlone([&] { return prompts_.AskPassword(this, prompt, password); });
    // Stopped while the prompt was open: the ticket skips the file.
    if (entered && !password.isEmpty() && !StopRequested()) ticket.Enter(password.toStdString());
  }
}

void CMainDlg::AfterQuestion() {
  // What waited for the question goes on once the window's own event loop
  // runs again, not inside whatever asked.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (questionOpen_) return;
        if (batchEndWaiting_) {
          OnBatchFinished();
        } else {
          AskPendingPasswords();
        }
      },
      Qt::QueuedConnection);
}

void CMainDlg::OnCancel() {
  if (questionOpen_) return;  // one question at a time
  if (!running_) {
    // Closing loses the list: ask when it holds files not yet converted.
    const auto left = std::count_if(entries_.begin(), entries_.end(), [](const FileItem& entry) {
      return entry.state == ItemState::Ready || entry.state == ItemState::Cancelled;
    });
    if (left != 0 &&
        AskAlone([&] {
          return prompts_.Ask(this,
                              tr("The list holds %n file(s) not converted yet. Close anyway?",
                                 nullptr, static_cast<int>(left)),
                              {tr("Close &Anyway"), {}});
        }) != CPrompts::Answer::Yes) {
      return;
    }
    SaveSettings();
    QDialog::reject();
    return;
  }
  // The batch pauses at its next page while the question is open.
  control_->SetPaused(true);
  const CPrompts::Answer answer = AskAlone([&] {
    return prompts_.Ask(this, tr("A conversion is running. Stop it and close?"),
                        {tr("&Stop and Close"), {}});
  });
  control_->SetPaused(false);
  if (answer != CPrompts::Answer::Yes) return;
  if (!running_) {
    // The batch ended while the question was open: close now.
    SaveSettings();
    QDialog::reject();
    return;
  }
  control_->Stop();
  pendingPasswords_.clear();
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
    control_->Stop();
    pendingPasswords_.clear();
    while (running_) {
      QCoreApplication::sendPostedEvents(this, 0);
      if (batchEndWaiting_) OnBatchFinished();
      if (running_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (worker_.joinable()) worker_.join();
}

}  // namespace leafpress
