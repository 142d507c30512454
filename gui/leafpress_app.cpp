// SPDX-License-Identifier: BSD-3-Clause
#include "gui/leafpress_app.h"

#include <QLocale>
#include <QSettings>
#include <QStyle>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/pipeline/front_end.h"
#include "gui/command_line.h"
#include "gui/desktop_prompts.h"
#include "gui/instance_slot.h"
#include "gui/logo.h"
#include "gui/main_dlg.h"
#include "gui/translations.h"
#include "gui/worker_converter.h"

namespace leafpress {
namespace {

// The name of the desktop entry (leafpress.desktop), which window systems
// use to match the window to its launcher and icon.
const QLatin1String kDesktopFileName("leafpress");

// Answers every question with "no" and opens nothing: a batch made for the
// documentation's screenshot runs without anyone at the desk.
class CUnattendedPrompts : public CPrompts {
 public:
  Answer Ask(QWidget*, const QString&, const Verbs&) override { return Answer::No; }
  void Warn(QWidget*, const QString&) override {}
  void ShowError(QWidget*, const QString&) override {}
  QStringList PickPdfFiles(QWidget*, const QString&, const QString&) override { return {}; }
  QString PickFolder(QWidget*, const QString&, const QString&) override { return {}; }
  bool AskPassword(QWidget*, const QString&, QString&) override { return false; }
  void OpenDocument(const QString&, std::function<void()>) override {}
  void ShowInFileManager(QWidget*, const QString&) override {}
};

// --screenshot FILE: converts the given paths with the default options and
// saves a picture of the dialog once the batch has ended.
int RunForScreenshot(const QString& file, const QStringList& paths) {
  QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath(QStringLiteral("Leafpress.ini")), QSettings::IniFormat);
  CUnattendedPrompts prompts;
  CMainDlg dialog(paths, prompts, settings);
  dialog.SetConverter(WorkerProcessConverter());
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
  // The program file is "leafpress"; settings, message-box captions and
  // data folders keep the product's name.
  QCoreApplication::setOrganizationName(QStringLiteral("Leafpress"));
  QCoreApplication::setApplicationName(QStringLiteral("Leafpress"));
  QGuiApplication::setDesktopFileName(kDesktopFileName);
  QGuiApplication::setWindowIcon(LogoIcon());
  InstallTranslations(application_, QLocale());
  library_.reset();
  library_ = std::make_unique<leaf::PdfLibrary>();

  const CommandLine line = ParseCommandLine(QCoreApplication::arguments().mid(1));
  if (line.action == CommandLine::Action::Screenshot) {
    exitCode_ = RunForScreenshot(line.screenshotFile, line.paths);
    return false;
  }

  QSettings settings(QStringLiteral("Leafpress"), QStringLiteral("Leafpress"));
  CDesktopPrompts prompts;
  CMainDlg dialog(line.paths, prompts, settings);
  // Each file in a worker process: a PDF that crashes the converter fails
  // its row and leaves the window up.
  dialog.SetConverter(WorkerProcessConverter());
  // A second window starts a title bar's height down and to the right of
  // the first, which has the remembered place (without one, the window
  // system places each window).
  const CInstanceSlot slot;
  if (slot.number() != 0 && dialog.testAttribute(Qt::WA_Moved)) {
    const int step = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    const int offset = CascadeOffset(slot.number(), step);
    dialog.move(dialog.pos() + QPoint(offset, offset));
  }
  // An ordinary window, not a modal dialog: the program ends when it closes.
  QObject::connect(&dialog, &QDialog::finished, &application_, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  dialog.show();
  QApplication::exec();
  return false;
}

int CLeafpressApp::ExitInstance() {
  library_.reset();
  return exitCode_;
}

}  // namespace leafpress
