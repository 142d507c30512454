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
  IDC_IMAGES = 1020,
  IDC_HEADINGS = 1021,
  IDC_REMOVE_HEADERS = 1022,
  IDC_PAGE_BREAKS = 1023,
  IDC_SCANNED_PAGES = 1024,
  IDC_OPEN_FOLDER = 1025,
  IDC_TABLES = 1026,
  IDC_STRUCTURE = 1027,
  IDC_COMPRESS = 1028,
  IDC_COLUMNS = 1029,
  IDC_PROGRESS = 1030,
  IDC_STATUS = 1031,
  IDC_CONVERT = 1032,
  IDC_PASSWORD_PROMPT = 1040,
  IDC_PASSWORD_EDIT = 1041,
  IDC_ABOUT_TITLE = 1001,
};

// The system-menu command that opens the About box.
constexpr int IDM_ABOUTBOX = 16;

inline QString ControlName(int id) { return QString::number(id); }

}  // namespace leafpress
