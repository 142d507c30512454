// SPDX-License-Identifier: BSD-3-Clause
// Footnotes: a raised mark in a page's text whose label starts a note set in
// smaller type at the page's foot. Used only when the conversion asks for
// structure.
#pragma once

#include <string_view>
#include <vector>

#include "core/layout/document/document_stats.h"
#include "core/model/body.h"
#include "core/model/page.h"

namespace leaf {

// Takes the footnotes out of every page, in page order, once header removal
// is done and before paragraphs are built: a note's lines leave the page, and
// its mark's run in the text refers to the note (TextRun::footnote), holding
// only the mark. A note and a mark are taken only as a pair on one page, and
// only where their label is the only one of its kind among the page's notes
// and among its raised marks; everything else stays as it is.
std::vector<Footnote> TakeFootnotes(std::vector<PageContent>& pages, const DocumentStats& stats);

// The label a note or a mark may carry: one to three digits, or one to
// three of "*" (or "∗"), "†" and "‡" (each of one kind). Empty when `text` (without
// the spaces around it) is none.
std::string_view NoteLabel(std::string_view text);

}  // namespace leaf
