// SPDX-License-Identifier: BSD-3-Clause
#include "gui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace leafpress {
namespace {

// The catalogues compiled into the program from gui/translations.
const QLatin1String kBuiltInFolder(":/translations");
const QLatin1String kBuiltInEnglish(":/translations/leafpress_en.qm");
const QLatin1String kCatalogue("leafpress");
const QLatin1String kQtCatalogue("qtbase");

}  // namespace

QStringList TranslationFolders() {
  QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                  QStringLiteral("leafpress/translations"),
                                                  QStandardPaths::LocateDirectory);
  const QString besideProgram = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/../share/leafpress/translations"));
  if (QDir(besideProgram).exists() && !folders.contains(besideProgram)) folders << besideProgram;
  folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  return folders;
}

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* english = new QTranslator(&app);
  if (english->load(kBuiltInEnglish)) {
    QCoreApplication::installTranslator(english);
  } else {
    delete english;
  }

  auto* program = new QTranslator(&app);
  bool found = false;
  // An installed catalogue wins over the one built in, which may be older.
  QStringList folders = TranslationFolders();
  folders << kBuiltInFolder;
  for (const QString& folder : folders) {
    if (program->load(locale, kCatalogue, QStringLiteral("_"), folder)) {
      found = true;
      break;
    }
  }
  // English needs nothing more; another language brings Qt's own texts in
  // the same language, so a window never mixes two.
  if (!found || program->language().startsWith(QLatin1String("en"))) {
    delete program;
    return;
  }
  QCoreApplication::installTranslator(program);
  auto* qt = new QTranslator(&app);
  if (qt->load(locale, kQtCatalogue, QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
}

}  // namespace leafpress
