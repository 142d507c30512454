// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/watermark_markup.h"

#include <cmath>
#include <cstdio>

#include "core/docx/xml_text.h"

namespace leaf {
namespace {

constexpr const char* kVmlNs = "urn:schemas-microsoft-com:vml";
constexpr const char* kOfficeNs = "urn:schemas-microsoft-com:office:office";
constexpr const char* kWordVmlNs = "urn:schemas-microsoft-com:office:word";

// The shape type of text set along a straight path, stretched to the shape
// (the office drawing format's shape 136), as Word defines it in the part
// that uses it.
constexpr const char* kTextShapeType =
    "<v:shapetype id=\"_x0000_t136\" coordsize=\"21600,21600\" o:spt=\"136\" adj=\"10800\" "
    "path=\"m@7,l@8,m@5,21600l@6,21600e\"><v:formulas>"
    "<v:f eqn=\"sum #0 0 10800\"/><v:f eqn=\"prod #0 2 1\"/><v:f eqn=\"sum 21600 0 @1\"/>"
    "<v:f eqn=\"sum 0 0 @2\"/><v:f eqn=\"sum 21600 0 @3\"/><v:f eqn=\"if @0 @3 0\"/>"
    "<v:f eqn=\"if @0 21600 @1\"/><v:f eqn=\"if @0 0 @2\"/><v:f eqn=\"if @0 @4 21600\"/>"
    "<v:f eqn=\"mid @5 @6\"/><v:f eqn=\"mid @8 @5\"/><v:f eqn=\"mid @7 @8\"/>"
    "<v:f eqn=\"mid @6 @7\"/><v:f eqn=\"sum @6 0 @5\"/></v:formulas>"
    "<v:path textpathok=\"t\" o:connecttype=\"custom\" "
    "o:connectlocs=\"@9,0;@10,10800;@11,21600;@12,10800\" o:connectangles=\"270,180,90,0\"/>"
    "<v:textpath on=\"t\" fitshape=\"t\"/><v:handles><v:h position=\"#0,bottomRight\" "
    "xrange=\"6629,14971\"/></v:handles><o:lock v:ext=\"edit\" text=\"t\" shapetype=\"t\"/>"
    "</v:shapetype>";

// Behind the text: the shape's place in the stacking order is below the
// body's (Word gives its watermarks such a negative z-index).
constexpr const char* kBehindText = "z-index:-251657216";

// A stamp shows the text through it: Word's "semitransparent" watermark.
constexpr const char* kStampOpacity = ".5";

std::string Points(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fpt", value);
  return text;
}

std::string HexColor(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

}  // namespace

void AppendWatermarkNamespaces(std::string& out) {
  out += " xmlns:v=\"";
  out += kVmlNs;
  out += "\" xmlns:o=\"";
  out += kOfficeNs;
  out += "\" xmlns:w10=\"";
  out += kWordVmlNs;
  out += "\"";
}

void AppendWatermarkParagraph(std::string& out, const Watermark& mark, int number) {
  // The shape's box is placed unturned and then turned about its middle,
  // clockwise in degrees: the stamp's middle stays where the PDF has it.
  const long clockwise = std::lround(std::fmod(360 - mark.angle, 360.0));
  out += "<w:p><w:r><w:rPr><w:noProof/></w:rPr><w:pict>";
  out += kTextShapeType;
  out += "<v:shape id=\"LeafpressWatermark" + std::to_string(number) +
         "\" type=\"#_x0000_t136\" style=\"position:absolute;margin-left:";
  out += Points(mark.centerX - mark.length / 2);
  out += ";margin-top:";
  out += Points(mark.centerY - mark.size / 2);
  out += ";width:" + Points(mark.length) + ";height:" + Points(mark.size);
  out += ";rotation:" + std::to_string(clockwise) + ";";
  out += kBehindText;
  out += ";mso-position-horizontal-relative:page;mso-position-vertical-relative:page\" "
         "o:allowincell=\"f\" fillcolor=\"";
  out += HexColor(mark.color);
  out += "\" stroked=\"f\"><v:fill opacity=\"";
  out += kStampOpacity;
  out += "\"/><v:textpath style=\"font-family:&quot;";
  AppendEscapedXml(out, mark.font);
  out += "&quot;;font-size:1pt\" string=\"";
  AppendEscapedXml(out, mark.text);
  out += "\"/><w10:wrap anchorx=\"page\" anchory=\"page\"/></v:shape></w:pict></w:r></w:p>";
}

}  // namespace leaf
