// The desktop's own message boxes, pickers, password prompt and file manager.
#pragma once

#include "gui/prompts.h"

namespace leafpress {

class CDesktopPrompts : public CPrompts {
 public:
  Answer Ask(QWidget* owner, const QString& text, bool withCancel) override;
  void Warn(QWidget* owner, const QString& text) override;
  void ShowError(QWidget* owner, const QString& text) override;
  QStringList PickPdfFiles(QWidget* owner) override;
  QString PickFolder(QWidget* owner, const QString& title, const QString& start) override;
  bool AskPassword(QWidget* owner, const QString& prompt, QString& password) override;
  void OpenDocument(const QString& path) override;
  void ShowInFileManager(const QString& file) override;
};

}  // namespace leafpress
