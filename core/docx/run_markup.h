// SPDX-License-Identifier: BSD-3-Clause
// The markup of one run of text (w:r), shared by the paragraph markup and the
// hyperlinks around runs.
#pragma once

#include <string>

#include "core/model/text.h"

namespace leaf {

// Appends the run with its properties; its text is cut at tabs.
void AppendRun(std::string& out, const TextRun& run);

}  // namespace leaf
