// SPDX-License-Identifier: BSD-3-Clause
// A static text that never shows mnemonic prefixes and shortens a text that
// does not fit with an ellipsis, either at its end (status lines) or in its
// middle (paths, where both the start and the file name matter).
#pragma once

#include <QString>
#include <QWidget>

namespace leafpress {

class CEllipsisLabel : public QWidget {
  Q_OBJECT
 public:
  CEllipsisLabel(Qt::TextElideMode mode, QWidget* parent);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  // What is painted: the whole text when it fits, else the shortened one.
  QString displayedText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool FitsWrapped() const;

  Qt::TextElideMode mode_;
  QString text_;
};

}  // namespace leafpress
