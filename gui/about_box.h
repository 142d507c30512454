// SPDX-License-Identifier: BSD-3-Clause
// The About box: logo, product name and version, a description and the
// library credit.
#pragma once

#include <QDialog>
#include <QString>

class QWidget;

namespace leafpress {

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  // `credit` may be empty; the box is then shorter and has no credit line.
  CAboutDlg(QWidget* owner, const QString& product, const QString& version,
            const QString& description, const QString& credit);

  // Escape and the close box end the box like OK does.
  void reject() override { accept(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Shows the About box modally over `owner` with the program's version.
void ShowAboutBox(QWidget* owner, const QString& product, const QString& description,
                  const QString& credit);

}  // namespace leafpress
