// SPDX-License-Identifier: BSD-3-Clause
// The settings part, written only when the document needs a setting: heads
// of their own on even pages, footnotes (whose separators it names).
#pragma once

#include <string>
#include <vector>

#include "core/model/body.h"
#include "core/model/running_heads.h"

namespace leaf {

constexpr const char* kSettingsPart = "word/settings.xml";

// The part's text, or empty when the document needs no settings.
std::string SettingsXml(const RunningHeads& heads, const std::vector<Footnote>& footnotes);

// The part's content type and the document part's relationship to it, when
// it is written.
void AppendSettingsContentType(std::string& out, const RunningHeads& heads,
                               const std::vector<Footnote>& footnotes);
void AppendSettingsRelationship(std::string& out, const RunningHeads& heads,
                                const std::vector<Footnote>& footnotes);

}  // namespace leaf
