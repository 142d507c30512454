// SPDX-License-Identifier: BSD-3-Clause
// Showing a file in the desktop's file manager, with a way to learn that
// nothing answered.
#pragma once

#include <QString>
#include <functional>

namespace leafpress {

// How the file manager is reached: the freedesktop FileManager1 service
// over the session bus (it opens the folder with the file selected), then
// the desktop's opener program on the folder.
struct FileManagerRoute {
  bool sessionBus = true;
  QString opener = QStringLiteral("xdg-open");
};

// Called with the file's folder when neither way worked: no FileManager1
// service answered and the opener could not be started or reported failure.
using FileManagerFailure = std::function<void(const QString& folder)>;

// Starts showing `file` and returns at once; `onFailure` runs later on this
// thread's event loop, or never when a file manager answered.
void ShowFileInFileManager(const QString& file, FileManagerFailure onFailure,
                           const FileManagerRoute& route = {});

// Starts `opener` (the desktop's opener program) on `argument` and returns
// at once; `onFailure` runs later on this thread's event loop when the
// opener could not be started or reported failure, as it does when no
// application is set up for the file's type.
void RunOpener(const QString& opener, const QString& argument, std::function<void()> onFailure);

}  // namespace leafpress
