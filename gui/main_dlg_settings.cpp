// SPDX-License-Identifier: BSD-3-Clause
// What the main dialog keeps between runs: the options, and the window's
// size, place, column widths and the folder last picked from.
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeWidget>

#include "gui/dialog_units.h"
#include "gui/main_dlg.h"

namespace leafpress {
namespace {

// The options' check boxes keep their state under the keys of the option
// table; these are the dialog's own.
constexpr const char* kOptionsGroup = "Options";
constexpr const char* kOpenFolder = "OpenFolder";
constexpr const char* kCustomFolder = "CustomFolder";
constexpr const char* kOutputFolder = "OutputFolder";
constexpr const char* kOcrLanguages = "OcrLanguages";

// The window's own state, apart from the options.
constexpr const char* kWindowGroup = "Window";
constexpr const char* kGeometry = "Geometry";
// The widths of "File" and "Pages"; "Status" takes the rest.
constexpr const char* kColumnWidths = "ColumnWidths";
constexpr const char* kLastFolder = "LastFolder";

// The size the dialog was designed with, in dialog units; the window opens
// at this size when it fits the screen and nothing else was kept.
constexpr int kDesignWidth = 440;
constexpr int kDesignHeight = 290;

// Room left on the screen for what the window manager adds around the
// window (borders, the title bar) and for a panel it may not report.
constexpr QSize kDecorationRoom(16, 64);

}  // namespace

QString CMainDlg::DefaultOutputFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CMainDlg::LoadSettings() {
  settings_.beginGroup(QLatin1String(kOptionsGroup));
  // Stored as 1 or 0 (any other number counts as checked); a missing key
  // shows the option's default.
  const auto load = [this](QCheckBox* box, const char* key, bool fallback) {
    box->setChecked(settings_.value(QLatin1String(key), fallback ? 1 : 0).toInt() != 0);
  };
  const leaf::Options defaults;
  for (const OptionBox& option : optionBoxes_) {
    load(option.box, option.row->desktop.settingsKey, defaults.*option.row->flag);
  }
  load(openFolder_, kOpenFolder, true);
  const bool custom = settings_.value(QLatin1String(kCustomFolder), 0).toInt() != 0;
  (custom ? thisFolder_ : sameFolder_)->setChecked(true);
  QString folder = settings_.value(QLatin1String(kOutputFolder), QString()).toString();
  // The Documents folder shown here is stored only by the next save.
  if (folder.isEmpty()) folder = DefaultOutputFolder();
  folderEdit_->setText(folder);
  ocrLanguages_->setText(settings_.value(QLatin1String(kOcrLanguages), QString()).toString());
  settings_.endGroup();

  // A choice kept from before is never out of sight: the pane opens when
  // one of its options differs from its default.
  bool changed = !ocrLanguages_->text().trimmed().isEmpty();
  for (const OptionBox& option : optionBoxes_) {
    if (option.row->desktop.place == leaf::DesktopPlace::kMore &&
        option.box->isChecked() != defaults.*option.row->flag) {
      changed = true;
    }
  }
  ShowMoreOptions(changed);
}

void CMainDlg::SaveSettings() {
  settings_.beginGroup(QLatin1String(kOptionsGroup));
  const auto save = [this](const QCheckBox* box, const char* key) {
    settings_.setValue(QLatin1String(key), box->isChecked() ? 1 : 0);
  };
  for (const OptionBox& option : optionBoxes_) save(option.box, option.row->desktop.settingsKey);
  save(openFolder_, kOpenFolder);
  settings_.setValue(QLatin1String(kCustomFolder), thisFolder_->isChecked() ? 1 : 0);
  // Stored exactly as typed; a batch trims the text when it uses it.
  settings_.setValue(QLatin1String(kOutputFolder), folderEdit_->text());
  settings_.setValue(QLatin1String(kOcrLanguages), ocrLanguages_->text().trimmed());
  settings_.endGroup();
  settings_.sync();
}

}  // namespace leafpress

namespace leafpress {

void CMainDlg::LoadWindowState() {
  settings_.beginGroup(QLatin1String(kWindowGroup));
  const QByteArray geometry = settings_.value(QLatin1String(kGeometry)).toByteArray();
  const QStringList widths = settings_.value(QLatin1String(kColumnWidths)).toStringList();
  settings_.endGroup();

  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    QSize size = CDialogUnits(font()).MapSize(kDesignWidth, kDesignHeight);
    if (const QScreen* shown = screen()) {
      size = size.boundedTo(shown->availableGeometry().size() - kDecorationRoom);
    }
    resize(size.expandedTo(minimumSizeHint()));
  }
  layout()->activate();  // the list gets its width before the columns are measured
  InsertColumns();

  // The status column takes what the others leave; its width is not restored.
  const int stretched = list_->header()->logicalIndex(list_->columnCount() - 1);
  for (int column = 0; column < widths.size() && column < list_->columnCount(); ++column) {
    if (column == stretched) continue;
    bool ok = false;
    const int width = widths.at(column).toInt(&ok);
    if (ok && width > 0) list_->setColumnWidth(column, width);
  }
}

void CMainDlg::SaveWindowState() {
  QStringList widths;
  for (int column = 0; column < list_->columnCount(); ++column) {
    widths << QString::number(list_->columnWidth(column));
  }
  settings_.beginGroup(QLatin1String(kWindowGroup));
  settings_.setValue(QLatin1String(kGeometry), saveGeometry());
  settings_.setValue(QLatin1String(kColumnWidths), widths);
  settings_.endGroup();
  settings_.sync();
}

QString CMainDlg::LastFolder() const {
  const QString folder =
      settings_.value(QLatin1String(kWindowGroup) + QLatin1Char('/') + QLatin1String(kLastFolder))
          .toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

void CMainDlg::RememberFolder(const QString& folder) {
  settings_.setValue(QLatin1String(kWindowGroup) + QLatin1Char('/') + QLatin1String(kLastFolder),
                     folder);
}

void CMainDlg::done(int result) {
  SaveWindowState();
  QDialog::done(result);
}

}  // namespace leafpress
