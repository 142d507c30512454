// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/footnote_markup.h"

#include "core/docx/ooxml_names.h"
#include "core/docx/paragraph_markup.h"
#include "core/docx/run_markup.h"

namespace leaf {
namespace {

// The ids Word gives the separator and the continuation separator; notes
// count on from there.
constexpr const char* kSeparatorId = "-1";
constexpr const char* kContinuationSeparatorId = "0";
constexpr size_t kFirstNoteId = 1;

// Turns an index into a note id: index 0 gives "1", and so on.
void AppendId(std::string& out, size_t index) { out += std::to_string(index + kFirstNoteId); }

// `type` is both the note's type and the element inside its run, so "separator" yields a run
// holding a separator element. The paragraph has no space after it and single line spacing.
void AppendSeparator(std::string& out, const char* type, const char* id) {
  out += "<w:footnote w:type=\"";
  out += type;
  out += "\" w:id=\"";
  out += id;
  out += "\"><w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
         "<w:r><w:";
  out += type;
  out += "/></w:r></w:p></w:footnote>";
}

// The note's own mark at its start, in the properties of its first run,
// and a space before its text.
std::string NoteMark(const Footnote& note) {
  // The mark takes the look of the note's first run, or the default run look when the note has no
  // runs.
  TextRun style;
  if (!note.text.runs.empty()) style = note.text.runs.front();
  style.text.clear();
  // The link and decoration are cleared, so the mark is not part of a hyperlink and carries no
  // decoration from the first run.
  style.link = -1;
  style.decoration = {};
  std::string out;
  // A numbered note shows Word's automatic number; any other note writes its printed mark as text,
  // with the same flag that AppendFootnoteReference passes.
  if (note.numbered) {
    out += "<w:r>";
    AppendRunProperties(out, style, true);
    out += "<w:footnoteRef/></w:r>";
  } else {
    TextRun mark = style;
    mark.text = note.mark;
    AppendRun(out, mark, true);
  }
  // The space after the mark is written in the same look, but without the flag.
  style.text = " ";
  AppendRun(out, style);
  return out;
}

}  // namespace

void AppendFootnoteReference(std::string& out, const TextRun& mark, const Footnote& note,
                             size_t index) {
  out += "<w:r>";
  AppendRunProperties(out, mark, true);
  if (note.numbered) {
    out += "<w:footnoteReference w:id=\"";
    AppendId(out, index);
    out += "\"/></w:r>";
    return;
  }
  // The mark as printed follows the reference in its run.
  out += "<w:footnoteReference w:customMarkFollows=\"1\" w:id=\"";
  AppendId(out, index);
  out += "\"/>";
  AppendRunText(out, note.mark);
  out += "</w:r>";
}

// Both separators come first, then note k with id k + 1, so each id matches the one
// AppendFootnoteReference writes for that index.
std::string FootnotesXml(const std::vector<Footnote>& footnotes) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<w:footnotes xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\" xmlns:r=\"";
  out += ooxml::kRelationshipsNs;
  out += "\">";
  AppendSeparator(out, "separator", kSeparatorId);
  AppendSeparator(out, "continuationSeparator", kContinuationSeparatorId);
  for (size_t k = 0; k < footnotes.size(); ++k) {
    out += "<w:footnote w:id=\"";
    AppendId(out, k);
    out += "\">";
    // The note's mark and space are passed in to go at the start of its paragraph.
    AppendParagraph(out, footnotes[k].text, NoteMark(footnotes[k]));
    out += "</w:footnote>";
  }
  out += "</w:footnotes>";
  return out;
}

// These three appenders write nothing when there are no footnotes, so the package only declares
// the part when FootnotesXml's member exists.
void AppendFootnoteContentType(std::string& out, const std::vector<Footnote>& footnotes) {
  if (footnotes.empty()) return;
  out += "<Override PartName=\"/";
  out += kFootnotesPart;
  out += "\" ContentType=\"";
  out += ooxml::kFootnotesContentType;
  out += "\"/>";
}

void AppendFootnoteRelationship(std::string& out, const std::vector<Footnote>& footnotes) {
  if (footnotes.empty()) return;
  out += "<Relationship Id=\"rIdFootnotes\" Type=\"";
  out += ooxml::kFootnotesRel;
  out += "\" Target=\"footnotes.xml\"/>";
}

// The settings name the two separator ids written at the start of the footnotes part.
void AppendFootnoteSettings(std::string& out, const std::vector<Footnote>& footnotes) {
  if (footnotes.empty()) return;
  out += "<w:footnotePr><w:footnote w:id=\"";
  out += kSeparatorId;
  out += "\"/><w:footnote w:id=\"";
  out += kContinuationSeparatorId;
  out += "\"/></w:footnotePr>";
}

}  // namespace leaf
