// SPDX-License-Identifier: BSD-3-Clause
// The markup of an interactive form field's run as a content control
// (w:sdt): a text box, a check box, a list to choose from, holding the
// field's value.
#pragma once

#include <string>

#include "core/model/text.h"

namespace leaf {

// Appends the run's field as a content control with the run's look. Spaces
// and tabs at the run's ends stay outside the control, as text.
// `run.control` must be set.
void AppendControl(std::string& out, const TextRun& run);

// Appends a paragraph's run: as text, or as its field's control. A run
// that shows the same field as `before` (the paragraph's run before it, null
// for the first; one field's run cut in two) adds only its spaces: the
// control is written once.
void AppendRunOrControl(std::string& out, const TextRun& run, const TextRun* before);

}  // namespace leaf
