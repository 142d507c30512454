// SPDX-License-Identifier: BSD-3-Clause
// Leafpress: the desktop program that converts a list of PDFs into Word
// documents.
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gui/command_line.h"
#include "gui/leafpress_app.h"
#include "gui/translations.h"
#include "gui/worker_converter.h"

namespace {

// Prints `text` in the user's language on `stream`.
bool Print(const QString& text, std::FILE* stream) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  return std::fflush(stream) == 0;
}

// True when a window system can be reached: one is named, or the session
// offers one. Without any, Qt would end the program with an abort.
bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
#else
  return true;
#endif
}

// --help, --version, an unknown option and a missing display are answered
// before any window system is touched, so they work without a display too.
// Returns the exit status when the program ends here.
std::optional<int> AnswerWithoutWindow(int& argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const leafpress::CommandLine line = leafpress::ParseCommandLine(arguments);
  using Action = leafpress::CommandLine::Action;
  const bool display = DisplayAvailable();
  if (line.action != Action::Help && line.action != Action::Version &&
      line.action != Action::BadOption && display) {
    return std::nullopt;
  }
  QCoreApplication core(argc, argv);
  leafpress::InstallTranslations(core, QLocale());
  switch (line.action) {
    case Action::Help:
      return Print(leafpress::HelpText(), stdout) ? 0 : 1;
    case Action::Version:
      return Print(leafpress::VersionText(), stdout) ? 0 : 1;
    case Action::BadOption:
      Print(leafpress::BadOptionText(line.badOption), stderr);
      return leafpress::kExitUsage;
    case Action::Run:
    case Action::Screenshot:
      break;
  }
  Print(QCoreApplication::translate("leafpress::CommandLine",
                                    "leafpress: no display found. Leafpress needs a graphical "
                                    "session (DISPLAY or WAYLAND_DISPLAY is not set); to convert "
                                    "from a terminal, use leafconv.\n"),
        stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // One file of the window's batch, in a process of its own: no window.
  if (const std::optional<int> status = leafpress::RunIfWorker(argc, argv)) return *status;
  if (const std::optional<int> status = AnswerWithoutWindow(argc, argv)) return *status;
  leafpress::CLeafpressApp app(argc, argv);
  app.InitInstance();
  return app.ExitInstance();
}
