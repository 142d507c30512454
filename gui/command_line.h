// SPDX-License-Identifier: BSD-3-Clause
// The program's command line: PDF files and folders to list, plus the few
// options that answer on standard output without opening a window.
#pragma once

#include <QString>
#include <QStringList>

namespace leafpress {

struct CommandLine {
  enum class Action { Run, Help, Version, Screenshot };

  Action action = Action::Run;
  // Files and folders to add to the list, in the order given.
  QStringList paths;
  // With Action::Screenshot: where the picture of the window goes.
  QString screenshotFile;
};

// Reads the arguments after the program name. "-h"/"--help" and
// "-v"/"--version" anywhere before "--" win over everything else; "--"
// makes every later argument a path, even one that starts with "-".
// "--screenshot FILE PATHS..." (first) converts PATHS unattended and saves
// a picture of the window, for the documentation. Any other argument is a
// path: the desktop hands over file names, which may start with "-".
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help and of --version, each ending with a newline.
QString HelpText();
QString VersionText();

}  // namespace leafpress
