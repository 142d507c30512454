// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/form_field_reader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/utf8.h"

namespace leaf {
namespace {

// Names, values and choices longer than this (in bytes of UTF-16) are not
// read: no form holds such text in one field.
constexpr unsigned long kLongestFieldText = 1 << 20;

// Asks the getter twice: first with no buffer for the size in bytes, which counts the two-byte
// terminator, then to fill the buffer. A length of 2 or less is empty text; "Off" gives 8 bytes,
// read into 4 units.
template <typename Get>
std::string TextOf(Get get) {
  const unsigned long length = get(nullptr, 0);
  if (length <= 2 || length > kLongestFieldText) return {};
  std::vector<unsigned short> units((length + 1) / 2, 0);
  get(units.data(), length);
  return Utf16LeToUtf8(reinterpret_cast<const uint8_t*>(units.data()), length);
}

// An infinite edge would pass the size checks below, so each edge is tested first.
bool Finite(const PageBox& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
         std::isfinite(box.bottom);
}

// A tick box or radio button is on when the page shows it on: its
// appearance state names a state other than "Off"; or, with no state
// given, when the library finds it checked.
bool IsOn(FPDF_FORMHANDLE form, FPDF_ANNOTATION annot) {
  const std::string state = TextOf([&](unsigned short* buffer, unsigned long length) {
    return FPDFAnnot_GetStringValue(annot, "AS", buffer, length);
  });
  // Any non-empty state other than "Off" counts as on, so every named on state of a radio button
  // reads as on.
  if (!state.empty()) return state != "Off";
  return FPDFAnnot_IsChecked(form, annot) != 0;
}

void ReadChoices(FPDF_FORMHANDLE form, FPDF_ANNOTATION annot, FormControl& field) {
  // The library's count is capped here; a negative count runs no turns.
  const int count = std::min(FPDFAnnot_GetOptionCount(form, annot), kMostFormChoices);
  std::string selected;
  for (int i = 0; i < count; ++i) {
    std::string label = TextOf([&](unsigned short* buffer, unsigned long length) {
      return FPDFAnnot_GetOptionLabel(form, annot, i, buffer, length);
    });
    if (label.empty()) continue;
    // Only the first selected option, in option order, becomes the selection. Each non-empty label
    // serves as both parts of its choice pair.
    if (selected.empty() && FPDFAnnot_IsOptionSelected(form, annot, i)) selected = label;
    field.choices.push_back({label, label});
  }
  // The value stands for itself when it is text typed in or no choice is marked.
  if (field.value.empty()) field.value = selected;
}

}  // namespace

void ReadPageFormFields(FPDF_FORMHANDLE form, FPDF_PAGE page, std::vector<FormControl>& out) {
  out.clear();
  if (!form || !page) return;
  const int count = FPDFPage_GetAnnotCount(page);
  // The cap is checked before each annotation is opened, so the walk stops as soon as the limit of
  // kept fields is reached.
  for (int i = 0; i < count && out.size() < kMostFormFieldsPerPage; ++i) {
    FPDF_ANNOTATION annot = FPDFPage_GetAnnot(page, i);
    if (!annot) continue;
    FormControl field;
    // Only visible widgets are kept. For anything else the field type is never asked and stays 0,
    // which the default case drops.
    bool keep = FPDFAnnot_GetSubtype(annot) == kAnnotWidget &&
                (FPDFAnnot_GetFlags(annot) & kAnnotFlagHidden) == 0;
    const int type = keep ? FPDFAnnot_GetFormFieldType(form, annot) : 0;
    switch (type) {
      case kFormFieldText:
        field.kind = FormControlKind::kText;
        break;
      case kFormFieldCheckBox:
      case kFormFieldRadioButton:
        field.kind = FormControlKind::kCheckBox;
        field.checked = IsOn(form, annot);
        break;
      case kFormFieldComboBox:
        // A combo box that takes typed text becomes kComboBox; one that only offers its list is a
        // kDropDown, like a list box.
        field.kind = (FPDFAnnot_GetFormFieldFlags(form, annot) & kFormFlagChoiceEdit) != 0
                         ? FormControlKind::kComboBox
                         : FormControlKind::kDropDown;
        break;
      case kFormFieldListBox:
        field.kind = FormControlKind::kDropDown;
        break;
      default:
        keep = false;
        break;
    }
    FS_RECTF rect{0, 0, 0, 0};
    keep = keep && FPDFAnnot_GetRect(annot, &rect);
    if (keep) {
      // Edges are ordered so that a rect stored with swapped corners still gives a box. A box of
      // zero width or height is dropped.
      field.box = PageBox{std::min(rect.left, rect.right), std::min(rect.bottom, rect.top),
                          std::max(rect.left, rect.right), std::max(rect.bottom, rect.top)};
      keep = Finite(field.box) && field.box.right > field.box.left && field.box.top > field.box.bottom;
    }
    if (keep) {
      field.name = TextOf([&](unsigned short* buffer, unsigned long length) {
        return FPDFAnnot_GetFormFieldName(form, annot, buffer, length);
      });
      // Tick boxes and radio buttons carry their state in `checked` and read no value.
      if (field.kind != FormControlKind::kCheckBox) {
        field.value = TextOf([&](unsigned short* buffer, unsigned long length) {
          return FPDFAnnot_GetFormFieldValue(form, annot, buffer, length);
        });
      }
      if (field.kind == FormControlKind::kComboBox || field.kind == FormControlKind::kDropDown) {
        ReadChoices(form, annot, field);
      }
      float size = 0;
      if (FPDFAnnot_GetFontSize(form, annot, &size) && std::isfinite(size) && size > 0) {
        field.textSize = size;
      }
      out.push_back(std::move(field));
    }
    // Every opened annotation is closed here, whether it was kept or not.
    FPDFPage_CloseAnnot(annot);
  }
}

}  // namespace leaf
