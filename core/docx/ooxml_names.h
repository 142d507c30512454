// SPDX-License-Identifier: BSD-3-Clause
// Namespace and relationship type names of Office Open XML (transitional,
// 2006 schemas) and Dublin Core, as the standards spell them.
#pragma once

namespace leaf::ooxml {

// The main namespace, the relationships namespace and the drawing namespace are declared on the
// root of the document part by DocumentHead.
inline constexpr const char* kWordMainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Declared, with the markup compatibility namespace below, only when the body holds form controls.
// The check box state elements live in it, and mc:Ignorable names its prefix.
inline constexpr const char* kWord2010Ns = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr const char* kMarkupCompatibilityNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kWordDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kDrawingMainNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kDrawingPictureNs = "http://schemas.openxmlformats.org/drawingml/2006/picture";
// Namespaces of the package itself: the content types list, the relationships parts, and the core
// properties with the Dublin Core title.
inline constexpr const char* kContentTypesNs = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr const char* kPackageRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kCorePropertiesNs = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr const char* kDublinCoreNs = "http://purl.org/dc/elements/1.1/";

// Relationship types. The first two are used in the package's own relationships, the rest in the
// document part's.
inline constexpr const char* kOfficeDocumentRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kCorePropertiesRel = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char* kStylesRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kImageRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kNumberingRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr const char* kHyperlinkRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr const char* kHeaderRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr const char* kFooterRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr const char* kFootnotesRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
inline constexpr const char* kSettingsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";

// Content types of parts that are added only when the document has them; each is declared with an
// Override of its part name.
inline constexpr const char* kHeaderContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr const char* kFooterContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr const char* kFootnotesContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml";
inline constexpr const char* kSettingsContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

// Every part's text starts with this declaration, newline included.
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace leaf::ooxml
