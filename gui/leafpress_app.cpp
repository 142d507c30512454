#include "gui/leafpress_app.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/pipeline/front_end.h"
#include "gui/desktop_prompts.h"
#include "gui/main_dlg.h"

namespace leafpress {
namespace {

// Answers every question with "no" and opens nothing: a batch made for the
// documentation's screenshot runs without anyone at the desk.
class CUnattendedPrompts : public CPrompts {
 public:
  Answer Ask(QWidget*, const QString&, bool) override { return Answer::No; }
  void Warn(QWidget*, const QString&) override {}
  void ShowError(QWidget*, const QString&) override {}
  QStringList PickPdfFiles(QWidget*) override { return {}; }
  QString PickFolder(QWidget*, const QString&, const QString&) override { return {}; }
  bool AskPassword(QWidget*, const QString&, QString&) override { return false; }
  void OpenDocument(const QString&) override {}
  void ShowInFileManager(const QString&) override {}
};

// --screenshot FILE: converts the given paths with the default options and
// saves a picture of the dialog once the batch has ended.
int RunForScreenshot(const QString& file, const QStringList& paths) {
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath(QStringLiteral("Leafpress.ini")), QSettings::IniFormat);
  CUnattendedPrompts prompts;
  CMainDlg dialog(paths, prompts, settings);
  bool saved = false;
  const auto capture = [&] {
    saved = dialog.grab().save(file, "PNG");
    dialog.done(QDialog::Accepted);
  };
  QObject::connect(&dialog, &CMainDlg::batchFinished, &dialog, capture);
  QTimer::singleShot(0, &dialog, [&] {
    dialog.OnConvert();
    if (!dialog.isRunning()) capture();
  });
  dialog.exec();
  if (!saved) std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
  return saved ? 0 : 1;
}

}  // namespace

CLeafpressApp::CLeafpressApp(int& argc, char** argv) : application_(argc, argv) {}

CLeafpressApp::~CLeafpressApp() { library_.reset(); }

bool CLeafpressApp::InitInstance() {
  QCoreApplication::setOrganizationName(QStringLiteral("Leafpress"));
  library_.reset();
  library_ = std::make_unique<leaf::PdfLibrary>();

  QStringList paths = QCoreApplication::arguments().mid(1);
  if (paths.size() >= 2 && paths.front() == QLatin1String("--screenshot")) {
    const QString file = paths.at(1);
    exitCode_ = RunForScreenshot(file, paths.mid(2));
    return false;
  }

  QSettings settings(QStringLiteral("Leafpress"), QStringLiteral("Leafpress"));
  CDesktopPrompts prompts;
  CMainDlg dialog(paths, prompts, settings);
  dialog.exec();
  return false;
}

int CLeafpressApp::ExitInstance() {
  library_.reset();
  return exitCode_;
}

}  // namespace leafpress
