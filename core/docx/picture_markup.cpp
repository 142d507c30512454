#include <cmath>

#include "core/base/rounding.h"
#include "core/docx/docx_document.h"
#include "core/docx/justification.h"
#include "core/docx/ooxml_names.h"

namespace leaf {

namespace {

constexpr double kEmuPerPoint = 12700;
// Points of the text area's height that a picture leaves free.
constexpr double kHeightReserve = 4;

}  // namespace

void DocxDocument::AddPicture(std::vector<uint8_t> bytes, const std::string& extension,
                              double width, double height, Alignment alignment,
                              bool pageBreakBefore) {
  if (bytes.empty() || !(width > 0) || !(height > 0)) return;

  // Only ever reduce, keeping the aspect ratio. A text area with no room
  // (margins as wide as a tiny page) takes no part: scaling by it would give
  // a picture of no or negative size, which Word refuses to open.
  double s = 1.0;
  const double areaWidth = pageWidth - marginLeft - marginRight;
  const double areaHeight = pageHeight - marginTop - marginBottom - kHeightReserve;
  if (areaWidth > 0 && areaWidth / width < s) s = areaWidth / width;
  if (areaHeight > 0 && areaHeight / height < s) s = areaHeight / height;

  const std::string n = std::to_string(media.size() + 1);
  MediaItem item;
  item.fileName = "image" + n + "." + extension;
  item.relId = "rIdImg" + n;
  item.data = std::move(bytes);

  width *= s;
  height *= s;
  if (extension == "png") {
    hasPng = true;
  } else {
    hasJpeg = true;
  }
  const std::string id = std::to_string(nextPictureId);
  ++nextPictureId;
  const std::string cx = std::to_string(RoundToInt64(width * kEmuPerPoint));
  const std::string cy = std::to_string(RoundToInt64(height * kEmuPerPoint));

  body += "<w:p><w:pPr>";
  if (pageBreakBefore) body += "<w:pageBreakBefore/>";
  body += "<w:spacing w:before=\"0\" w:after=\"120\"/><w:jc w:val=\"";
  body += JustificationValue(alignment);
  body += "\"/></w:pPr>";
  body += "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">";
  body += "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>";
  body += "<wp:docPr id=\"" + id + "\" name=\"Picture " + id + "\"/>";
  body += "<wp:cNvGraphicFramePr><a:graphicFrameLocks xmlns:a=\"";
  body += ooxml::kDrawingMainNs;
  body += "\" noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>";
  body += "<a:graphic xmlns:a=\"";
  body += ooxml::kDrawingMainNs;
  body += "\">";
  body += "<a:graphicData uri=\"";
  body += ooxml::kDrawingPictureNs;
  body += "\">";
  body += "<pic:pic xmlns:pic=\"";
  body += ooxml::kDrawingPictureNs;
  body += "\">";
  body += "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"" + item.fileName +
          "\"/><pic:cNvPicPr/></pic:nvPicPr>";
  body += "<pic:blipFill><a:blip r:embed=\"" + item.relId +
          "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>";
  body += "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
          "\"/></a:xfrm>";
  body += "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>";
  body += "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";

  media.push_back(std::move(item));
}

}  // namespace leaf
