// SPDX-License-Identifier: BSD-3-Clause
// The Word document being written: body markup, pictures, section geometry,
// title and body font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/docx/structure_markup.h"
#include "core/model/body.h"
#include "core/model/running_heads.h"
#include "core/model/section.h"

namespace leaf {

struct MediaItem {
  std::string fileName;  // "image<n>.<extension>"
  std::string relId;     // "rIdImg<n>"
  std::vector<uint8_t> data;
};

// The names of the document's picture number `number` (from 1), without data.
MediaItem NamedMediaItem(size_t number, const std::string& extension);

// The pictures a document will hold, named before any of them is added.
struct MediaPlan {
  std::vector<MediaItem> names;  // without data
  bool hasPng = false;
  bool hasJpeg = false;
  // Names the next picture.
  void Add(const std::string& extension);
};

// Whether AddPicture, AddPictureBehindText and AddWrappedPicture take a picture of these bytes
// and size (points) into the document; they skip any other.
bool IsPlaceablePicture(size_t byteCount, double width, double height);

constexpr const char* kPngExtension = "png";
constexpr const char* kJpegExtension = "jpeg";

struct DocxDocument {
  std::string body;
  std::vector<MediaItem> media;
  bool hasPng = false;
  bool hasJpeg = false;
  double pageWidth = 612;
  double pageHeight = 792;
  double marginLeft = 72;
  double marginRight = 72;
  double marginTop = 72;
  double marginBottom = 72;
  std::string title;
  std::string fontName = "Calibri";
  double fontSize = 11;
  int32_t nextPictureId = 1;
  // Where the body's last paragraph starts; npos before the first.
  size_t lastParagraphStart = std::string::npos;
  // Runs of pictures anchored behind the text that wait for the next
  // paragraph to carry them.
  std::string pendingAnchors;
  // Where the body's last table ends; npos before the first.
  size_t lastTableEnd = std::string::npos;
  // Hyperlinks, bookmarks, lists and deeper heading styles, when the
  // conversion keeps the document's structure.
  DocxStructure structure;
  // The current section: where its markup starts in the body, its columns
  // (none or one: the whole text width) and whether it goes on on the page
  // of the section before instead of starting a new page.
  size_t sectionStart = 0;
  std::vector<ColumnSpan> columns;
  bool continuousSection = false;
  // Sections whose properties are written so far: the first alone starts
  // the page numbers and has the first page's own heads.
  int32_t sectionsEnded = 0;
  // Running heads kept as the page header and footer, and the text width
  // of the first section, where their tab stops stand.
  RunningHeads runningHeads;
  double headTextWidth = 0;

  void SetPageGeometry(double width, double height, double left, double right, double top,
                       double bottom);
  // Ends the section so far (its properties go into its last paragraph) and
  // starts a new one with this geometry; before any paragraph it only sets
  // the geometry.
  void StartSection(const SectionGeometry& geometry);
  // Ends the section so far and goes on on the same page in a section set
  // in these columns (their edges on the page, left to right); EndColumns
  // goes on in one column. A section without a paragraph yet takes the
  // change itself.
  void StartColumns(const std::vector<ColumnSpan>& spans);
  void EndColumns();
  // The width a picture may take: the text width, or its column's.
  double TextWidth() const;
  void SetBodyFont(const std::string& name, double size);
  void AddParagraph(const TextBlock& block);
  // A picture in a paragraph of its own, reduced to fit the section's text
  // area. `name` names the drawing ("Picture", "Figure"), followed by its number.
  void AddPicture(std::vector<uint8_t> bytes, const std::string& extension, double width,
                  double height, Alignment alignment, bool pageBreakBefore,
                  std::string_view name = "Picture");
  // A table, scaled to fit the section's text area when wider; with
  // `pageBreakBefore` it starts a new page.
  void AddTable(const TableItem& table, bool pageBreakBefore);
  // A picture behind the text, `left` and `top` points from the page's left
  // and top edges, reduced to fit the section's page; the next paragraph
  // carries it.
  void AddPictureBehindText(std::vector<uint8_t> bytes, const std::string& extension,
                            double width, double height, double left, double top,
                            std::string_view name = "Picture");
  // A picture in front of the text, the text wrapping around it on both
  // sides, placed and reduced as AddPictureBehindText places them; among the
  // page's pictures, those of a higher `stacking` lie over those of a lower.
  void AddWrappedPicture(std::vector<uint8_t> bytes, const std::string& extension, double width,
                         double height, double left, double top, size_t stacking,
                         std::string_view name = "Picture");
  std::string DocumentXml() const;
  // The same text as DocumentXml, made from the body itself without copying
  // it; the body is left empty.
  std::string TakeDocumentXml();

  // Writing the document part while the body grows: DocumentHead, then the
  // settled body again and again, then TakeDocumentEnd give DocumentXml's text.
  // The body's markup that no later call changes: all but the last paragraph,
  // whose properties may still take the section's.
  size_t SettledBodySize() const;
  // Removes the settled markup from the body, once it has been written.
  void DropSettledBody();
  // The settled markup, removed from the body.
  std::string TakeSettledBody();
  // The rest of the document part after the settled body: the body left,
  // pictures waiting for a paragraph and the section properties. The body is
  // left empty.
  std::string TakeDocumentEnd();
  // The body holds form fields' content controls: the document part's root
  // declares their namespaces. Set before the document part is begun.
  bool formControls = false;
  // Body bytes removed by DropSettledBody so far.
  size_t droppedBodyBytes = 0;
  std::string StylesXml() const;
  // The pictures added so far, as a plan.
  MediaPlan PlanOfMedia() const;

 private:
  // How text meets a picture at its place on the page.
  enum class AnchorWrap : uint8_t { kBehindText, kSquare };
  // A picture's size and place on the page, points.
  struct AnchorBox {
    double width;
    double height;
    double left;
    double top;
  };
  void AddAnchoredPicture(std::vector<uint8_t> bytes, const std::string& extension, AnchorBox box,
                          AnchorWrap wrap, size_t stacking, std::string_view name);
  // Writes the current section's properties into its last paragraph; false
  // when the section has none yet (its properties then change in place).
  bool EndSection();
};

// The document part's text before the body; with `formControls`, ready for
// the content controls of form fields.
std::string DocumentHead(bool formControls = false);

// A section's properties (w:sectPr): paper size, orientation and margins of
// the document's current geometry.
void AppendSectionProperties(std::string& out, const DocxDocument& d);

}  // namespace leaf
