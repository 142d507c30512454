#include "gui/desktop_prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#ifdef LEAF_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include "gui/password_dlg.h"

namespace leafpress {
namespace {

// Message boxes carry the application's name as their caption.
QString Caption() { return QCoreApplication::applicationName(); }

void OpenFolderOf(const QString& file) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

}  // namespace

CPrompts::Answer CDesktopPrompts::Ask(QWidget* owner, const QString& text, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  const auto answer = QMessageBox::question(owner, Caption(), text, buttons, QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return Answer::Yes;
  if (answer == QMessageBox::No) return Answer::No;
  return withCancel ? Answer::Cancel : Answer::No;
}

void CDesktopPrompts::Warn(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, Caption(), text);
}

void CDesktopPrompts::ShowError(QWidget* owner, const QString& text) {
  QMessageBox::critical(owner, Caption(), text);
}

QStringList CDesktopPrompts::PickPdfFiles(QWidget* owner) {
  QFileDialog dialog(owner);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilters({QStringLiteral("PDF documents (*.pdf)"), QStringLiteral("All files (*.*)")});
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString CDesktopPrompts::PickFolder(QWidget* owner, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
}

bool CDesktopPrompts::AskPassword(QWidget* owner, const QString& prompt, QString& password) {
  CPasswordDlg dialog(prompt, owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  password = dialog.password();
  return true;
}

void CDesktopPrompts::OpenDocument(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CDesktopPrompts::ShowInFileManager(const QString& file) {
#ifdef LEAF_HAVE_QTDBUS
  // The freedesktop file-manager interface opens the folder with the file
  // selected; without it (or when it fails) the folder alone is opened.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString()}
         << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [file](QDBusPendingCallWatcher* finished) {
                       if (finished->isError()) OpenFolderOf(file);
                       finished->deleteLater();
                     });
    return;
  }
#endif
  OpenFolderOf(file);
}

}  // namespace leafpress
