// SPDX-License-Identifier: BSD-3-Clause
// Numeric identifiers of the dialogs' controls. Every control carries its id
// as its object name, so tests and accessibility tools find it by number.
#pragma once

#include <QString>

namespace leafpress {

enum ControlId : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDC_FILE_LIST = 1000,
  IDC_ADD_PDFS = 1001,
  IDC_ADD_FOLDER = 1002,
  IDC_REMOVE = 1003,
  IDC_CLEAR = 1004,
  IDC_SAME_FOLDER = 1010,
  IDC_THIS_FOLDER = 1011,
  IDC_FOLDER_EDIT = 1012,
  IDC_BROWSE = 1013,
  // 1020 to 1029 but 1025: the options' check boxes, numbered by the option
  // table (core/model/option_table.h).
  IDC_OPEN_FOLDER = 1025,
  IDC_PROGRESS = 1030,
  IDC_STATUS = 1031,
  IDC_CONVERT = 1032,
  // 1033 and 1034: the check boxes of the "Extra options" pane, numbered by
  // the option table.
  IDC_OCR_LANGUAGES = 1035,
  IDC_MORE_OPTIONS = 1036,
  IDC_PASSWORD_PROMPT = 1040,
  IDC_PASSWORD_EDIT = 1041,
  IDC_ABOUT_TITLE = 1001,
};

// The system-menu command that opens the About box.
constexpr int IDM_ABOUTBOX = 16;

inline QString ControlName(int id) { return QString::number(id); }

}  // namespace leafpress
