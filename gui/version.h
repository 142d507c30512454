// The program's version as the About box shows it.
#pragma once

#include <QString>

namespace leafpress {

// "a.b.c.d": up to four dot-separated decimal numbers of `version`, missing
// ones taken as 0. Empty when `version` holds no number.
QString FourPartVersion(const QString& version);

// The version compiled into the program.
QString ProgramVersion();

}  // namespace leafpress
