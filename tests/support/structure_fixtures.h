// SPDX-License-Identifier: BSD-3-Clause
// PDFs that carry structure, made at test time: an outline, link
// annotations, contents entries and lists; a tagged page.
#pragma once

#include <string>

namespace leaf::test {

// Three pages. Page 1: contents entries (two linked to their headings, one
// not), web, mail, script and broken links. Page 2: "1 Introduction"
// (large, bold), "1.1 Background" and "1.1.1 Details" at body size and
// weight, each in the outline (depths 0, 1, 2; "Background" without its
// number). Page 3: "2 Methods", a bulleted list and a numbered list with a
// lettered list inside it. The outline also has an entry ("Ghost section")
// that names no text of its page.
std::string OutlinedReportPdf();

// One tagged page: "Tagged Title" tagged H1 at body size, "Large but plain"
// tagged P in large bold type, body text, "Second Level" tagged with a
// custom type that the role map sends to H2, a list of two items (label
// and body tagged Lbl and LBody), a footer "Confidential report" marked as a pagination
// artifact and "Draft copy" marked as a plain artifact mid-page.
std::string TaggedPdf();

// One page with an outline whose second entry leads back to the first.
std::string LoopingOutlinePdf();

// One page of links to places in other files (GoToR actions, each with a
// destination on the other file's first page): "See chapter two" to
// "chapter 2.pdf", "Read the notes" to a /Filespec dictionary whose /UF is
// "../notes/notes.pdf", "Open the script" to "javascript:alert(1)" and "Ask
// the server" to "//server/share/x.pdf". Its outline has "Elsewhere", which
// leads into "chapter 2.pdf", and "Here", which leads to the page itself.
std::string OtherFileLinksPdf();

// Two pages of 11-point text with notes in 8 points at their foot. Page 1:
// raised marks 1, 2 and a dagger in the text; note 1 starts with its label
// raised (and no space), note 2 with its label on the line and runs over
// two lines, the dagger's note has its dagger on the line; a rule above
// the notes and a page number below them. Page 2: a raised 3 with no note,
// and at the foot a line that goes on from a note of the page before and a
// note 4 that nothing refers to. Every note holds the word "note".
std::string FootnotesPdf();

}  // namespace leaf::test
