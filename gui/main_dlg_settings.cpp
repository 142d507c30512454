// The options the main dialog keeps between runs.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

#include "gui/main_dlg.h"

namespace leafpress {
namespace {

struct CheckSetting {
  const char* name;
  int fallback;
};

constexpr CheckSetting kImages{"Images", 1};
constexpr CheckSetting kHeadings{"Headings", 1};
constexpr CheckSetting kRemoveHeaders{"RemoveHeaders", 1};
constexpr CheckSetting kPageBreaks{"PageBreaks", 0};
constexpr CheckSetting kScannedPages{"ScannedPages", 1};
constexpr CheckSetting kOpenFolder{"OpenFolder", 1};
constexpr const char* kCustomFolder = "CustomFolder";
constexpr const char* kOutputFolder = "OutputFolder";

}  // namespace

QString CMainDlg::DefaultOutputFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CMainDlg::LoadSettings() {
  settings_.beginGroup(QStringLiteral("Options"));
  const auto load = [this](QCheckBox* box, const CheckSetting& setting) {
    box->setChecked(settings_.value(QLatin1String(setting.name), setting.fallback).toInt() != 0);
  };
  load(images_, kImages);
  load(headings_, kHeadings);
  load(removeHeaders_, kRemoveHeaders);
  load(pageBreaks_, kPageBreaks);
  load(scannedPages_, kScannedPages);
  load(openFolder_, kOpenFolder);
  const bool custom = settings_.value(QLatin1String(kCustomFolder), 0).toInt() != 0;
  (custom ? thisFolder_ : sameFolder_)->setChecked(true);
  QString folder = settings_.value(QLatin1String(kOutputFolder), QString()).toString();
  // The Documents folder shown here is stored only by the next save.
  if (folder.isEmpty()) folder = DefaultOutputFolder();
  folderEdit_->setText(folder);
  settings_.endGroup();
}

void CMainDlg::SaveSettings() {
  settings_.beginGroup(QStringLiteral("Options"));
  const auto save = [this](const QCheckBox* box, const CheckSetting& setting) {
    settings_.setValue(QLatin1String(setting.name), box->isChecked() ? 1 : 0);
  };
  save(images_, kImages);
  save(headings_, kHeadings);
  save(removeHeaders_, kRemoveHeaders);
  save(pageBreaks_, kPageBreaks);
  save(scannedPages_, kScannedPages);
  save(openFolder_, kOpenFolder);
  settings_.setValue(QLatin1String(kCustomFolder), thisFolder_->isChecked() ? 1 : 0);
  // Stored exactly as typed; a batch trims the text when it uses it.
  settings_.setValue(QLatin1String(kOutputFolder), folderEdit_->text());
  settings_.endGroup();
  settings_.sync();
}

}  // namespace leafpress
