// SPDX-License-Identifier: BSD-3-Clause
// The program's translations: English plural forms built in ("1 file",
// "2 files"), the user's language from the usual places when installed.
#pragma once

#include <QStringList>

class QCoreApplication;
class QLocale;

namespace leafpress {

// The folders searched for "leafpress_<language>.qm", first match first:
// "leafpress/translations" below each XDG data folder (~/.local/share,
// /usr/local/share, /usr/share), "../share/leafpress/translations" beside
// the program, and Qt's own translations folder.
QStringList TranslationFolders();

// Installs on `app`: the built-in English catalogue, then the program's
// catalogue for `locale`'s languages when one is found in those folders or
// among the catalogues built in (German), together with Qt's
// own catalogue for the same language (standard buttons, file dialogs).
// Strings a catalogue lacks fall back to English.
void InstallTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace leafpress
