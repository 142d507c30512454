// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/package.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/base/large_buffers.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/xml_text.h"
#include "core/docx/zip_writer.h"

namespace leaf {
namespace {

constexpr const char* kDocumentPart = "word/document.xml";

std::string ContentTypesXml(const MediaPlan& media, const DocxStructure& structure) {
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
  out += EscapeXml(document.title);
  out += "</dc:title><dc:creator>Leafpress</dc:creator></cp:coreProperties>";
  return out;
}

std::string DocumentRelsXml(const MediaPlan& media, const DocxStructure& structure) {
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
  out += "</Relationships>";
  return out;
}

}  // namespace

void BeginPackage(const DocxDocument& document, const MediaPlan& media, ZipWriter& zip) {
  zip.AddEntry("[Content_Types].xml", ContentTypesXml(media, document.structure));
  zip.AddEntry("_rels/.rels", PackageRelsXml());
  zip.AddEntry("docProps/core.xml", CorePropertiesXml(document));
  zip.AddEntry("word/_rels/document.xml.rels", DocumentRelsXml(media, document.structure));
  zip.AddEntry("word/styles.xml", document.StylesXml());
  zip.BeginEntry(kDocumentPart);
  zip.AppendToEntry(DocumentHead());
}

void WriteSettledBody(DocxDocument& document, ZipWriter& zip) {
  const size_t settled = document.SettledBodySize();
  if (settled == 0) return;
  zip.AppendToEntry(std::string_view(document.body).substr(0, settled));
  document.DropSettledBody();
}

void FinishPackage(DocxDocument& document, const MediaPlan& media, ZipWriter& zip) {
  zip.AppendToEntry(document.TakeDocumentEnd());
  zip.EndEntry();
  // The members before the document part named the pictures it would hold,
  // and no relationship or numbering of the structure.
  if (!document.structure.lists.empty() || !document.structure.externalLinks.empty()) {
    throw std::logic_error("Unexpected internal error");
  }
  const bool asNamed = std::equal(media.names.begin(), media.names.end(), document.media.begin(),
                                  document.media.end(), [](const MediaItem& a, const MediaItem& b) {
                                    return a.fileName == b.fileName && a.relId == b.relId;
                                  });
  if (!asNamed) throw std::logic_error("Unexpected internal error");
  for (MediaItem& item : document.media) {
    zip.AddEntry("word/media/" + item.fileName, item.data);
    std::vector<uint8_t>().swap(item.data);
  }
}

void AddPackageMembers(DocxDocument& document, ZipWriter& zip, ZipCompression compression) {
  const MediaPlan media = document.PlanOfMedia();
  const std::string contentTypes = ContentTypesXml(media, document.structure);
  const std::string packageRels = PackageRelsXml();
  const std::string coreProperties = CorePropertiesXml(document);
  const std::string documentRels = DocumentRelsXml(media, document.structure);
  const std::string styles = document.StylesXml();
  std::string documentXml = document.TakeDocumentXml();
  const std::string numbering =
      document.structure.lists.empty() ? std::string() : NumberingXml(document.structure.lists);

  if (zip.sink == nullptr) {
    // The archive's buffer is reserved once for all members: each member is
    // stored after a local header (30 bytes and the name) and listed in the
    // central directory (46 bytes and the name), and the end record takes 22.
    // Growing it member by member would copy the whole archive each time.
    size_t total = zip.bytes.size() + 22;
    const auto count = [&total](const std::string& name, size_t size) {
      total += 30 + 46 + 2 * name.size() + size;
    };
    count("[Content_Types].xml", contentTypes.size());
    count("_rels/.rels", packageRels.size());
    count("docProps/core.xml", coreProperties.size());
    count("word/_rels/document.xml.rels", documentRels.size());
    count("word/styles.xml", styles.size());
    if (!numbering.empty()) count("word/numbering.xml", numbering.size());
    count(kDocumentPart, documentXml.size());
    for (const MediaItem& item : document.media) count("word/media/" + item.fileName, item.data.size());
    // Beyond the format's 4 GB the writer refuses the member with its own message.
    if (total <= 0xFFFFFFFFu && total > zip.bytes.capacity()) {
      zip.bytes.reserve(total);
      AdviseLargeBuffer(zip.bytes.data(), zip.bytes.capacity());
    }
  }

  zip.AddEntry("[Content_Types].xml", contentTypes, compression);
  zip.AddEntry("_rels/.rels", packageRels, compression);
  zip.AddEntry("docProps/core.xml", coreProperties, compression);
  zip.AddEntry("word/_rels/document.xml.rels", documentRels, compression);
  zip.AddEntry("word/styles.xml", styles, compression);
  if (!numbering.empty()) zip.AddEntry("word/numbering.xml", numbering, compression);
  zip.AddEntry(kDocumentPart, documentXml, compression);
  std::string().swap(documentXml);
  for (MediaItem& item : document.media) {
    zip.AddEntry("word/media/" + item.fileName, item.data, compression);
    std::vector<uint8_t>().swap(item.data);
  }
}

void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out, ZipCompression compression) {
  ZipWriter zip;
  AddPackageMembers(document, zip, compression);
  out = zip.Finish();
}

}  // namespace leaf
