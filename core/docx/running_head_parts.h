// SPDX-License-Identifier: BSD-3-Clause
// The header and footer parts of the package that carry the document's
// running heads, and what refers to them: the parts' names, relationships
// and content types, the section properties' references, and the settings
// that turn on different heads for even pages.
#pragma once

#include <string>
#include <vector>

#include "core/model/running_heads.h"

namespace leaf {

// One header or footer part to write.
struct HeadPart {
  std::string name;    // in the package: "word/header1.xml"
  std::string relId;   // "rIdHeader1"
  bool footer = false;
  HeadPages pages = HeadPages::kDefault;
  const RunningHead* rows = nullptr;
  const Watermark* watermark = nullptr;  // a header's, behind the page's text
  int number = 1;  // among the parts of its kind
};

// The parts the heads need: none when they are empty, headers alone for a
// watermark without running heads; the even and first pages' only where
// those differ.
std::vector<HeadPart> HeadParts(const RunningHeads& heads);

// The part's text; `textWidth` (points) places the centre and right tab stops.
std::string HeadPartXml(const HeadPart& part, double textWidth);

// The settings the heads need (even pages differ): nothing for most.
void AppendHeadSettings(std::string& out, const RunningHeads& heads);

void AppendHeadContentTypes(std::string& out, const RunningHeads& heads);
void AppendHeadRelationships(std::string& out, const RunningHeads& heads);

// The references at the start of a section's properties (w:sectPr).
void AppendHeadReferences(std::string& out, const RunningHeads& heads);
// What the first section alone carries, at their places in its properties:
// the page numbers' start (after the margins) and the first page's own
// heads (after the columns).
void AppendPageNumberStart(std::string& out, const RunningHeads& heads);
void AppendTitlePage(std::string& out, const RunningHeads& heads);

}  // namespace leaf
