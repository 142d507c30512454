// SPDX-License-Identifier: BSD-3-Clause
// Everything the main dialog asks of the desktop: questions, warnings, file
// and folder pickers, the password prompt, and opening documents or the file
// manager. The program uses CDesktopPrompts; tests give their own answers.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace leafpress {

class CPrompts {
 public:
  enum class Answer { Yes, No, Cancel };

  // The buttons of a question, each named for what it does ("&Replace",
  // "&Keep Both"), as desktops expect; Cancel always comes last.
  struct Verbs {
    QString yes;  // goes ahead: answers Yes, and is the default button
    QString no;   // the other way, when there is one: answers No
  };

  virtual ~CPrompts() = default;

  // A question with a question icon, the buttons `verbs` names and Cancel.
  // Cancel, Escape and closing the box answer Cancel.
  virtual Answer Ask(QWidget* owner, const QString& text, const Verbs& verbs) = 0;
  // A message with a warning or an error icon and an OK button.
  virtual void Warn(QWidget* owner, const QString& text) = 0;
  virtual void ShowError(QWidget* owner, const QString& text) = 0;

  // The open-file dialog for PDFs (several files, existing ones only),
  // titled `title` and starting in `start`; empty when cancelled.
  virtual QStringList PickPdfFiles(QWidget* owner, const QString& title, const QString& start) = 0;
  // A folder picker starting in `start`; empty when cancelled.
  virtual QString PickFolder(QWidget* owner, const QString& title, const QString& start) = 0;

  // The password prompt with `prompt` as its question. True with `password`
  // filled when the user pressed OK; false for "Skip file", Escape or close.
  virtual bool AskPassword(QWidget* owner, const QString& prompt, QString& password) = 0;

  // Opens a document with its default application and returns at once;
  // `onFailure` runs later, from the event loop, when none could open it.
  virtual void OpenDocument(const QString& path, std::function<void()> onFailure) = 0;
  // Shows the file manager with `file` selected; when no file manager
  // answers, tells the user in which folder the file is.
  virtual void ShowInFileManager(QWidget* owner, const QString& file) = 0;
};

}  // namespace leafpress
