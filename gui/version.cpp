// SPDX-License-Identifier: BSD-3-Clause
#include "gui/version.h"

#include <QStringList>

namespace leafpress {

QString FourPartVersion(const QString& version) {
  const QStringList parts = version.split(QLatin1Char('.'));
  QStringList numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const uint value = part.toUInt(&ok);
    if (!ok || numbers.size() == 4) break;
    numbers << QString::number(value);
  }
  // A version such as "v1" yields no number and so an empty string.
  if (numbers.isEmpty()) return QString();
  while (numbers.size() < 4) numbers << QStringLiteral("0");
  return numbers.join(QLatin1Char('.'));
}

QString ProjectVersion() {
#ifdef LEAFPRESS_VERSION
  return QStringLiteral(LEAFPRESS_VERSION);
#else
  return QString();
#endif
}

QString ProgramVersion() { return ProjectVersion(); }

}  // namespace leafpress
