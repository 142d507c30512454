// SPDX-License-Identifier: BSD-3-Clause
#include "gui/password_dlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/ellipsis_label.h"

namespace leafpress {

CPasswordDlg::CPasswordDlg(const QString& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      prompt_(prompt) {
  setWindowTitle(tr("Password required"));
  const CDialogUnits units(font());
  // Sizes and places are in dialog units, so the fixed window scales with the font.
  setFixedSize(units.MapSize(240, 80));

  // Middle elision keeps both ends of a long prompt in sight.
  promptLabel_ = new CEllipsisLabel(Qt::ElideMiddle, this);
  promptLabel_->setObjectName(ControlName(IDC_PASSWORD_PROMPT));
  promptLabel_->setGeometry(units.Map(7, 7, 226, 20));

  passwordEdit_ = new QLineEdit(this);
  passwordEdit_->setObjectName(ControlName(IDC_PASSWORD_EDIT));
  passwordEdit_->setEchoMode(QLineEdit::Password);
  passwordEdit_->setGeometry(units.Map(7, 32, 226, 14));

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(ControlName(IDOK));
  ok->setGeometry(units.Map(129, 59, 50, 14));
  ok->setDefault(true);
  // accept is overridden to run OnOK, so the typed text is copied into password_ before the dialog
  // closes.
  connect(ok, &QPushButton::clicked, this, &CPasswordDlg::accept);

  auto* skip = new QPushButton(tr("Skip file"), this);
  skip->setObjectName(ControlName(IDCANCEL));
  skip->setGeometry(units.Map(183, 59, 50, 14));
  // Rejecting leaves password_ as it was; the caller learns of the skip from the dialog's result.
  connect(skip, &QPushButton::clicked, this, &CPasswordDlg::reject);

  // Runs after both widgets exist, since it fills the label and focuses the box.
  OnInitDialog();
}

CPasswordDlg::~CPasswordDlg() = default;

void CPasswordDlg::OnInitDialog() {
  promptLabel_->setText(prompt_);
  passwordEdit_->setFocus();
}

void CPasswordDlg::OnOK() {
  password_ = passwordEdit_->text();
  // The base class is named explicitly; a plain accept() would call OnOK again without end.
  QDialog::accept();
}

}  // namespace leafpress
