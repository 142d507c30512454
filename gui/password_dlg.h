// SPDX-License-Identifier: BSD-3-Clause
// The prompt that asks for a protected PDF's password.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace leafpress {

class CEllipsisLabel;

class CPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  CPasswordDlg(const QString& prompt, QWidget* parent);
  ~CPasswordDlg() override;

  // The text of the password box when OK was pressed.
  const QString& password() const { return password_; }

 public slots:
  void accept() override { OnOK(); }

 private:
  void OnInitDialog();
  void OnOK();

  QString password_;
  QString prompt_;
  CEllipsisLabel* promptLabel_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
};

}  // namespace leafpress
