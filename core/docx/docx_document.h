// The Word document being written: body markup, pictures, section geometry,
// title and body font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/body.h"

namespace leaf {

struct MediaItem {
  std::string fileName;  // "image<n>.<extension>"
  std::string relId;     // "rIdImg<n>"
  std::vector<uint8_t> data;
};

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

  void SetPageGeometry(double width, double height, double left, double right, double top,
                       double bottom);
  void SetBodyFont(const std::string& name, double size);
  void AddParagraph(const TextBlock& block);
  void AddPicture(std::vector<uint8_t> bytes, const std::string& extension, double width,
                  double height, Alignment alignment, bool pageBreakBefore);
  std::string DocumentXml() const;
  // The same text as DocumentXml, made from the body itself without copying
  // it; the body is left empty.
  std::string TakeDocumentXml();
  std::string StylesXml() const;
};

}  // namespace leaf
