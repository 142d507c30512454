// SPDX-License-Identifier: BSD-3-Clause
// The program's version as the About box and --version show it.
#pragma once

#include <QString>

namespace leafpress {

// "a.b.c.d": up to four dot-separated decimal numbers of `version`, missing
// ones taken as 0. Empty when `version` holds no number.
QString FourPartVersion(const QString& version);

// The project version compiled into the program, as the build names it
// ("0.1.0"); empty when the build gave none.
QString ProjectVersion();

// The version the About box shows: the one --version prints, so that the
// two never disagree.
QString ProgramVersion();

}  // namespace leafpress
