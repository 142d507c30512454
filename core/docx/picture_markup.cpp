// SPDX-License-Identifier: BSD-3-Clause
#include <algorithm>
#include <cmath>

#include "core/base/rounding.h"
#include "core/docx/docx_document.h"
#include "core/docx/justification.h"
#include "core/docx/ooxml_names.h"
#include "core/docx/units.h"

namespace leaf {

namespace {

constexpr double kEmuPerPoint = 12700;
// Points of the text area's height that a picture leaves free.
constexpr double kHeightReserve = 4;
// EMU between a picture the text wraps around and the text: 9 points, as
// far as a line keeps from a picture beside it on most pages.
constexpr const char* kWrapDistance = "114300";

// The factor (at most 1) that fits width x height into the area; an area
// with no room (margins as wide as a tiny page) takes no part: scaling by it
// would give a picture of no or negative size, which Word refuses to open.
double FitInto(double width, double height, double areaWidth, double areaHeight) {
  double s = 1.0;
  if (areaWidth > 0 && areaWidth / width < s) s = areaWidth / width;
  if (areaHeight > 0 && areaHeight / height < s) s = areaHeight / height;
  return s;
}

std::string Emu(double points) { return std::to_string(RoundToInt64(points * kEmuPerPoint)); }

// The drawing's properties, frame locks and picture: what inline and
// anchored drawings share.
void AppendGraphic(std::string& body, const std::string& id, std::string_view name,
                   const MediaItem& item, const std::string& cx, const std::string& cy) {
  body += "<wp:docPr id=\"" + id + "\" name=\"";
  body += name;
  body += " " + id + "\"/>";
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
  body += "</pic:pic></a:graphicData></a:graphic>";
}

// Registers the picture's file as the document's next media item.
MediaItem MakeMediaItem(DocxDocument& d, std::vector<uint8_t> bytes, const std::string& extension) {
  MediaItem item = NamedMediaItem(d.media.size() + 1, extension);
  item.data = std::move(bytes);
  if (extension == kPngExtension) {
    d.hasPng = true;
  } else {
    d.hasJpeg = true;
  }
  return item;
}

}  // namespace

MediaItem NamedMediaItem(size_t number, const std::string& extension) {
  const std::string n = std::to_string(number);
  MediaItem item;
  item.fileName = "image" + n + "." + extension;
  item.relId = "rIdImg" + n;
  return item;
}

void MediaPlan::Add(const std::string& extension) {
  names.push_back(NamedMediaItem(names.size() + 1, extension));
  if (extension == kPngExtension) {
    hasPng = true;
  } else {
    hasJpeg = true;
  }
}

MediaPlan DocxDocument::PlanOfMedia() const {
  MediaPlan plan;
  plan.names.reserve(media.size());
  for (const MediaItem& item : media) plan.names.push_back(MediaItem{item.fileName, item.relId, {}});
  plan.hasPng = hasPng;
  plan.hasJpeg = hasJpeg;
  return plan;
}

bool IsPlaceablePicture(size_t byteCount, double width, double height) {
  return byteCount > 0 && width > 0 && height > 0;
}

void DocxDocument::AddPicture(std::vector<uint8_t> bytes, const std::string& extension,
                              double width, double height, Alignment alignment,
                              bool pageBreakBefore, std::string_view name) {
  if (!IsPlaceablePicture(bytes.size(), width, height)) return;

  // Only ever reduce, keeping the aspect ratio.
  const double s = FitInto(width, height, TextWidth(),
                           pageHeight - marginTop - marginBottom - kHeightReserve);
  MediaItem item = MakeMediaItem(*this, std::move(bytes), extension);
  width *= s;
  height *= s;
  const std::string id = std::to_string(nextPictureId);
  ++nextPictureId;
  const std::string cx = Emu(width);
  const std::string cy = Emu(height);

  lastParagraphStart = body.size();
  body += "<w:p><w:pPr>";
  if (pageBreakBefore) body += "<w:pageBreakBefore/>";
  body += "<w:spacing w:before=\"0\" w:after=\"120\" ";
  body += kSingleLineSpacing;  // the picture's own height, not the default's more
  body += "/><w:jc w:val=\"";
  body += JustificationValue(alignment);
  body += "\"/></w:pPr>";
  body += pendingAnchors;
  pendingAnchors.clear();
  body += "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">";
  body += "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>";
  AppendGraphic(body, id, name, item, cx, cy);
  body += "</wp:inline></w:drawing></w:r></w:p>";

  media.push_back(std::move(item));
}

void DocxDocument::AddPictureBehindText(std::vector<uint8_t> bytes, const std::string& extension,
                                        double width, double height, double left, double top,
                                        std::string_view name) {
  // Drawings behind the text stack in the order they are written.
  AddAnchoredPicture(std::move(bytes), extension, {width, height, left, top}, AnchorWrap::kBehindText,
                     nextPictureId, name);
}

void DocxDocument::AddWrappedPicture(std::vector<uint8_t> bytes, const std::string& extension,
                                     double width, double height, double left, double top,
                                     size_t stacking, std::string_view name) {
  AddAnchoredPicture(std::move(bytes), extension, {width, height, left, top}, AnchorWrap::kSquare,
                     stacking, name);
}

void DocxDocument::AddAnchoredPicture(std::vector<uint8_t> bytes, const std::string& extension,
                                      AnchorBox box, AnchorWrap wrap, size_t stacking,
                                      std::string_view name) {
  double width = box.width;
  double height = box.height;
  if (!IsPlaceablePicture(bytes.size(), width, height)) return;

  // Reduced only when larger than the page, and kept on it.
  const double s = FitInto(width, height, pageWidth, pageHeight);
  MediaItem item = MakeMediaItem(*this, std::move(bytes), extension);
  width *= s;
  height *= s;
  const double left = std::clamp(box.left, 0.0, std::max(0.0, pageWidth - width));
  const double top = std::clamp(box.top, 0.0, std::max(0.0, pageHeight - height));
  const std::string id = std::to_string(nextPictureId);
  ++nextPictureId;
  const std::string cx = Emu(width);
  const std::string cy = Emu(height);
  const bool behind = wrap == AnchorWrap::kBehindText;

  std::string& out = pendingAnchors;
  out += "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"";
  out += behind ? "0" : kWrapDistance;
  out += "\" distR=\"";
  out += behind ? "0" : kWrapDistance;
  out += "\" simplePos=\"0\" relativeHeight=\"" + std::to_string(stacking) + "\" behindDoc=\"";
  out += behind ? "1" : "0";
  out += "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">";
  out += "<wp:simplePos x=\"0\" y=\"0\"/>";
  out += "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" + Emu(left) +
         "</wp:posOffset></wp:positionH>";
  out += "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" + Emu(top) +
         "</wp:posOffset></wp:positionV>";
  out += "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>";
  out += "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>";
  out += behind ? "<wp:wrapNone/>" : "<wp:wrapSquare wrapText=\"bothSides\"/>";
  AppendGraphic(out, id, name, item, cx, cy);
  out += "</wp:anchor></w:drawing></w:r>";

  media.push_back(std::move(item));
}

}  // namespace leaf
