// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/settings_part.h"

#include "core/docx/footnote_markup.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/running_head_parts.h"

namespace leaf {
namespace {

// The settings in the order the format wants them.
std::string Settings(const RunningHeads& heads, const std::vector<Footnote>& footnotes) {
  std::string out;
  // The heads' settings precede the footnotes' settings; swapping these two calls would change the
  // order of the elements inside w:settings.
  AppendHeadSettings(out, heads);
  AppendFootnoteSettings(out, footnotes);
  return out;
}

}  // namespace

std::string SettingsXml(const RunningHeads& heads, const std::vector<Footnote>& footnotes) {
  const std::string settings = Settings(heads, footnotes);
  // With nothing to set, no part is produced at all; the content type and relationship below apply
  // the same emptiness test, so all three agree.
  if (settings.empty()) return {};
  std::string out = ooxml::kXmlDeclaration;
  out += "<w:settings xmlns:w=\"";
  out += ooxml::kWordMainNs;
  out += "\">";
  out += settings;
  out += "</w:settings>";
  return out;
}

void AppendSettingsContentType(std::string& out, const RunningHeads& heads,
                               const std::vector<Footnote>& footnotes) {
  // The settings are rebuilt here only to test for emptiness, so the override is written exactly
  // when SettingsXml returns text.
  if (Settings(heads, footnotes).empty()) return;
  out += "<Override PartName=\"/";
  out += kSettingsPart;
  out += "\" ContentType=\"";
  out += ooxml::kSettingsContentType;
  out += "\"/>";
}

void AppendSettingsRelationship(std::string& out, const RunningHeads& heads,
                                const std::vector<Footnote>& footnotes) {
  if (Settings(heads, footnotes).empty()) return;
  // The target is relative to the document part's folder, so "settings.xml" names kSettingsPart.
  out += "<Relationship Id=\"rIdSettings\" Type=\"";
  out += ooxml::kSettingsRel;
  out += "\" Target=\"settings.xml\"/>";
}

}  // namespace leaf
