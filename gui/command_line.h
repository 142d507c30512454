// SPDX-License-Identifier: BSD-3-Clause
// The program's command line: PDF files and folders to list, plus the few
// options that answer on standard output without opening a window.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace leafpress {

struct CommandLine {
  enum class Action { Run, Help, Version, Screenshot, BadOption };

  Action action = Action::Run;
  // Files and folders to add to the list, in the order given.
  QStringList paths;
  // With Action::Screenshot: where the picture of the window goes.
  QString screenshotFile;
  // With Action::BadOption: the argument that is no option of the program.
  QString badOption;
};

// True when a file or folder of that name exists.
using PathExists = std::function<bool(const QString&)>;

// Reads the arguments after the program name. "-h"/"--help" and
// "-v"/"--version" anywhere before "--" win over everything else; "--"
// makes every later argument a path, even one that starts with "-".
// "--screenshot FILE PATHS..." (first) converts PATHS unattended and saves
// a picture of the window, for the documentation. An argument that starts
// with "-" is a path when such a file or folder exists (the desktop hands
// over file names, which may start with "-"), and otherwise an unknown
// option; every other argument is a path.
CommandLine ParseCommandLine(const QStringList& arguments, const PathExists& exists = {});

// The text of --help and of --version, each ending with a newline.
QString HelpText();
QString VersionText();
// What the program prints on standard error for an unknown option: the
// option named, then the usage.
QString BadOptionText(const QString& option);

// The exit status for a command line the program cannot use, as command-line
// tools use it.
constexpr int kExitUsage = 2;

}  // namespace leafpress
