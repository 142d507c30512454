// SPDX-License-Identifier: BSD-3-Clause
// The desktop's own message boxes, pickers, password prompt and file manager.
#pragma once

#include <QCoreApplication>

#include "gui/prompts.h"

namespace leafpress {

// Implements the CPrompts questions with Qt's own message boxes, file dialogs and the program's
// password dialog.
class CDesktopPrompts : public CPrompts {
  Q_DECLARE_TR_FUNCTIONS(leafpress::CDesktopPrompts)

 public:
  // Gives Yes only for the first button, and No only when verbs.no is non-empty. Escape, Cancel or
  // closing the box gives Cancel.
  Answer Ask(QWidget* owner, const QString& text, const Verbs& verbs) override;
  void Warn(QWidget* owner, const QString& text) override;
  void ShowError(QWidget* owner, const QString& text) override;
  QStringList PickPdfFiles(QWidget* owner, const QString& title, const QString& start) override;
  QString PickFolder(QWidget* owner, const QString& title, const QString& start) override;
  bool AskPassword(QWidget* owner, const QString& prompt, QString& password) override;
  // Reports failure later, through the event loop, never before returning.
  void OpenDocument(const QString& path, std::function<void()> onFailure) override;
  void ShowInFileManager(QWidget* owner, const QString& file) override;
};

}  // namespace leafpress
