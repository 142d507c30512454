// SPDX-License-Identifier: BSD-3-Clause
// The markup of one run of text (w:r), shared by the paragraph markup and the
// hyperlinks around runs.
#pragma once

#include <string>
#include <string_view>

#include "core/model/text.h"

namespace leaf {

// Appends the run with its properties; its text is cut at tabs. A
// superscript run is raised and shrunk by Word (a note's mark).
void AppendRun(std::string& out, const TextRun& run, bool superscript = false);

// A run's text, every tab byte as its own element; the segments between
// tabs keep their spaces.
void AppendRunText(std::string& out, std::string_view text);

// The run's properties (w:rPr) alone.
void AppendRunProperties(std::string& out, const TextRun& run, bool superscript = false);

}  // namespace leaf
