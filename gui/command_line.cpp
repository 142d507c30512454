// SPDX-License-Identifier: BSD-3-Clause
#include "gui/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "gui/version.h"

namespace leafpress {
namespace {

// Parses the program's arguments in two passes. The first pass scans up to "--" and returns at
// once for help or version wherever the flag stands, so "a.pdf -v" gives Version. The second pass
// takes an optional leading "--screenshot FILE", then treats each later argument as a path. A
// dash-led argument before "--" that names no existing path makes the whole line BadOption and
// drops its paths. The existence test can be passed in; without one it asks QFileInfo.
const QLatin1String kEndOfOptions("--");

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const PathExists& exists) {
  const PathExists pathExists =
      exists ? exists : [](const QString& path) { return QFileInfo::exists(path); };
  CommandLine line;
  for (const QString& argument : arguments) {
    // Flags after the marker are file names, so "-- -h" adds a file called -h rather than showing
    // help.
    if (argument == kEndOfOptions) break;
    if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
      line.action = CommandLine::Action::Version;
      return line;
    }
  }

  QStringList rest = arguments;
  // Needs a following argument; a lone "--screenshot" falls through to the option check below.
  if (rest.size() >= 2 && rest.front() == QLatin1String("--screenshot")) {
    line.action = CommandLine::Action::Screenshot;
    line.screenshotFile = rest.at(1);
    rest = rest.mid(2);
  }
  bool optionsEnded = false;
  for (const QString& argument : rest) {
    if (!optionsEnded && argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is a file name too: the program reads no standard input.
    if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-')) &&
        !pathExists(argument)) {
      line.action = CommandLine::Action::BadOption;
      line.badOption = argument;
      line.paths.clear();
      return line;
    }
    line.paths << argument;
  }
  return line;
}

QString HelpText() {
  return QCoreApplication::translate(
      "leafpress::CommandLine",
      "Usage: leafpress [PDF files or folders...]\n"
      "\n"
      "Converts PDF documents into editable Word documents (.docx). The files given,\n"
      "and every PDF in the folders given, are added to the list as if dropped on it.\n"
      "\n"
      "Options:\n"
      "  -h, --help     Show this help and exit.\n"
      "  -v, --version  Show the version and exit.\n"
      "  --             Take every later argument as a file or folder.\n");
}

QString BadOptionText(const QString& option) {
  return QCoreApplication::translate("leafpress::CommandLine",
                                     "leafpress: unknown option \"%1\"\n")
             .arg(option) +
         HelpText();
}

QString VersionText() { return QStringLiteral("Leafpress %1\n").arg(ProjectVersion()); }

}  // namespace leafpress
