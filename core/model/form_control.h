// SPDX-License-Identifier: BSD-3-Clause
// An interactive form field of a page (a text box, a tick box, a list to
// choose from) as it reaches the document: what kind it is, its name, its
// value and its choices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/page_box.h"

namespace leaf {

enum class FormControlKind : uint8_t {
  kText,      // typed text
  kCheckBox,  // on or off (a radio button too: one box per button)
  kComboBox,  // a choice from a list, or text typed in its place
  kDropDown,  // a choice from a list only
};

struct FormChoice {
  std::string display;  // UTF-8, as the list shows it
  std::string value;    // UTF-8, as the field stores it

  bool operator==(const FormChoice&) const = default;
};

struct FormControl {
  FormControlKind kind = FormControlKind::kText;
  std::string name;   // the field's full name, UTF-8
  std::string value;  // the text or the chosen choice's text, UTF-8
  bool checked = false;  // kCheckBox
  std::vector<FormChoice> choices;  // kComboBox and kDropDown, in the field's order
  PageBox box;  // where its widget lies on the page
  double textSize = 0;  // the size its appearance sets text in; 0 when not given

  bool operator==(const FormControl& o) const {
    return kind == o.kind && name == o.name && value == o.value && checked == o.checked &&
           choices == o.choices && box.left == o.box.left && box.bottom == o.box.bottom &&
           box.right == o.box.right && box.top == o.box.top && textSize == o.textSize;
  }
};

// Whether two runs' fields are one: both none, or the same field (which a
// page worker's records carry as equal copies).
template <typename Pointer>
bool SameControl(const Pointer& a, const Pointer& b) {
  return a == b || (a && b && *a == *b);
}

}  // namespace leaf
