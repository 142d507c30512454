// SPDX-License-Identifier: BSD-3-Clause
// The markup of footnotes: the reference where a note's mark stands in the
// text, the footnotes part with the separators Word draws above the notes,
// and what the package declares for that part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/body.h"

namespace leaf {

constexpr const char* kFootnotesPart = "word/footnotes.xml";

// The reference to the note of this index (its w:id is index + 1: Word
// keeps -1 and 0 for the separators), raised as Word sets a mark, in the
// properties of `mark`'s run; a note that is not numbered shows its mark as
// printed.
void AppendFootnoteReference(std::string& out, const TextRun& mark, const Footnote& note,
                             size_t index);

// The footnotes part: the separator and continuation separator, then every
// note in order, each starting with its own mark.
std::string FootnotesXml(const std::vector<Footnote>& footnotes);

// The part's content type and the document part's relationship to it, when
// there are footnotes.
void AppendFootnoteContentType(std::string& out, const std::vector<Footnote>& footnotes);
void AppendFootnoteRelationship(std::string& out, const std::vector<Footnote>& footnotes);

// The settings that name the separators, when there are footnotes.
void AppendFootnoteSettings(std::string& out, const std::vector<Footnote>& footnotes);

}  // namespace leaf
