// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/control_markup.h"

#include <string_view>

#include "core/base/blank.h"
#include "core/base/utf8.h"
#include "core/docx/run_markup.h"
#include "core/docx/xml_text.h"

namespace leaf {
namespace {

// The marks of a check box and the font Word sets them in.
constexpr std::string_view kCheckedCode = "2612";
constexpr std::string_view kUncheckedCode = "2610";
constexpr uint32_t kChecked = 0x2612;
constexpr uint32_t kUnchecked = 0x2610;
constexpr std::string_view kCheckBoxFont = "MS Gothic";
// An empty text box holds this many no-break spaces, so that it can be
// clicked into.
constexpr size_t kEmptyFieldSpaces = 5;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Writes `text` as a plain run in the look of `like`. The control is dropped from the copy, so the
// run is written by AppendRun and never as a control again; empty text writes nothing.
void AppendSeparators(std::string& out, const TextRun& like, std::string_view text) {
  if (text.empty()) return;
  TextRun run = like;
  run.control.reset();
  run.text = std::string(text);
  AppendRun(out, run);
}

// The field's name serves as both its alias and its tag; an unnamed field gets neither element.
void AppendNameAndTag(std::string& out, const FormControl& field) {
  if (field.name.empty()) return;
  out += "<w:alias w:val=\"";
  AppendEscapedXml(out, field.name);
  out += "\"/><w:tag w:val=\"";
  AppendEscapedXml(out, field.name);
  out += "\"/>";
}

// One list item per choice, in the field's order; a field without choices gets an empty list
// element.
void AppendListItems(std::string& out, const FormControl& field) {
  for (const FormChoice& choice : field.choices) {
    out += "<w:listItem w:displayText=\"";
    AppendEscapedXml(out, choice.display);
    out += "\" w:value=\"";
    AppendEscapedXml(out, choice.value);
    out += "\"/>";
  }
}

// Records the current state as "1" or "0", and the code point and font of both marks, so a reader
// can swap the mark when the box is clicked.
void AppendCheckBoxState(std::string& out, bool checked) {
  out += "<w14:checkbox><w14:checked w14:val=\"";
  out += checked ? "1" : "0";
  out += "\"/><w14:checkedState w14:val=\"";
  out += kCheckedCode;
  out += "\" w14:font=\"";
  out += kCheckBoxFont;
  out += "\"/><w14:uncheckedState w14:val=\"";
  out += kUncheckedCode;
  out += "\" w14:font=\"";
  out += kCheckBoxFont;
  out += "\"/></w14:checkbox>";
}

}  // namespace

void AppendRunOrControl(std::string& out, const TextRun& run, const TextRun* before) {
  if (!run.control) {
    AppendRun(out, run);
  } else if (before != nullptr && SameControl(before->control, run.control)) {
    // The control was already written for the earlier part of the field, so only the blanks are
    // kept here. For example, a continuation run " x\t" writes just " \t", and the field's text
    // does not appear twice.
    std::string spaces;
    for (char c : run.text) {
      if (IsBlank(c)) spaces.push_back(c);
    }
    AppendSeparators(out, run, spaces);
  } else {
    AppendControl(out, run);
  }
}

// Splits off blanks at both ends. For "  Name ", begin is 2 and end is 6, so "  " goes before the
// control and " " after it. For all-blank text, begin reaches the end: the whole text goes before
// and nothing after.
void AppendControl(std::string& out, const TextRun& run) {
  const FormControl& field = *run.control;
  const std::string_view text = run.text;
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  AppendSeparators(out, run, text.substr(0, begin));

  TextRun content = run;
  content.control.reset();
  out += "<w:sdt><w:sdtPr>";
  AppendNameAndTag(out, field);
  switch (field.kind) {
    case FormControlKind::kText:
      out += "<w:text/>";
      break;
    case FormControlKind::kComboBox:
      out += "<w:comboBox>";
      AppendListItems(out, field);
      out += "</w:comboBox>";
      break;
    case FormControlKind::kDropDown:
      out += "<w:dropDownList>";
      AppendListItems(out, field);
      out += "</w:dropDownList>";
      break;
    case FormControlKind::kCheckBox:
      AppendCheckBoxState(out, field.checked);
      content.font = kCheckBoxFont;
      break;
  }
  out += "</w:sdtPr><w:sdtContent>";
  // The control shows the field's state or value, not the run's own text.
  content.text.clear();
  if (field.kind == FormControlKind::kCheckBox) {
    AppendUtf8(content.text, field.checked ? kChecked : kUnchecked);
  } else if (!field.value.empty()) {
    content.text = field.value;
  } else {
    // With no value, the no-break spaces give the box a width to click into.
    for (size_t k = 0; k < kEmptyFieldSpaces; ++k) content.text += kNoBreakSpace;
  }
  AppendRun(out, content);
  out += "</w:sdtContent></w:sdt>";

  AppendSeparators(out, run, text.substr(end));
}

}  // namespace leaf
