// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/structure_markup.h"

#include <algorithm>
#include <string_view>

#include "core/docx/control_markup.h"
#include "core/docx/footnote_markup.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/run_markup.h"
#include "core/docx/units.h"
#include "core/docx/xml_text.h"

namespace leaf {
namespace {

constexpr const char* kNumberingContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
constexpr const char* kNumberingRelId = "rIdNumbering";
// Followed by the link's 1-based position in DocxStructure::externalLinks: rIdLink1, rIdLink2, and
// so on.
constexpr std::string_view kLinkRelIdPrefix = "rIdLink";
// Each level of a list indents its label by half an inch more, its text a
// quarter inch beyond the label (Word's own defaults); list paragraphs carry
// their own indents from the page, so these show only for new items.
constexpr int32_t kLevelIndentTwips = 720;
// The label sits this far left of the text's indent, so level 0 has its text at 720 twips and its
// label at 360.
constexpr int32_t kLabelHangingTwips = 360;
// Levels run from 0 to 8; AppendNumbering and NumberingXml clamp the level into this range.
constexpr int32_t kListLevels = 9;

const char* NumberFormat(ListFormat format) {
  switch (format) {
    case ListFormat::kBullet: return "bullet";
    case ListFormat::kDecimal: return "decimal";
    case ListFormat::kLowerLetter: return "lowerLetter";
    case ListFormat::kUpperLetter: return "upperLetter";
    case ListFormat::kLowerRoman: return "lowerRoman";
    case ListFormat::kUpperRoman: return "upperRoman";
  }
  // Reached only for a value outside the listed cases.
  return "decimal";
}

// The label text of one level: the bullet, or the frame with the level's
// number in place of "%".
std::string LevelText(const ListKind& kind, int32_t level) {
  // A bullet's text is used unchanged at every level, with no substitution.
  if (kind.format == ListFormat::kBullet) return kind.text;
  std::string out;
  for (char c : kind.text) {
    // Each "%" becomes "%n" with n = level + 1, since the format counts levels from 1: "(%)" at
    // level 0 gives "(%1)", and "%." at level 1 gives "%2.".
    if (c == '%') {
      out += '%';
      out += std::to_string(level + 1);
    } else {
      out += c;
    }
  }
  return out;
}

void AppendAbstractNumbering(std::string& out, size_t id, const ListKind& kind) {
  out += "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) +
         "\"><w:multiLevelType w:val=\"hybridMultilevel\"/>";
  // All nine levels share the kind's format and text; level L indents by 720 * (L + 1), so level 2
  // gets 2160 twips, each with a 360 hanging.
  for (int32_t level = 0; level < kListLevels; ++level) {
    out += "<w:lvl w:ilvl=\"" + std::to_string(level) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"";
    out += NumberFormat(kind.format);
    out += "\"/><w:lvlText w:val=\"";
    AppendEscapedXml(out, LevelText(kind, level));
    out += "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"" +
           std::to_string(kLevelIndentTwips * (level + 1)) + "\" w:hanging=\"" +
           std::to_string(kLabelHangingTwips) + "\"/></w:pPr></w:lvl>";
  }
  out += "</w:abstractNum>";
}

void OpenHyperlink(std::string& out, const Hyperlink& link, DocxStructure& structure) {
  // A link within the document names its bookmark as an anchor and needs no relationship.
  if (link.kind == LinkKind::kPlace) {
    out += "<w:hyperlink w:anchor=\"";
    AppendEscapedXml(out, link.target);
    out += "\" w:history=\"1\">";
    return;
  }
  // emplace inserts only for a new address, taking the size before the push as its index; a
  // repeated address reuses the first entry's relId.
  auto [it, added] = structure.externalLinkIndex.emplace(link.target, structure.externalLinks.size());
  if (added) {
    // The size is read before the push, so the first link becomes rIdLink1.
    structure.externalLinks.push_back(
        {std::string(kLinkRelIdPrefix) + std::to_string(structure.externalLinks.size() + 1), link.target});
  }
  out += "<w:hyperlink r:id=\"";
  out += structure.externalLinks[it->second].relId;
  out += "\" w:history=\"1\">";
}

}  // namespace

void AppendNumbering(std::string& out, const TextBlock& block, const DocxStructure& structure) {
  // A negative list or one beyond the structure's lists gets no w:numPr; the numId is list + 1 to
  // match NumberingXml's numbering from 1.
  if (block.list.list >= 0 && static_cast<size_t>(block.list.list) < structure.lists.size()) {
    const int32_t level = std::clamp(block.list.level, 0, kListLevels - 1);
    out += "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
           std::to_string(block.list.list + 1) + "\"/></w:numPr>";
  }
}

void AppendContentsTab(std::string& out, const TextBlock& block, double textWidth) {
  // A width of zero or less would place the stop at the margin, so no tab is written.
  if (block.contentsEntry && textWidth > 0) {
    out += "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" +
           std::to_string(ToTwips(textWidth)) + "\"/></w:tabs>";
  }
}

int32_t AppendBookmarkStarts(std::string& out, const TextBlock& block, DocxStructure& structure) {
  // The ids are consecutive from `first`, which AppendBookmarkEnds relies on, so no other bookmark
  // may start between a block's starts and its ends.
  const int32_t first = structure.nextBookmarkId;
  for (const std::string& name : block.bookmarks) {
    out += "<w:bookmarkStart w:id=\"" + std::to_string(structure.nextBookmarkId++) + "\" w:name=\"";
    AppendEscapedXml(out, name);
    out += "\"/>";
  }
  return first;
}

void AppendBookmarkEnds(std::string& out, const TextBlock& block, int32_t firstId) {
  for (size_t k = 0; k < block.bookmarks.size(); ++k) {
    out += "<w:bookmarkEnd w:id=\"" + std::to_string(firstId + static_cast<int32_t>(k)) + "\"/>";
  }
}

void AppendLinkedRuns(std::string& out, const TextBlock& block, DocxStructure& structure) {
  int32_t open = -1;  // the hyperlink whose element is open
  const TextRun* before = nullptr;
  for (const TextRun& run : block.runs) {
    // Empty runs neither open nor close a link and never become `before`.
    if (run.text.empty()) continue;
    // A link index outside the block's links is treated as no link.
    const int32_t link =
        run.link >= 0 && static_cast<size_t>(run.link) < block.links.size() ? run.link : -1;
    // Only a change of link closes and opens elements, so adjacent runs share one w:hyperlink:
    // links -1, 0, 0, 1 give a bare run, then one element holding two runs, then another holding
    // one.
    if (link != open) {
      if (open >= 0) out += "</w:hyperlink>";
      if (link >= 0) OpenHyperlink(out, block.links[static_cast<size_t>(link)], structure);
      open = link;
    }
    AppendStructuredRun(out, run, before, structure);
    before = &run;
  }
  if (open >= 0) out += "</w:hyperlink>";
}

void AppendStructuredRun(std::string& out, const TextRun& run, const TextRun* before,
                         const DocxStructure& structure) {
  // A footnote index outside the structure's footnotes falls back to an ordinary run.
  if (run.footnote >= 0 && static_cast<size_t>(run.footnote) < structure.footnotes.size()) {
    const size_t index = static_cast<size_t>(run.footnote);
    AppendFootnoteReference(out, run, structure.footnotes[index], index);
  } else {
    AppendRunOrControl(out, run, before);
  }
}

std::string NumberingXml(const std::vector<ListInstance>& lists) {
  std::vector<ListKind> kinds;  // in order of first use
  std::vector<size_t> kindOf;
  for (const ListInstance& list : lists) {
    size_t k = 0;
    while (k < kinds.size() && !(kinds[k] == list.kind)) ++k;
    if (k == kinds.size()) kinds.push_back(list.kind);
    kindOf.push_back(k);
  }
  std::string out = ooxml::kXmlDeclaration;
  out += "<w:numbering xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\">";
  for (size_t k = 0; k < kinds.size(); ++k) AppendAbstractNumbering(out, k, kinds[k]);
  // The numId is n + 1, which is the id AppendNumbering writes for list n.
  for (size_t n = 0; n < lists.size(); ++n) {
    out += "<w:num w:numId=\"" + std::to_string(n + 1) + "\"><w:abstractNumId w:val=\"" +
           std::to_string(kindOf[n]) + "\"/>";
    // Each list counts from its own first number, also where it shares its
    // kind with an earlier one.
    if (lists[n].kind.format != ListFormat::kBullet) {
      // The restart applies only at the list's own level, clamped like AppendNumbering's; bullets
      // carry no number to restart.
      out += "<w:lvlOverride w:ilvl=\"" + std::to_string(std::clamp(lists[n].level, 0, kListLevels - 1)) +
             "\"><w:startOverride w:val=\"" + std::to_string(lists[n].start) + "\"/></w:lvlOverride>";
    }
    out += "</w:num>";
  }
  out += "</w:numbering>";
  return out;
}

void AppendStructureContentTypes(std::string& out, const DocxStructure& structure) {
  // Without lists there is no numbering part; AppendStructureRelationships applies the same test.
  if (structure.lists.empty()) return;
  out += "<Override PartName=\"/word/numbering.xml\" ContentType=\"";
  out += kNumberingContentType;
  out += "\"/>";
}

void AppendStructureRelationships(std::string& out, const DocxStructure& structure) {
  if (!structure.lists.empty()) {
    out += "<Relationship Id=\"";
    out += kNumberingRelId;
    out += "\" Type=\"";
    out += ooxml::kNumberingRel;
    out += "\" Target=\"numbering.xml\"/>";
  }
  // Only the links recorded so far get a relationship, so this must follow every paragraph's
  // AppendLinkedRuns.
  for (const ExternalLink& link : structure.externalLinks) {
    out += "<Relationship Id=\"" + link.relId + "\" Type=\"";
    out += ooxml::kHyperlinkRel;
    out += "\" Target=\"";
    AppendEscapedXml(out, link.target);
    out += "\" TargetMode=\"External\"/>";
  }
}

}  // namespace leaf
