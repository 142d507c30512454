// SPDX-License-Identifier: BSD-3-Clause
// A page's interactive form fields written into its text: each field's
// value (or its tick box's mark) as characters at the field's place, in the
// line it stands on or on a line of its own, so that it reaches the document
// as a control where the page shows it.
#pragma once

#include <vector>

#include "core/model/form_control.h"
#include "core/model/raw_text.h"

namespace leaf {

// The character written for a tick box: U+2612 ☒ when ticked, U+2610 ☐ when not.
uint32_t CheckBoxCode(bool checked);

// Writes `fields` into the raw text. The page's own characters inside a
// field's box (text its appearance left on the page) are taken out: the
// field's value stands for them. Each field's characters refer to it
// through RawChar::control, set apart from the words around them by
// spaces; a field with no characters of the page beside it on its height
// stands on a line of its own, before the first line below it.
void WriteFormFields(RawPageText& raw, const std::vector<FormControl>& fields);

}  // namespace leaf
