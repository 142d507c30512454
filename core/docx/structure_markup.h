// SPDX-License-Identifier: BSD-3-Clause
// The markup of the document's structure: hyperlinks around runs, bookmarks
// on the paragraphs links lead to, list numbering and contents-entry tab
// stops on paragraphs, references to footnotes; the numbering part and the hyperlinks' relationships
// of the package.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/body.h"

namespace leaf {

// A hyperlink to an address outside the document: a relationship of the
// document part.
struct ExternalLink {
  std::string relId;   // "rIdLink<n>"
  std::string target;  // the address
};

// What the document keeps for its structure's markup and parts.
struct DocxStructure {
  std::vector<ListInstance> lists;  // the numbering part's lists; list k has w:numId k + 1
  std::vector<ExternalLink> externalLinks;  // in order of first use, one per address
  std::unordered_map<std::string, size_t> externalLinkIndex;  // address -> externalLinks
  uint32_t headingLevels = 0;  // bit L set: a paragraph uses style Heading<L>
  int32_t nextBookmarkId = 0;
  std::vector<Footnote> footnotes;  // the footnotes part's; runs refer to them (TextRun::footnote)
};

// Heading styles the writer defines: Heading1 and Heading2 always, deeper
// ones up to this level when used.
constexpr int32_t kDeepestHeadingStyle = 6;

// The paragraph's list numbering (w:numPr), after the page break and before
// the paragraph's borders; nothing for other paragraphs, nor for a list the
// document does not hold.
void AppendNumbering(std::string& out, const TextBlock& block, const DocxStructure& structure);

// A contents entry's right tab stop with a dot leader at the text area's
// right edge (`textWidth` points from the left margin), after the
// paragraph's borders and shading and before the spacing; nothing for other
// paragraphs.
void AppendContentsTab(std::string& out, const TextBlock& block, double textWidth);

// The bookmarks that start at the paragraph; returns the id of the first.
int32_t AppendBookmarkStarts(std::string& out, const TextBlock& block, DocxStructure& structure);
// Their ends, before the paragraph closes.
void AppendBookmarkEnds(std::string& out, const TextBlock& block, int32_t firstId);

// The paragraph's runs, those of one hyperlink inside its w:hyperlink
// (a relationship for a web address, an anchor for a bookmark).
void AppendLinkedRuns(std::string& out, const TextBlock& block, DocxStructure& structure);

// The run (or the form field it shows: AppendRunOrControl, `before` the run
// written before it in the paragraph, null for the first), or the reference
// to the footnote its mark stands for.
void AppendStructuredRun(std::string& out, const TextRun& run, const TextRun* before,
                         const DocxStructure& structure);

// The numbering part: one abstract numbering per kind of list, one
// numbering per list, starting at its first number.
std::string NumberingXml(const std::vector<ListInstance>& lists);

// The content type override of the numbering part, when there are lists.
void AppendStructureContentTypes(std::string& out, const DocxStructure& structure);
// The document part's relationships to the numbering part and to the
// hyperlinks' addresses (external).
void AppendStructureRelationships(std::string& out, const DocxStructure& structure);

}  // namespace leaf
