// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/package.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/base/large_buffers.h"
#include "core/base/utf8.h"
#include "core/docx/footnote_markup.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/running_head_parts.h"
#include "core/docx/settings_part.h"
#include "core/docx/xml_text.h"
#include "core/docx/zip_writer.h"

namespace leaf {
namespace {

// The one member that is written piecewise in the streaming path and taken whole otherwise.
constexpr const char* kDocumentPart = "word/document.xml";
// Characters of the title the core properties keep: more than any title
// needs, while a PDF's Title can run to megabytes that would all be copied.
constexpr size_t kLongestTitle = 1024;

// The image defaults are declared only for the kinds the plan holds. The document, styles and core
// parts are always overridden, and the other parts are added by their own appenders.
std::string ContentTypesXml(const MediaPlan& media, const DocxStructure& structure,
                            const RunningHeads& heads) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<Types xmlns=\"";
  out += ooxml::kContentTypesNs;
  out += "\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  if (media.hasPng) out += "<Default Extension=\"png\" ContentType=\"image/png\"/>";
  if (media.hasJpeg) out += "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>";
  out += "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
  AppendStructureContentTypes(out, structure);
  AppendHeadContentTypes(out, heads);
  AppendFootnoteContentType(out, structure.footnotes);
  AppendSettingsContentType(out, heads, structure.footnotes);
  out += "</Types>";
  return out;
}

std::string PackageRelsXml() {
  std::string out = ooxml::kXmlDeclaration;
  out += "<Relationships xmlns=\"";
  out += ooxml::kPackageRelationshipsNs;
  out += "\"><Relationship Id=\"rId1\" Type=\"";
  out += ooxml::kOfficeDocumentRel;
  out += "\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" Type=\"";
  out += ooxml::kCorePropertiesRel;
  out += "\" Target=\"docProps/core.xml\"/></Relationships>";
  return out;
}

std::string CorePropertiesXml(const DocxDocument& document) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<cp:coreProperties xmlns:cp=\"";
  out += ooxml::kCorePropertiesNs;
  out += "\" xmlns:dc=\"";
  out += ooxml::kDublinCoreNs;
  out += "\"><dc:title>";
  const std::string_view title = document.title;
  // The title is cut to the prefix that Utf8PrefixLength measures for kLongestTitle, and then
  // escaped.
  out += EscapeXml(title.substr(0, Utf8PrefixLength(title, kLongestTitle)));
  out += "</dc:title><dc:creator>Leafpress</dc:creator></cp:coreProperties>";
  return out;
}

// Each planned picture gets a relationship under its relId, pointing into media/. These ids must
// be the ones the body's drawings use, which is why FinishPackage checks the plan against
// document.media.
std::string DocumentRelsXml(const MediaPlan& media, const DocxStructure& structure,
                            const RunningHeads& heads) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<Relationships xmlns=\"";
  out += ooxml::kPackageRelationshipsNs;
  out += "\"><Relationship Id=\"rIdStyles\" Type=\"";
  out += ooxml::kStylesRel;
  out += "\" Target=\"styles.xml\"/>";
  for (const MediaItem& item : media.names) {
    out += "<Relationship Id=\"" + item.relId + "\" Type=\"";
    out += ooxml::kImageRel;
    out += "\" Target=\"media/" + item.fileName + "\"/>";
  }
  AppendStructureRelationships(out, structure);
  AppendHeadRelationships(out, heads);
  AppendFootnoteRelationship(out, structure.footnotes);
  AppendSettingsRelationship(out, heads, structure.footnotes);
  out += "</Relationships>";
  return out;
}

// A member of the package and its text.
struct Member {
  std::string name;
  std::string text;
};

// The members before the document part, in their order: their text names
// the pictures the document holds and the parts its structure adds.
std::vector<Member> LeadingMembers(const DocxDocument& document, const MediaPlan& media) {
  const RunningHeads& heads = document.runningHeads;
  std::vector<Member> members = {
      {"[Content_Types].xml", ContentTypesXml(media, document.structure, heads)},
      {"_rels/.rels", PackageRelsXml()},
      {"docProps/core.xml", CorePropertiesXml(document)},
      {"word/_rels/document.xml.rels", DocumentRelsXml(media, document.structure, heads)},
      {"word/styles.xml", document.StylesXml()}};
  for (const HeadPart& part : HeadParts(heads)) {
    members.push_back({part.name, HeadPartXml(part, document.headTextWidth)});
  }
  if (std::string settings = SettingsXml(heads, document.structure.footnotes); !settings.empty()) {
    members.push_back({kSettingsPart, std::move(settings)});
  }
  if (!document.structure.footnotes.empty()) {
    members.push_back({kFootnotesPart, FootnotesXml(document.structure.footnotes)});
  }
  return members;
}

}  // namespace

// The first step of the streaming path. Every leading member is stored whole, then the document
// part is opened with its head. WriteSettledBody may follow any number of times, and FinishPackage
// must come last.
void BeginPackage(const DocxDocument& document, const MediaPlan& media, ZipWriter& zip) {
  for (const Member& member : LeadingMembers(document, media)) zip.AddEntry(member.name, member.text);
  zip.BeginEntry(kDocumentPart);
  zip.AppendToEntry(DocumentHead(document.formControls));
}

// Writes the body's settled markup into the open document part and drops it. With nothing settled,
// the body is left unchanged.
void WriteSettledBody(DocxDocument& document, ZipWriter& zip) {
  const size_t settled = document.SettledBodySize();
  if (settled == 0) return;
  zip.AppendToEntry(std::string_view(document.body).substr(0, settled));
  document.DropSettledBody();
}

// Closes the document part with the rest of the body and the section properties, then adds the
// pictures.
void FinishPackage(DocxDocument& document, const MediaPlan& media, ZipWriter& zip) {
  zip.AppendToEntry(document.TakeDocumentEnd());
  zip.EndEntry();
  // The members before the document part named the pictures it would hold,
  // and no relationship, numbering or footnote of the structure.
  if (!document.structure.lists.empty() || !document.structure.externalLinks.empty() ||
      !document.structure.footnotes.empty()) {
    // Lists, external links and footnotes are not allowed on this path: the leading members were
    // already written, and numbering is not among them.
    throw std::logic_error("Unexpected internal error");
  }
  // The four-iterator form also compares counts. Every picture added must match the plan in order,
  // file name and relationship id.
  const bool asNamed = std::equal(media.names.begin(), media.names.end(), document.media.begin(),
                                  document.media.end(), [](const MediaItem& a, const MediaItem& b) {
                                    return a.fileName == b.fileName && a.relId == b.relId;
                                  });
  if (!asNamed) throw std::logic_error("Unexpected internal error");
  // Each picture's bytes are released as soon as its entry is written.
  for (MediaItem& item : document.media) {
    zip.AddEntry("word/media/" + item.fileName, item.data);
    std::vector<uint8_t>().swap(item.data);
  }
}

// The whole package at once, planned from the pictures already added. Numbering follows the
// leading members. The document part is taken from the body, or comes already deflated in
// `documentPart`, and is written after them. The pictures come last.
void AddPackageMembers(DocxDocument& document, ZipWriter& zip, ZipCompression compression,
                       const PieceDeflater* documentPart) {
  std::vector<Member> members = LeadingMembers(document, document.PlanOfMedia());
  if (!document.structure.lists.empty()) {
    members.push_back({"word/numbering.xml", NumberingXml(document.structure.lists)});
  }
  if (documentPart == nullptr) members.push_back({kDocumentPart, document.TakeDocumentXml()});

  if (zip.sink == nullptr) {
    // The archive's buffer is reserved once for all members: each member is
    // stored after a local header (30 bytes and the name) and listed in the
    // central directory (46 bytes and the name), and the end record takes 22.
    // Growing it member by member would copy the whole archive each time.
    size_t total = zip.bytes.size() + 22;
    // For example, "word/styles.xml" (15 characters) with 2000 bytes of text adds 30 + 46 + 30 +
    // 2000 = 2106. Sizes are counted before compression.
    const auto count = [&total](const std::string& name, size_t size) {
      total += 30 + 46 + 2 * name.size() + size;
    };
    for (const Member& member : members) count(member.name, member.text.size());
    if (documentPart != nullptr) count(kDocumentPart, documentPart->deflated().size());
    for (const MediaItem& item : document.media) count("word/media/" + item.fileName, item.data.size());
    // Beyond the format's 4 GB the writer refuses the member with its own message.
    if (total <= 0xFFFFFFFFu && total > zip.bytes.capacity()) {
      zip.bytes.reserve(total);
      AdviseLargeBuffer(zip.bytes.data(), zip.bytes.capacity());
    }
  }

  for (Member& member : members) {
    zip.AddEntry(member.name, member.text, compression);
    // Frees each member's text once it is stored, so the part's text and its copy in the archive
    // do not both stay held.
    std::string().swap(member.text);  // the document part's text is the largest
  }
  if (documentPart != nullptr) zip.AddDeflatedEntry(kDocumentPart, *documentPart);
  for (MediaItem& item : document.media) {
    zip.AddEntry("word/media/" + item.fileName, item.data, compression);
    std::vector<uint8_t>().swap(item.data);
  }
}

// Builds the package in memory with no pre-deflated document part, and hands back the finished
// archive's bytes.
void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out, ZipCompression compression) {
  ZipWriter zip;
  AddPackageMembers(document, zip, compression);
  out = zip.Finish();
}

}  // namespace leaf
