#include "core/docx/package.h"

#include "core/docx/ooxml_names.h"
#include "core/docx/zip_writer.h"

namespace leaf {
namespace {

std::string ContentTypesXml(const DocxDocument& document) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<Types xmlns=\"";
  out += ooxml::kContentTypesNs;
  out += "\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  if (document.hasPng) out += "<Default Extension=\"png\" ContentType=\"image/png\"/>";
  if (document.hasJpeg) out += "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>";
  out += "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>";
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

std::string DocumentRelsXml(const DocxDocument& document) {
  std::string out = ooxml::kXmlDeclaration;
  out += "<Relationships xmlns=\"";
  out += ooxml::kPackageRelationshipsNs;
  out += "\"><Relationship Id=\"rIdStyles\" Type=\"";
  out += ooxml::kStylesRel;
  out += "\" Target=\"styles.xml\"/>";
  for (const MediaItem& item : document.media) {
    out += "<Relationship Id=\"" + item.relId + "\" Type=\"";
    out += ooxml::kImageRel;
    out += "\" Target=\"media/" + item.fileName + "\"/>";
  }
  out += "</Relationships>";
  return out;
}

}  // namespace

void BuildPackage(DocxDocument& document, std::vector<uint8_t>& out) {
  ZipWriter zip;
  // One allocation for the whole archive: the document part, the pictures,
  // and a generous allowance for the small parts, headers and directory.
  size_t expected = document.body.size() + 16384;
  for (const MediaItem& item : document.media) expected += item.data.size() + 2 * item.fileName.size() + 128;
  zip.bytes.reserve(expected);
  zip.AddEntry("[Content_Types].xml", ContentTypesXml(document));
  zip.AddEntry("_rels/.rels", PackageRelsXml());
  zip.AddEntry("docProps/core.xml", CorePropertiesXml(document));
  zip.AddEntry("word/_rels/document.xml.rels", DocumentRelsXml(document));
  zip.AddEntry("word/styles.xml", document.StylesXml());
  zip.AddEntry("word/document.xml", document.DocumentXml());
  for (MediaItem& item : document.media) {
    zip.AddEntry("word/media/" + item.fileName, item.data);
    std::vector<uint8_t>().swap(item.data);
  }
  out = zip.Finish();
}

}  // namespace leaf
