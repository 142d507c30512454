// SPDX-License-Identifier: BSD-3-Clause
#include "gui/file_manager.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#ifdef LEAF_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace leafpress {
namespace {

// How long the file-manager service may take to answer before the folder is
// opened another way.
constexpr int kServiceTimeoutMs = 5000;

// One attempt, alive until it has an outcome. It has no parent: an opener
// that keeps running (some start the file manager in the foreground) is
// left running when the program ends instead of being killed with it.
class CShowAttempt : public QObject {
 public:
  CShowAttempt(const QString& file, FileManagerFailure onFailure, FileManagerRoute route)
      : file_(QFileInfo(file).absoluteFilePath()),
        folder_(QFileInfo(file).absolutePath()),
        onFailure_(std::move(onFailure)),
        route_(std::move(route)) {}

  void Start() {
    if (!AskService()) OpenFolder();
  }

 private:
  // True when the request went out; its answer decides what comes next.
  bool AskService() {
#ifdef LEAF_HAVE_QTDBUS
    if (!route_.sessionBus) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file_).toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kServiceTimeoutMs), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     [this](QDBusPendingCallWatcher* finished) {
                       finished->deleteLater();
                       if (finished->isError()) {
                         OpenFolder();
                       } else {
                         deleteLater();
                       }
                     });
    return true;
#else
    return false;
#endif
  }

  void OpenFolder() {
    auto* opener = new QProcess(this);
    opener->setProgram(route_.opener);
    opener->setArguments({folder_});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) Fail();
    });
    QObject::connect(opener, &QProcess::finished, this,
                     [this](int exitCode, QProcess::ExitStatus status) {
                       if (status != QProcess::NormalExit || exitCode != 0) {
                         Fail();
                       } else {
                         deleteLater();
                       }
                     });
    opener->start();
  }

  void Fail() {
    if (failed_) return;
    failed_ = true;
    if (onFailure_) onFailure_(folder_);
    deleteLater();
  }

  const QString file_;
  const QString folder_;
  const FileManagerFailure onFailure_;
  const FileManagerRoute route_;
  bool failed_ = false;
};

}  // namespace

void ShowFileInFileManager(const QString& file, FileManagerFailure onFailure,
                           const FileManagerRoute& route) {
  (new CShowAttempt(file, std::move(onFailure), route))->Start();
}

}  // namespace leafpress
