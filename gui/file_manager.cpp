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

// One run of the opener program, alive until it has ended. It has no
// parent: an opener that keeps running (some start the application in the
// foreground) is left running when the program ends instead of being killed
// with it.
class COpenerRun : public QObject {
 public:
  explicit COpenerRun(std::function<void()> onFailure) : onFailure_(std::move(onFailure)) {}

  void Start(const QString& opener, const QString& argument) {
    auto* process = new QProcess(this);
    process->setProgram(opener);
    process->setArguments({argument});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) Fail();
    });
    QObject::connect(process, &QProcess::finished, this,
                     [this](int exitCode, QProcess::ExitStatus status) {
                       if (status != QProcess::NormalExit || exitCode != 0) {
                         Fail();
                       } else {
                         deleteLater();
                       }
                     });
    process->start();
  }

 private:
  void Fail() {
    if (failed_) return;
    failed_ = true;
    if (onFailure_) onFailure_();
    deleteLater();
  }

  const std::function<void()> onFailure_;
  bool failed_ = false;
};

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
    RunOpener(route_.opener, folder_, [onFailure = onFailure_, folder = folder_] {
      if (onFailure) onFailure(folder);
    });
    deleteLater();
  }

  const QString file_;
  const QString folder_;
  const FileManagerFailure onFailure_;
  const FileManagerRoute route_;
};

}  // namespace

void RunOpener(const QString& opener, const QString& argument, std::function<void()> onFailure) {
  (new COpenerRun(std::move(onFailure)))->Start(opener, argument);
}

void ShowFileInFileManager(const QString& file, FileManagerFailure onFailure,
                           const FileManagerRoute& route) {
  (new CShowAttempt(file, std::move(onFailure), route))->Start();
}

}  // namespace leafpress
