// SPDX-License-Identifier: BSD-3-Clause
// Leafpress: the desktop program that converts a list of PDFs into Word
// documents.
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>

#include "gui/command_line.h"
#include "gui/leafpress_app.h"
#include "gui/translations.h"

namespace {

// --help and --version answer on standard output before any window system
// is touched, so they work without a display too.
bool AnswerOnStandardOutput(int& argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const leafpress::CommandLine line = leafpress::ParseCommandLine(arguments);
  if (line.action != leafpress::CommandLine::Action::Help &&
      line.action != leafpress::CommandLine::Action::Version) {
    return false;
  }
  QCoreApplication core(argc, argv);
  leafpress::InstallTranslations(core, QLocale());
  const QString text = line.action == leafpress::CommandLine::Action::Help
                           ? leafpress::HelpText()
                           : leafpress::VersionText();
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswerOnStandardOutput(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
  leafpress::CLeafpressApp app(argc, argv);
  app.InitInstance();
  return app.ExitInstance();
}
