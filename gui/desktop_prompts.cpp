// SPDX-License-Identifier: BSD-3-Clause
#include "gui/desktop_prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "gui/file_manager.h"
#include "gui/password_dlg.h"

namespace leafpress {
namespace {

// Message boxes carry the application's name as their caption.
QString Caption() { return QCoreApplication::applicationName(); }

}  // namespace

CPrompts::Answer CDesktopPrompts::Ask(QWidget* owner, const QString& text, const Verbs& verbs) {
  QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  // Qt and the desktop's style order the buttons by their roles; Cancel
  // keeps Qt's own, translated text.
  QPushButton* const yes = box.addButton(verbs.yes, QMessageBox::AcceptRole);
  QPushButton* const no =
      verbs.no.isEmpty() ? nullptr : box.addButton(verbs.no, QMessageBox::ActionRole);
  QPushButton* const cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (no && box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

void CDesktopPrompts::Warn(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, Caption(), text);
}

void CDesktopPrompts::ShowError(QWidget* owner, const QString& text) {
  QMessageBox::critical(owner, Caption(), text);
}

QStringList CDesktopPrompts::PickPdfFiles(QWidget* owner, const QString& title,
                                          const QString& start) {
  QFileDialog dialog(owner, title, start);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilters({tr("PDF documents (*.pdf)"), tr("All files (*.*)")});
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

void CDesktopPrompts::OpenDocument(const QString& path, std::function<void()> onFailure) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // The opener reports, by its exit status, that no application is set up
  // for the type; Qt's own call only tells whether the opener started.
  RunOpener(QStringLiteral("xdg-open"), path, std::move(onFailure));
#else
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && onFailure) {
    QMetaObject::invokeMethod(qApp, std::move(onFailure), Qt::QueuedConnection);
  }
#endif
}

void CDesktopPrompts::ShowInFileManager(QWidget* owner, const QString& file) {
  const QPointer<QWidget> guard(owner);
  ShowFileInFileManager(file, [guard](const QString& folder) {
    // Not modal: the message only informs, and the path can be copied.
    auto* box = new QMessageBox(QMessageBox::Information, Caption(),
                                tr("No file manager could be opened. The Word files are in this "
                                   "folder:\n%1")
                                    .arg(folder),
                                QMessageBox::Ok, guard.data());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
  });
}

}  // namespace leafpress
