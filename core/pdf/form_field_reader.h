// SPDX-License-Identifier: BSD-3-Clause
// A page's interactive form fields (text boxes, tick boxes, radio buttons,
// lists to choose from) as records.
#pragma once

#include <vector>

#include "core/model/form_control.h"
#include "core/pdf/pdfium_api.h"

namespace leaf {

// Every shown widget of a text, tick box, radio button, combo box or list
// box field on the page, in the page's order, replacing what `out` held; at
// most kMostFormFieldsPerPage. Push buttons and signatures hold no value
// and are left out.
void ReadPageFormFields(FPDF_FORMHANDLE form, FPDF_PAGE page, std::vector<FormControl>& out);

// Fields read per page: more than any real form has on a page.
constexpr size_t kMostFormFieldsPerPage = 5000;
// Choices read per list.
constexpr int kMostFormChoices = 1000;

}  // namespace leaf
