// The main dialog's controls and its file list.
#include "gui/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <system_error>

#include "core/pipeline/convert.h"
#include "gui/about_box.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/ellipsis_label.h"
#include "gui/logo.h"
#include "gui/path_text.h"
#include "gui/prompts.h"

namespace fs = std::filesystem;

namespace leafpress {
namespace {

enum Column { kFileColumn = 0, kPagesColumn = 1, kStatusColumn = 2 };

template <typename Widget>
Widget* Place(Widget* widget, int id, const CDialogUnits& units, int x, int y, int w, int h) {
  if (id != -1) widget->setObjectName(ControlName(id));
  widget->setGeometry(units.Map(x, y, w, h));
  return widget;
}

// Local files named by a drag and drop, in the order given.
QStringList DroppedPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

// Redraws and the normal cursor come back however AddPaths is left.
class BusyScope {
 public:
  explicit BusyScope(QWidget* list) : list_(list) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list_->setUpdatesEnabled(false);
  }
  ~BusyScope() {
    list_->setUpdatesEnabled(true);
    list_->update();
    QApplication::restoreOverrideCursor();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QWidget* list_;
};

}  // namespace

CMainDlg::CMainDlg(QStringList initialPaths, CPrompts& prompts, QSettings& settings,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      initialPaths_(std::move(initialPaths)),
      prompts_(prompts),
      settings_(settings),
      converter_(leaf::Convert) {
  CreateControls();
  OnInitDialog();
}

CMainDlg::~CMainDlg() { WaitForWorkerToEnd(); }

void CMainDlg::CreateControls() {
  setWindowTitle(QStringLiteral("Leafpress"));
  setAcceptDrops(true);
  const CDialogUnits units(font());
  setFixedSize(units.MapSize(440, 290));

  Place(new QLabel(QStringLiteral("Drop PDF files or folders here, or use Add PDFs."), this), -1,
        units, 7, 7, 360, 10)
      ->setTextFormat(Qt::PlainText);
  list_ = Place(new QTreeWidget(this), IDC_FILE_LIST, units, 7, 19, 360, 120);
  addPdfs_ = Place(new QPushButton(QStringLiteral("&Add PDFs..."), this), IDC_ADD_PDFS, units,
                   373, 19, 60, 14);
  addFolder_ = Place(new QPushButton(QStringLiteral("Add f&older..."), this), IDC_ADD_FOLDER,
                     units, 373, 37, 60, 14);
  remove_ = Place(new QPushButton(QStringLiteral("&Remove"), this), IDC_REMOVE, units, 373, 61,
                  60, 14);
  clear_ = Place(new QPushButton(QStringLiteral("C&lear"), this), IDC_CLEAR, units, 373, 79, 60,
                 14);

  Place(new QGroupBox(QStringLiteral("Save Word files to"), this), -1, units, 7, 145, 426, 44);
  sameFolder_ = Place(new QRadioButton(QStringLiteral("Same folder as each &PDF"), this),
                      IDC_SAME_FOLDER, units, 15, 157, 200, 10);
  thisFolder_ = Place(new QRadioButton(QStringLiteral("This fol&der:"), this), IDC_THIS_FOLDER,
                      units, 15, 172, 56, 10);
  folderEdit_ = Place(new QLineEdit(this), IDC_FOLDER_EDIT, units, 73, 170, 320, 13);
  folderEdit_->setAcceptDrops(false);
  browse_ = Place(new QPushButton(QStringLiteral("..."), this), IDC_BROWSE, units, 397, 170, 28,
                  13);

  Place(new QGroupBox(QStringLiteral("Options"), this), -1, units, 7, 193, 426, 56);
  images_ = Place(new QCheckBox(QStringLiteral("Extract &images"), this), IDC_IMAGES, units, 15,
                  205, 200, 10);
  headings_ = Place(new QCheckBox(QStringLiteral("Detect &headings (Word navigation pane)"), this),
                    IDC_HEADINGS, units, 15, 218, 200, 10);
  removeHeaders_ =
      Place(new QCheckBox(QStringLiteral("Remove headers, footers and page &numbers"), this),
            IDC_REMOVE_HEADERS, units, 15, 231, 200, 10);
  pageBreaks_ = Place(new QCheckBox(QStringLiteral("Start each PDF page on a new &Word page"), this),
                      IDC_PAGE_BREAKS, units, 222, 205, 205, 10);
  scannedPages_ =
      Place(new QCheckBox(QStringLiteral("Insert scanned (text-less) pages as pic&tures"), this),
            IDC_SCANNED_PAGES, units, 222, 218, 205, 10);
  openFolder_ = Place(new QCheckBox(QStringLiteral("Open output folder when do&ne"), this),
                      IDC_OPEN_FOLDER, units, 222, 231, 205, 10);

  progress_ = Place(new QProgressBar(this), IDC_PROGRESS, units, 7, 256, 426, 8);
  progress_->setTextVisible(false);
  status_ = Place(new CEllipsisLabel(Qt::ElideRight, this), IDC_STATUS, units, 7, 272, 300, 10);
  status_->setText(QStringLiteral("Ready."));
  convert_ = Place(new QPushButton(QStringLiteral("&Convert"), this), IDC_CONVERT, units, 317, 269,
                   56, 14);
  convert_->setDefault(true);
  auto* close = Place(new QPushButton(QStringLiteral("Close"), this), IDCANCEL, units, 377, 269,
                      56, 14);

  connect(addPdfs_, &QPushButton::clicked, this, &CMainDlg::OnAddPdfs);
  connect(addFolder_, &QPushButton::clicked, this, &CMainDlg::OnAddFolder);
  connect(remove_, &QPushButton::clicked, this, &CMainDlg::OnRemove);
  connect(clear_, &QPushButton::clicked, this, &CMainDlg::OnClear);
  connect(browse_, &QPushButton::clicked, this, &CMainDlg::OnBrowseFolder);
  connect(convert_, &QPushButton::clicked, this, &CMainDlg::OnConvert);
  connect(close, &QPushButton::clicked, this, &CMainDlg::reject);
  connect(sameFolder_, &QRadioButton::toggled, this, &CMainDlg::UpdateControls);
  connect(thisFolder_, &QRadioButton::toggled, this, &CMainDlg::UpdateControls);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CMainDlg::UpdateControls);
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OnListDoubleClick(list_->indexOfTopLevelItem(item)); });
  list_->installEventFilter(this);

  // This platform gives programs no window menu of their own, so the About
  // item lives in the dialog's context menu (right button or the menu key)
  // and on F1.
  auto* about = new QAction(QStringLiteral("&About Leafpress..."), this);
  about->setShortcut(QKeySequence(Qt::Key_F1));
  about->setShortcutContext(Qt::WindowShortcut);
  connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
  addAction(about);
}

void CMainDlg::OnInitDialog() {
  setWindowIcon(LogoIcon());

  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setTextElideMode(Qt::ElideRight);
  InsertColumns();

  progress_->setRange(0, 1000);
  progress_->setValue(0);

  LoadSettings();
  AddPaths(initialPaths_);
  UpdateControls();
}

void CMainDlg::InsertColumns() {
  list_->setColumnCount(3);
  QTreeWidgetItem* header = list_->headerItem();
  header->setText(kFileColumn, QStringLiteral("File"));
  header->setText(kPagesColumn, QStringLiteral("Pages"));
  header->setText(kStatusColumn, QStringLiteral("Status"));
  header->setTextAlignment(kPagesColumn, Qt::AlignRight | Qt::AlignVCenter);
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionsMovable(false);

  // The columns share the client width less a vertical scroll bar, so no
  // horizontal scroll bar appears once the list grows a vertical one.
  const int scrollBar =
      list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_->verticalScrollBar());
  const int width = list_->contentsRect().width() - scrollBar;
  const int file = width * 52 / 100;
  const int pages = width * 11 / 100;
  list_->setColumnWidth(kFileColumn, file);
  list_->setColumnWidth(kPagesColumn, pages);
  list_->setColumnWidth(kStatusColumn, width - file - pages);
}

void CMainDlg::SetStatus(const QString& text) { status_->setText(text); }

void CMainDlg::AddPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  const size_t before = entries_.size();
  {
    BusyScope busy(list_);
    for (const QString& path : paths) AddPath(ToPath(path));
  }
  if (entries_.size() > before) {
    SetStatus(QStringLiteral("%1 PDF file(s) in the list.").arg(entries_.size()));
  } else {
    SetStatus(QStringLiteral("No new PDF files found."));
  }
  UpdateControls();
}

void CMainDlg::AddPath(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return;
  if (fs::is_directory(status)) {
    for (const fs::path& pdf : CollectPdfs(path)) AddPath(pdf);
    return;
  }
  if (!fs::is_regular_file(status) || !IsPdfPath(path)) return;

  const QString full = ToQString(FullPath(path));
  const QString key = PathIdentityKey(full);
  for (const FileItem& entry : entries_) {
    if (PathIdentityKey(entry.path) == key) return;
  }

  FileItem item;
  item.path = full;
  item.pages = ProbePageCount(ToPath(full));
  item.state = ItemState::Ready;
  entries_.push_back(item);

  auto* row = new QTreeWidgetItem(list_);
  row->setText(kFileColumn, FileNamePart(full));
  row->setToolTip(kFileColumn, full);
  row->setTextAlignment(kPagesColumn, Qt::AlignRight | Qt::AlignVCenter);
  UpdateRow(entries_.size() - 1, QString());
}

void CMainDlg::UpdateRow(size_t index, const QString& text) {
  if (index >= entries_.size()) return;
  QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(index));
  if (!row) return;
  const FileItem& entry = entries_[index];
  row->setText(kPagesColumn, PagesText(entry.pages));
  row->setText(kStatusColumn, text.isEmpty() ? StateText(entry.state, entry.pages) : text);
}

void CMainDlg::UpdateControls() {
  const bool idle = !running_;
  for (QWidget* control : std::initializer_list<QWidget*>{
           addPdfs_, addFolder_, sameFolder_, thisFolder_, images_, headings_, removeHeaders_,
           pageBreaks_, scannedPages_, openFolder_}) {
    control->setEnabled(idle);
  }
  folderEdit_->setEnabled(idle && thisFolder_->isChecked());
  browse_->setEnabled(idle && thisFolder_->isChecked());
  remove_->setEnabled(idle && !list_->selectedItems().isEmpty());
  clear_->setEnabled(idle && !entries_.empty());
  convert_->setEnabled(running_ ? !stopRequested_.load() : !entries_.empty());
  convert_->setText(running_ ? QStringLiteral("&Stop") : QStringLiteral("&Convert"));
}

void CMainDlg::OnAddPdfs() {
  AddPaths(prompts_.PickPdfFiles(this));
}

void CMainDlg::OnAddFolder() {
  const QString folder = prompts_.PickFolder(
      this, QStringLiteral("Add all PDFs in a folder (including subfolders)"), QString());
  if (!folder.isEmpty()) AddPaths({folder});
}

void CMainDlg::OnDropFiles(const QStringList& paths) {
  if (running_) return;
  AddPaths(paths);
}

void CMainDlg::OnRemove() {
  if (running_) return;
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(list_->indexOfTopLevelItem(item));
  std::sort(rows.begin(), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it < 0 || static_cast<size_t>(*it) >= entries_.size()) continue;
    delete list_->takeTopLevelItem(*it);
    entries_.erase(entries_.begin() + *it);
  }
  UpdateControls();
}

void CMainDlg::OnListKeyDown(int key) {
  if (key == Qt::Key_Delete && !running_) OnRemove();
}

void CMainDlg::OnClear() {
  if (running_) return;
  list_->clear();
  entries_.clear();
  progress_->setValue(0);
  SetStatus(QStringLiteral("Ready."));
  UpdateControls();
}

void CMainDlg::OnBrowseFolder() {
  const QString folder = prompts_.PickFolder(this, QString(), folderEdit_->text());
  if (folder.isEmpty()) return;
  folderEdit_->setText(folder);
  thisFolder_->setChecked(true);
  UpdateControls();
}

void CMainDlg::OnListDoubleClick(int row) {
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return;
  const FileItem& entry = entries_[row];
  const bool converted = entry.state == ItemState::Done && !entry.output.isEmpty();
  prompts_.OpenDocument(converted ? entry.output : entry.path);
}

void CMainDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) != IDM_ABOUTBOX) return;
  ShowAboutBox(this, QStringLiteral("Leafpress"), QStringLiteral("Leafpress converter, no Office needed"),
               QStringLiteral("BSD-3-Clause licence; uses PDFium (licenses in the licenses folder)."));
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    OnListKeyDown(static_cast<QKeyEvent*>(event)->key());
  }
  return QDialog::eventFilter(watched, event);
}

void CMainDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainDlg::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  OnDropFiles(paths);
}

void CMainDlg::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (QAction* action : actions()) menu.addAction(action);
  menu.exec(event->globalPos());
}

}  // namespace leafpress
