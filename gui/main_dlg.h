// SPDX-License-Identifier: BSD-3-Clause
// The main dialog: the list of PDFs, where the Word files go, the options,
// and the batch that converts the list on a worker thread.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/model/option_table.h"
#include "core/pipeline/options.h"
#include "gui/batch_control.h"
#include "gui/converter.h"
#include "gui/file_list.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSettings;
class QToolButton;
class QTreeWidget;

namespace leafpress {

class CEllipsisLabel;
class CPrompts;

class CMainDlg : public QDialog {
  Q_OBJECT
 public:
  // What decides the Word document a batch writes for a file: the options
  // (their check boxes; the rest at their defaults) and the folder (empty:
  // beside each PDF).
  struct Choice {
    leaf::Options options;
    QString folder;
    bool operator==(const Choice&) const = default;
  };

  // The list's columns by their logical numbers; the Word file is shown
  // second, beside the PDF it comes from, and the status last.
  enum Column : int {
    kFileColumn = 0,
    kPagesColumn = 1,
    kStatusColumn = 2,
    kWordColumn = 3,
    kColumnCount = 4
  };

  // One file of the list.
  struct FileItem {
    QString path;    // absolute, lexically normal
    QString output;  // the Word file of the last batch that queued it
    int32_t pages = 0;
    ItemState state = ItemState::Ready;
    QString identity;      // FileIdentityKey: equal for two paths of one file
    Choice convertedWith;  // for state Done: how its Word file was made
    QStringList warnings;  // of the last conversion, for the row's tooltip
  };

  // One planned conversion.
  struct Job {
    size_t index = 0;  // row of the file when the batch was planned
    std::filesystem::path path;
    std::filesystem::path output;
  };

  // The conversion call; leaf::Convert in this process unless replaced (the
  // program gives the dialog WorkerProcessConverter).
  using Converter = leafpress::Converter;

  // `initialPaths` are added as if dropped once the controls are set up.
  // The prompts and the settings must outlive the dialog.
  CMainDlg(QStringList initialPaths, CPrompts& prompts, QSettings& settings,
           QWidget* parent = nullptr);
  ~CMainDlg() override;

  const std::vector<FileItem>& entries() const { return entries_; }
  bool isRunning() const { return running_; }
  // Replaces the conversion call used by later batches.
  void SetConverter(Converter converter) { converter_ = std::move(converter); }

  void AddPaths(const QStringList& paths);
  void OnDropFiles(const QStringList& paths);
  void OnSysCommand(int id);
  // Enter never closes the window; Close, Escape and the close box do,
  // after asking when files are left unconverted or a batch runs.
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }
  // Every way of closing ends here; the window's size, place and column
  // widths are kept for the next run.
  void done(int result) override;

  static QString DefaultOutputFolder();

 signals:
  // Emitted at the end of every batch, after the summary is shown.
  void batchFinished();

 public slots:
  void OnAddPdfs();
  void OnAddFolder();
  void OnRemove();
  void OnClear();
  void OnBrowseFolder();
  void OnConvert();
  // Converts the selected rows again, and only them.
  void OnConvertAgain();
  // The current row's Word file: opened, or shown in the file manager.
  void OnOpenWordFile();
  void OnShowInFolder();
  void OnListDoubleClick(int row);
  void OnSortColumn(int column);
  void UpdateControls();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CreateControls();
  void OnInitDialog();
  void OnOK() {}
  void OnCancel();
  void OnListKeyDown(int key);

  void AddPath(const std::filesystem::path& path);
  void UpdateRow(size_t index, const QString& text);
  void InsertColumns();
  // The status line; `details` (when given) follow it in its tooltip.
  void SetStatus(const QString& text, const QStringList& details = {});
  void ShowRowMenu(const QPoint& position);
  // The row under the keyboard focus, or -1.
  int CurrentRow() const;
  // The Word file of a converted row that still exists, else empty.
  QString ExistingWordFile(int row) const;
  void OpenWithMessage(const QString& file);
  void ShowListCount();
  void SortRows();

  void LoadSettings();
  void SaveSettings();
  void LoadWindowState();
  void SaveWindowState();
  QString LastFolder() const;
  void RememberFolder(const QString& folder);

  Choice CurrentChoice(const QString& folder) const;
  bool ResolveFolder(QString& folder);
  // False, after a warning, when the OCR languages are not a list.
  bool CheckOcrLanguages();
  QCheckBox* OptionBoxFor(bool leaf::Options::*member) const;
  void ShowMoreOptions(bool shown);
  bool ChooseRowsToConvert(const Choice& choice);
  // Plans the jobs for `rows`, or for every row not converted when empty.
  bool BuildJobs(std::vector<Job>& jobs, const std::vector<size_t>& rows);
  void StartBatch(const std::vector<size_t>& rows);
  void ShowBatchProgress(int64_t current);
  void WorkerMain(std::vector<Job> jobs, leaf::Options options, Converter convert,
                  std::shared_ptr<CBatchControl> control);
  void OnJobStarted(size_t index);
  void OnJobProgress(size_t index, int page, int count);
  void OnJobFinished(size_t index, const leaf::ConvertResult& result);
  void OnBatchFinished();
  QString BatchSummary(bool stopped) const;
  QStringList BatchDetails() const;
  void OnPasswordRequest(CPasswordTicket ticket);
  void AskPendingPasswords();
  void AfterQuestion();
  bool StopRequested() const { return control_ && control_->StopRequested(); }
  void WaitForWorkerToEnd();

  // Runs `ask`, which opens one question, with every other question held
  // back until it is answered.
  template <typename Ask>
  auto AskAlone(Ask ask) {
    questionOpen_ = true;
    auto answer = ask();
    questionOpen_ = false;
    AfterQuestion();
    return answer;
  }

  // Controls.
  QTreeWidget* list_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* addPdfs_ = nullptr;
  QPushButton* addFolder_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* clear_ = nullptr;
  QRadioButton* sameFolder_ = nullptr;
  QRadioButton* thisFolder_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QPushButton* browse_ = nullptr;
  // One check box for each row of the option table that has one.
  struct OptionBox {
    const leaf::OptionRow* row = nullptr;
    QCheckBox* box = nullptr;
  };
  std::vector<OptionBox> optionBoxes_;
  // "Extra options": a button that opens a pane below the options, with the
  // boxes the table places there and the OCR languages.
  QToolButton* moreToggle_ = nullptr;
  QWidget* morePane_ = nullptr;
  QLineEdit* ocrLanguages_ = nullptr;
  QCheckBox* openFolder_ = nullptr;
  CEllipsisLabel* status_ = nullptr;
  QPushButton* convert_ = nullptr;
  QPushButton* close_ = nullptr;
  // What the file list's context menu offers for the selected rows.
  QAction* openAction_ = nullptr;
  QAction* showAction_ = nullptr;
  QAction* againAction_ = nullptr;
  QAction* removeAction_ = nullptr;

  std::vector<FileItem> entries_;
  QStringList initialPaths_;

  // The batch. The worker shares nothing with the dialog but control_;
  // everything else reaches the dialog as posted events.
  std::thread worker_;
  std::shared_ptr<CBatchControl> control_;
  bool running_ = false;
  bool closeRequested_ = false;
  // One question at a time: while one is open, password prompts wait in
  // pendingPasswords_ and the end of the batch waits too.
  bool questionOpen_ = false;
  std::deque<CPasswordTicket> pendingPasswords_;
  bool batchEndWaiting_ = false;
  size_t total_ = 0;
  size_t started_ = 0;
  size_t finished_ = 0;
  // The bar counts pages: each job weighs its page count (one when it is
  // not known), and only converted files fill it.
  std::vector<int64_t> jobWeights_;  // by row; 0 for rows outside the batch
  int64_t totalWeight_ = 0;
  int64_t convertedWeight_ = 0;
  int32_t succeeded_ = 0;
  int32_t failed_ = 0;
  QString lastOutput_;
  Choice batchChoice_;  // what the running batch converts with

  // The column the user sorted the list by (-1: the order files came in).
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

  CPrompts& prompts_;
  QSettings& settings_;
  Converter converter_;
  bool destroying_ = false;
};

}  // namespace leafpress
