// SPDX-License-Identifier: BSD-3-Clause
// The main dialog's controls and its file list.
#include "gui/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "core/pipeline/convert.h"
#include "gui/about_box.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/ellipsis_label.h"
#include "gui/logo.h"
#include "gui/output_names.h"
#include "gui/path_text.h"
#include "gui/prompts.h"

namespace fs = std::filesystem;

namespace leafpress {
namespace {

constexpr int kFileColumn = CMainDlg::kFileColumn;
constexpr int kPagesColumn = CMainDlg::kPagesColumn;
constexpr int kStatusColumn = CMainDlg::kStatusColumn;
constexpr int kWordColumn = CMainDlg::kWordColumn;
constexpr int kColumnCount = CMainDlg::kColumnCount;

// Item data the list keeps beside its texts.
constexpr int kPagesRole = Qt::UserRole;      // the page count, for sorting by number
constexpr int kEntryRole = Qt::UserRole + 1;  // the entry's index while rows are sorted

template <typename Widget>
Widget* Named(Widget* widget, int id) {
  widget->setObjectName(ControlName(id));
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

// A row of the file list. Rows sort by page count as numbers, by name and
// status as people read them ("file 2" before "file 10", case aside).
class CFileRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;

  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : kFileColumn;
    if (column == kPagesColumn) {
      return data(column, kPagesRole).toInt() < other.data(column, kPagesRole).toInt();
    }
    return Collator().compare(text(column), other.text(column)) < 0;
  }

 private:
  static const QCollator& Collator() {
    static const QCollator collator = [] {
      // The "C" locale collates by code point, numbers included; people
      // reading it still expect "file 2" before "file 10".
      QLocale locale;
      if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);
      QCollator made(locale);
      made.setNumericMode(true);
      made.setCaseSensitivity(Qt::CaseInsensitive);
      return made;
    }();
    return collator;
  }
};

// Plain text for a tooltip, which would otherwise take a file name that
// looks like markup as markup. Lines break where the text breaks them, not
// at the narrow width Qt gives rich tooltips.
QString ToolTipText(const QString& text) {
  return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

}  // namespace

CMainDlg::CMainDlg(QStringList initialPaths, CPrompts& prompts, QSettings& settings,
                   QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      initialPaths_(std::move(initialPaths)),
      prompts_(prompts),
      settings_(settings),
      converter_(leaf::Convert) {
  CreateControls();
  OnInitDialog();
}

CMainDlg::~CMainDlg() { WaitForWorkerToEnd(); }

void CMainDlg::CreateControls() {
  setWindowTitle(tr("Leafpress"));
  setAcceptDrops(true);
  setSizeGripEnabled(true);
  const CDialogUnits units(font());

  // Controls in the order the Tab key visits them.
  auto* hint = new QLabel(tr("Drop PDF files or folders here, or use Add PDFs."), this);
  hint->setTextFormat(Qt::PlainText);
  list_ = Named(new QTreeWidget(this), IDC_FILE_LIST);
  addPdfs_ = Named(new QPushButton(tr("&Add PDFs..."), this), IDC_ADD_PDFS);
  addFolder_ = Named(new QPushButton(tr("Add f&older..."), this), IDC_ADD_FOLDER);
  remove_ = Named(new QPushButton(tr("&Remove"), this), IDC_REMOVE);
  clear_ = Named(new QPushButton(tr("C&lear"), this), IDC_CLEAR);

  auto* saveGroup = new QGroupBox(tr("Save Word files to"), this);
  sameFolder_ = Named(new QRadioButton(tr("Same folder as each &PDF"), saveGroup), IDC_SAME_FOLDER);
  thisFolder_ = Named(new QRadioButton(tr("This fol&der:"), saveGroup), IDC_THIS_FOLDER);
  folderEdit_ = Named(new QLineEdit(saveGroup), IDC_FOLDER_EDIT);
  folderEdit_->setAcceptDrops(false);
  browse_ = Named(new QPushButton(tr("..."), saveGroup), IDC_BROWSE);
  // "..." has no letter to underline; Alt+B reaches it all the same.
  browse_->setShortcut(QKeySequence(tr("Alt+B")));
  browse_->setToolTip(tr("Choose the folder for the Word files (%1)")
                          .arg(browse_->shortcut().toString(QKeySequence::NativeText)));
  browse_->setAccessibleName(tr("Choose the folder for the Word files"));

  auto* optionsGroup = new QGroupBox(tr("Options"), this);
  for (const leaf::OptionRow& row : leaf::kOptionTable) {
    const leaf::DesktopBox& desktop = row.desktop;
    if (desktop.place == leaf::DesktopPlace::kNone) continue;
    const QString label = QCoreApplication::translate(leaf::kOptionTextContext, desktop.label);
    auto* box = Named(new QCheckBox(label, optionsGroup), desktop.controlId);
    if (desktop.toolTip) {
      box->setToolTip(QCoreApplication::translate(leaf::kOptionTextContext, desktop.toolTip));
    }
    optionBoxes_.push_back({&row, box});
  }
  moreToggle_ = Named(new QToolButton(this), IDC_MORE_OPTIONS);
  moreToggle_->setText(tr("E&xtra options"));
  moreToggle_->setCheckable(true);
  moreToggle_->setAutoRaise(true);
  moreToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  moreToggle_->setArrowType(Qt::RightArrow);
  morePane_ = new QWidget(optionsGroup);
  auto* languagesLabel = new QLabel(tr("OCR languages (empty: automatic):"), morePane_);
  ocrLanguages_ = Named(new QLineEdit(morePane_), IDC_OCR_LANGUAGES);
  ocrLanguages_->setPlaceholderText(tr("eng+deu"));
  ocrLanguages_->setToolTip(tr("The languages scanned pages are read in, joined by +, such as "
                               "eng+deu. Empty: the document's own language when it is "
                               "installed, else English."));
  languagesLabel->setBuddy(ocrLanguages_);
  openFolder_ =
      Named(new QCheckBox(tr("Open output &folder when done"), this), IDC_OPEN_FOLDER);

  progress_ = Named(new QProgressBar(this), IDC_PROGRESS);
  progress_->setTextVisible(false);
  status_ = Named(new CEllipsisLabel(Qt::ElideRight, this), IDC_STATUS);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_->setText(tr("Ready."));
  convert_ = Named(new QPushButton(tr("&Convert"), this), IDC_CONVERT);
  convert_->setDefault(true);
  close_ = Named(new QPushButton(tr("Clos&e"), this), IDCANCEL);
  // Enter on Close would end the program with the list; Enter belongs to
  // Convert (see keyPressEvent).
  close_->setAutoDefault(false);

  // The list takes every gain in size; the buttons keep theirs, at least
  // the widths the dialog was designed with.
  for (QPushButton* button : {addPdfs_, addFolder_, remove_, clear_}) {
    button->setMinimumWidth(units.X(60));
  }
  for (QPushButton* button : {convert_, close_}) button->setMinimumWidth(units.X(56));
  browse_->setFixedWidth(
      qMax(units.X(28), browse_->fontMetrics().horizontalAdvance(browse_->text()) + units.X(8)));

  // Spacing kept tight, so that the whole window fits a small screen at
  // double scale (1280 x 800 at 200 %: 640 x 400 logical pixels).
  const int spacing = units.Y(2);
  const QMargins groupMargins(units.X(4), units.Y(1), units.X(4), units.Y(3));

  auto* listButtons = new QVBoxLayout;
  listButtons->setSpacing(spacing);
  listButtons->addWidget(addPdfs_);
  listButtons->addWidget(addFolder_);
  listButtons->addSpacing(spacing);
  listButtons->addWidget(remove_);
  listButtons->addWidget(clear_);
  listButtons->addStretch(1);

  // The buttons start level with the hint above the list.
  auto* files = new QGridLayout;
  files->setSpacing(spacing);
  files->addWidget(hint, 0, 0);
  files->addWidget(list_, 1, 0);
  files->addLayout(listButtons, 0, 1, 2, 1);
  files->setRowStretch(1, 1);
  files->setColumnStretch(0, 1);

  // Both choices share one row, so that the options below have room for a
  // fourth row while the window still fits a small screen (1280 x 800 at
  // double scale).
  auto* save = new QGridLayout(saveGroup);
  save->setContentsMargins(groupMargins);
  save->setVerticalSpacing(spacing);
  save->addWidget(sameFolder_, 0, 0);
  save->addWidget(thisFolder_, 0, 1);
  save->addWidget(folderEdit_, 0, 2);
  save->addWidget(browse_, 0, 3);
  save->setColumnStretch(2, 1);

  // Two columns (three rows of two), then the options that add structure to
  // the document side by side in the row below; the pane that "Extra
  // options" opens lies below them all, its boxes one above the other and the
  // languages beside the OCR box.
  auto* structure = new QHBoxLayout;
  auto* more = new QGridLayout(morePane_);
  more->setContentsMargins(0, 0, 0, 0);
  more->setVerticalSpacing(0);
  std::vector<QCheckBox*> grid;
  std::vector<QCheckBox*> inPane;
  for (const OptionBox& option : optionBoxes_) {
    switch (option.row->desktop.place) {
      case leaf::DesktopPlace::kGrid:
        grid.push_back(option.box);
        break;
      case leaf::DesktopPlace::kStructure:
        structure->addWidget(option.box);
        break;
      case leaf::DesktopPlace::kMore:
        option.box->setParent(morePane_);
        // Across the pane, but for the OCR box, which the languages follow.
        more->addWidget(option.box, static_cast<int>(inPane.size()), 0, 1,
                        option.row->flag == &leaf::Options::ocr ? 1 : 3);
        inPane.push_back(option.box);
        break;
      case leaf::DesktopPlace::kNone:
        break;
    }
  }
  structure->addStretch(1);
  const int ocrRow = static_cast<int>(std::find(inPane.begin(), inPane.end(),
                                                OptionBoxFor(&leaf::Options::ocr)) -
                                      inPane.begin());
  more->addWidget(languagesLabel, ocrRow, 1);
  more->addWidget(ocrLanguages_, ocrRow, 2);
  more->setColumnStretch(2, 1);
  auto* options = new QGridLayout(optionsGroup);
  options->setContentsMargins(groupMargins);
  options->setVerticalSpacing(0);
  const int gridRows = static_cast<int>((grid.size() + 1) / 2);
  for (size_t i = 0; i < grid.size(); ++i) {
    const int place = static_cast<int>(i);
    options->addWidget(grid[i], place % gridRows, place / gridRows);
  }
  options->addLayout(structure, gridRows, 0, 1, 2);
  options->addWidget(morePane_, gridRows + 1, 0, 1, 2);
  morePane_->hide();

  // Tab reads the window as people do, left to right and top down: the
  // options row by row, not down one column and back up the next.
  std::vector<QWidget*> tabOrder{list_, addPdfs_, addFolder_, remove_, clear_,
                                 sameFolder_, thisFolder_, folderEdit_, browse_};
  for (int row = 0; row < gridRows; ++row) {
    for (size_t i = row; i < grid.size(); i += gridRows) tabOrder.push_back(grid[i]);
  }
  for (const OptionBox& option : optionBoxes_) {
    if (option.row->desktop.place == leaf::DesktopPlace::kStructure) tabOrder.push_back(option.box);
  }
  for (QCheckBox* box : inPane) {
    tabOrder.push_back(box);
    if (box == OptionBoxFor(&leaf::Options::ocr)) tabOrder.push_back(ocrLanguages_);
  }
  tabOrder.push_back(moreToggle_);
  for (QWidget* widget : {static_cast<QWidget*>(openFolder_), static_cast<QWidget*>(convert_),
                          static_cast<QWidget*>(close_)}) {
    tabOrder.push_back(widget);
  }
  for (size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // The bar is as thin as it was designed (8 units), where the style allows.
  progress_->setMaximumHeight(qMax(progress_->minimumSizeHint().height(), units.Y(8)));

  auto* bottom = new QHBoxLayout;
  // What happens after a batch stands beside the button that starts it.
  bottom->addWidget(status_, 1);
  // The options' rows are full at the width of a small screen: the button
  // for the rest waits here.
  bottom->addWidget(moreToggle_);
  bottom->addWidget(openFolder_);
  bottom->addWidget(convert_);
  bottom->addWidget(close_);

  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(units.X(4), units.Y(3), units.X(4), units.Y(3));
  window->setSpacing(spacing);
  window->addLayout(files, 1);
  window->addWidget(saveGroup);
  window->addWidget(optionsGroup);
  window->addWidget(progress_);
  window->addLayout(bottom);

  connect(addPdfs_, &QPushButton::clicked, this, &CMainDlg::OnAddPdfs);
  connect(addFolder_, &QPushButton::clicked, this, &CMainDlg::OnAddFolder);
  connect(remove_, &QPushButton::clicked, this, &CMainDlg::OnRemove);
  connect(clear_, &QPushButton::clicked, this, &CMainDlg::OnClear);
  connect(browse_, &QPushButton::clicked, this, &CMainDlg::OnBrowseFolder);
  connect(moreToggle_, &QToolButton::toggled, this, &CMainDlg::ShowMoreOptions);
  if (QCheckBox* ocr = OptionBoxFor(&leaf::Options::ocr)) {
    connect(ocr, &QCheckBox::toggled, this, &CMainDlg::UpdateControls);
  }
  connect(convert_, &QPushButton::clicked, this, &CMainDlg::OnConvert);
  connect(close_, &QPushButton::clicked, this, &CMainDlg::reject);
  connect(sameFolder_, &QRadioButton::toggled, this, &CMainDlg::UpdateControls);
  connect(thisFolder_, &QRadioButton::toggled, this, &CMainDlg::UpdateControls);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CMainDlg::UpdateControls);
  connect(list_, &QTreeWidget::currentItemChanged, this, &CMainDlg::UpdateControls);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    OnListDoubleClick(list_->indexOfTopLevelItem(item));
  });
  connect(list_->header(), &QHeaderView::sectionClicked, this, &CMainDlg::OnSortColumn);
  list_->installEventFilter(this);

  // What the list offers for its rows (right button or the menu key);
  // Delete and double-click reach Remove and Open too.
  openAction_ = new QAction(tr("&Open"), this);
  openAction_->setObjectName(QStringLiteral("open"));
  showAction_ = new QAction(tr("Show in &Folder"), this);
  showAction_->setObjectName(QStringLiteral("showInFolder"));
  againAction_ = new QAction(tr("&Convert Again"), this);
  againAction_->setObjectName(QStringLiteral("convertAgain"));
  removeAction_ = new QAction(tr("&Remove"), this);
  removeAction_->setObjectName(QStringLiteral("remove"));
  connect(openAction_, &QAction::triggered, this, &CMainDlg::OnOpenWordFile);
  connect(showAction_, &QAction::triggered, this, &CMainDlg::OnShowInFolder);
  connect(againAction_, &QAction::triggered, this, &CMainDlg::OnConvertAgain);
  connect(removeAction_, &QAction::triggered, this, &CMainDlg::OnRemove);
  list_->addActions({openAction_, showAction_, againAction_, removeAction_});
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &CMainDlg::ShowRowMenu);

  // This platform gives programs no window menu of their own, so the About
  // item lives in the dialog's context menu (right button or the menu key)
  // and on F1.
  auto* about = new QAction(tr("&About Leafpress..."), this);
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
  list_->setSortingEnabled(false);  // sorted on request only: rows and entries move together

  progress_->setRange(0, 1000);
  progress_->setValue(0);

  LoadSettings();
  LoadWindowState();
  AddPaths(initialPaths_);
  UpdateControls();
}

void CMainDlg::InsertColumns() {
  list_->setColumnCount(kColumnCount);
  QTreeWidgetItem* header = list_->headerItem();
  header->setText(kFileColumn, tr("File"));
  header->setText(kPagesColumn, tr("Pages"));
  header->setText(kStatusColumn, tr("Status"));
  header->setText(kWordColumn, tr("Word file"));
  header->setTextAlignment(kPagesColumn, Qt::AlignRight | Qt::AlignVCenter);
  QHeaderView* view = list_->header();
  view->setSectionsMovable(false);
  view->moveSection(view->visualIndex(kWordColumn), view->visualIndex(kFileColumn) + 1);
  view->setSectionsClickable(true);
  view->setSortIndicatorShown(false);
  // The status column takes the width the others leave, so a long status
  // shows as much as the window allows.
  view->setStretchLastSection(true);

  // The columns share the client width less a vertical scroll bar, so no
  // horizontal scroll bar appears once the list grows a vertical one.
  const int scrollBar =
      list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_->verticalScrollBar());
  const int width = list_->contentsRect().width() - scrollBar;
  const int file = width * 30 / 100;
  const int word = width * 28 / 100;
  const int pages = width * 10 / 100;
  list_->setColumnWidth(kFileColumn, file);
  list_->setColumnWidth(kWordColumn, word);
  list_->setColumnWidth(kPagesColumn, pages);
  list_->setColumnWidth(kStatusColumn, width - file - word - pages);
}

void CMainDlg::SetStatus(const QString& text, const QStringList& details) {
  status_->setText(text);
  // The line may be cut short; its tooltip holds all of it, and the details.
  status_->setToolTip(ToolTipText(QStringList(QStringList{text} + details).join(QLatin1Char('\n'))));
}

void CMainDlg::ShowListCount() {
  if (entries_.empty()) {
    SetStatus(tr("Ready."));
  } else {
    SetStatus(tr("%n PDF file(s) in the list.", nullptr, static_cast<int>(entries_.size())));
  }
}

void CMainDlg::AddPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  const size_t before = entries_.size();
  {
    BusyScope busy(list_);
    for (const QString& path : paths) AddPath(ToPath(path));
  }
  if (entries_.size() > before) {
    // New files start a new round: the bar of the last batch is gone.
    progress_->setValue(0);
    SortRows();
    ShowListCount();
  } else {
    SetStatus(tr("No new PDF files found."));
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

  // One file reached by two paths (a linked folder, "a/../a/x.pdf" through
  // a link, a hard link) is listed once.
  const QString full = ToQString(FullPath(path));
  QString identity = FileIdentityKey(path);
  if (identity.isEmpty()) identity = full;
  for (const FileItem& entry : entries_) {
    if (entry.identity == identity) return;
  }

  FileItem item;
  item.path = full;
  item.pages = ProbePageCount(ToPath(full));
  item.state = ItemState::Ready;
  item.identity = identity;
  entries_.push_back(item);

  auto* row = new CFileRow(list_);
  row->setText(kFileColumn, FileNamePart(full));
  row->setTextAlignment(kPagesColumn, Qt::AlignRight | Qt::AlignVCenter);
  UpdateRow(entries_.size() - 1, QString());
}

void CMainDlg::UpdateRow(size_t index, const QString& text) {
  if (index >= entries_.size()) return;
  QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(index));
  if (!row) return;
  const FileItem& entry = entries_[index];
  const QString status = text.isEmpty() ? StateText(entry.state, entry.pages) : text;
  row->setText(kPagesColumn, PagesText(entry.pages));
  row->setData(kPagesColumn, kPagesRole, entry.pages);
  row->setText(kStatusColumn, status);
  // The Word file a batch plans or made; none for a file it did not convert.
  const bool hasWordFile = !entry.output.isEmpty() && entry.state != ItemState::Failed &&
                           entry.state != ItemState::Skipped && entry.state != ItemState::Cancelled;
  row->setText(kWordColumn, hasWordFile ? FileNamePart(entry.output) : QString());

  // The row's tooltip: the whole paths, the whole status and every warning.
  QStringList lines{entry.path};
  if (hasWordFile) lines << tr("Word file: %1").arg(entry.output);
  lines << status;
  lines << entry.warnings;
  const QString tip = ToolTipText(lines.join(QLatin1Char('\n')));
  for (int column = 0; column < kColumnCount; ++column) row->setToolTip(column, tip);
}

void CMainDlg::UpdateControls() {
  QWidget* const focused = focusWidget();
  const bool idle = !running_;
  for (QWidget* control : std::initializer_list<QWidget*>{addPdfs_, addFolder_, sameFolder_,
                                                          thisFolder_, openFolder_}) {
    control->setEnabled(idle);
  }
  for (const OptionBox& option : optionBoxes_) option.box->setEnabled(idle);
  const QCheckBox* ocr = OptionBoxFor(&leaf::Options::ocr);
  ocrLanguages_->setEnabled(idle && ocr && ocr->isChecked());
  folderEdit_->setEnabled(idle && thisFolder_->isChecked());
  browse_->setEnabled(idle && thisFolder_->isChecked());
  const bool selected = !list_->selectedItems().isEmpty();
  remove_->setEnabled(idle && selected);
  removeAction_->setEnabled(idle && selected);
  againAction_->setEnabled(idle && selected);
  const bool wordFile = !ExistingWordFile(CurrentRow()).isEmpty();
  openAction_->setEnabled(wordFile);
  showAction_->setEnabled(wordFile);
  clear_->setEnabled(idle && !entries_.empty());
  // A batch reports rows by index: their order is fixed while it runs.
  list_->header()->setSectionsClickable(idle);
  convert_->setEnabled(running_ ? !StopRequested() : !entries_.empty());
  convert_->setText(running_ ? tr("&Stop") : tr("&Convert"));
  // A button that turns grey (Clear, Stop) would hand the focus on along
  // the tab order, to Close; the list takes it instead.
  if (focused && !focused->isEnabled()) list_->setFocus();
}

QCheckBox* CMainDlg::OptionBoxFor(bool leaf::Options::*member) const {
  for (const OptionBox& option : optionBoxes_) {
    if (option.row->flag == member) return option.box;
  }
  return nullptr;
}

void CMainDlg::ShowMoreOptions(bool shown) {
  moreToggle_->setChecked(shown);
  moreToggle_->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
  morePane_->setVisible(shown);
}

void CMainDlg::OnAddPdfs() {
  const QStringList files = prompts_.PickPdfFiles(this, tr("Add PDFs"), LastFolder());
  if (!files.isEmpty()) RememberFolder(QFileInfo(files.front()).absolutePath());
  AddPaths(files);
}

void CMainDlg::OnAddFolder() {
  const QString folder = prompts_.PickFolder(
      this, tr("Add all PDFs in a folder (including subfolders)"), LastFolder());
  if (folder.isEmpty()) return;
  RememberFolder(folder);
  AddPaths({folder});
}

void CMainDlg::OnDropFiles(const QStringList& paths) {
  if (running_) return;
  AddPaths(paths);
}

void CMainDlg::OnRemove() {
  if (running_) return;
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems())
    rows.push_back(list_->indexOfTopLevelItem(item));
  std::sort(rows.begin(), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it < 0 || static_cast<size_t>(*it) >= entries_.size()) continue;
    delete list_->takeTopLevelItem(*it);
    entries_.erase(entries_.begin() + *it);
  }
  if (!rows.empty()) ShowListCount();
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
  SetStatus(tr("Ready."));
  UpdateControls();
}

void CMainDlg::OnBrowseFolder() {
  // Starts in the folder typed, read as a batch would read it.
  fs::path typed;
  const QString start = ResolveOutputFolder(folderEdit_->text(), typed) == FolderProblem::None
                            ? ToQString(typed)
                            : LastFolder();
  const QString folder =
      prompts_.PickFolder(this, tr("Choose the folder for the Word files"), start);
  if (folder.isEmpty()) return;
  folderEdit_->setText(folder);
  thisFolder_->setChecked(true);
  UpdateControls();
}

void CMainDlg::OnSortColumn(int column) {
  if (running_ || column < 0 || column >= kColumnCount) return;
  if (column == sortColumn_) {
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  } else {
    sortColumn_ = column;
    sortOrder_ = Qt::AscendingOrder;
  }
  list_->header()->setSortIndicatorShown(true);
  SortRows();
}

void CMainDlg::SortRows() {
  if (sortColumn_ < 0 || running_) return;
  const int count = list_->topLevelItemCount();
  for (int i = 0; i < count; ++i) list_->topLevelItem(i)->setData(kFileColumn, kEntryRole, i);
  list_->sortItems(sortColumn_, sortOrder_);  // stable: equal rows keep their order
  // Entries follow their rows, so a row's index stays its entry's index.
  std::vector<FileItem> sorted;
  sorted.reserve(entries_.size());
  for (int i = 0; i < count; ++i) {
    const auto from = list_->topLevelItem(i)->data(kFileColumn, kEntryRole).toULongLong();
    sorted.push_back(std::move(entries_[from]));
  }
  entries_ = std::move(sorted);
}

void CMainDlg::OnListDoubleClick(int row) {
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return;
  const FileItem& entry = entries_[row];
  const bool converted = entry.state == ItemState::Done && !entry.output.isEmpty();
  OpenWithMessage(converted ? entry.output : entry.path);
}

int CMainDlg::CurrentRow() const {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item || !item->isSelected()) return -1;
  return list_->indexOfTopLevelItem(item);
}

QString CMainDlg::ExistingWordFile(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return QString();
  const FileItem& entry = entries_[row];
  if (entry.state != ItemState::Done || entry.output.isEmpty()) return QString();
  std::error_code ec;
  return fs::is_regular_file(ToPath(entry.output), ec) ? entry.output : QString();
}

void CMainDlg::OpenWithMessage(const QString& file) {
  std::error_code ec;
  if (!fs::exists(ToPath(file), ec)) {
    prompts_.Warn(this, tr("The file is no longer there:\n%1").arg(file));
    return;
  }
  const QString message =
      (IsPdfPath(ToPath(file))
           ? tr("No application is set up to open PDF documents. The file is:\n%1")
           : tr("No application is set up to open Word documents (.docx). Install a word "
                "processor, or open the file from one. It is saved as:\n%1"))
          .arg(file);
  // The answer comes later; the window may be gone by then, or asking.
  const QPointer<CMainDlg> guard(this);
  prompts_.OpenDocument(file, [guard, message] {
    if (!guard || guard->questionOpen_) return;
    guard->AskAlone([&] {
      guard->prompts_.Warn(guard, message);
      return true;
    });
  });
}

void CMainDlg::OnOpenWordFile() {
  const QString file = ExistingWordFile(CurrentRow());
  if (!file.isEmpty()) OpenWithMessage(file);
}

void CMainDlg::OnShowInFolder() {
  const QString file = ExistingWordFile(CurrentRow());
  if (!file.isEmpty()) prompts_.ShowInFileManager(this, file);
}

void CMainDlg::ShowRowMenu(const QPoint& position) {
  UpdateControls();
  QMenu menu(this);
  menu.addActions(list_->actions());
  menu.setDefaultAction(openAction_);
  menu.addSeparator();
  menu.addActions(actions());
  menu.exec(list_->viewport()->mapToGlobal(position));
}

void CMainDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) != IDM_ABOUTBOX) return;
  ShowAboutBox(this, tr("Leafpress"), tr("Leafpress converter, no Office needed"),
               tr("BSD-3-Clause licence; uses PDFium (licenses in the licenses folder)."));
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    OnListKeyDown(static_cast<QKeyEvent*>(event)->key());
  }
  return QDialog::eventFilter(watched, event);
}

void CMainDlg::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Enter starts a conversion when the list is ready; it never stops a
    // running batch and never closes the window.
    if (!running_ && convert_->isEnabled()) OnConvert();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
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
