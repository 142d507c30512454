// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/pdf_writer.h"

#include <cstdio>

namespace leaf::test {

// Object numbers start at 1 and match positions in objects_ plus one. A reserved slot holds an
// empty body until Set fills it.
int PdfWriter::Reserve() {
  objects_.emplace_back();
  return static_cast<int>(objects_.size());
}

int PdfWriter::Add(const std::string& body) {
  objects_.push_back(body);
  return static_cast<int>(objects_.size());
}

// /Length is taken from the byte size of `data`. For example, "BT ET" gives "<< /Length 5 >>". An
// empty `dict` leaves two spaces, which PDF accepts.
int PdfWriter::AddStream(const std::string& dict, const std::string& data) {
  return Add("<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
             "\nendstream");
}

// `number` must come from an earlier Reserve or Add on this writer, because it indexes objects_
// without a bounds check.
void PdfWriter::Set(int number, const std::string& body) { objects_[number - 1] = body; }

void PdfWriter::ReplaceAll(const std::string& from, const std::string& to) {
  for (std::string& body : objects_) {
    // The search starts again after the inserted text, so a `to` that contains `from` is not
    // rewritten forever.
    for (size_t at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size())) {
      body.replace(at, from.size(), to);
    }
  }
}

// Objects are written in number order, and each one's byte offset is recorded just before its "n 0
// obj" line so the cross-reference table can point at it.
std::string PdfWriter::Finish(int catalog, const std::string& trailerExtra) const {
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects_.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
  }
  // startxref must give the byte offset of the "xref" keyword, so the offset is taken before that
  // keyword is appended.
  const size_t xref = out.size();
  // The table covers objects 0 to N. Object 0 is the free head with generation 65535, so both the
  // subsection count and /Size are N + 1.
  out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // Each entry is a 10-digit offset, a 5-digit generation, "n" and " \n", which makes the
    // fixed-width lines the table needs.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " +
         std::to_string(catalog) + " 0 R " + trailerExtra + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// Objects get numbers in a set order: caller's objects, six fonts, the reserved Pages object, then
// for each page its content stream and its page dictionary, then the catalog and, if a title is
// given, the info object. With an empty writer and two pages that gives fonts 1–6, Pages 7,
// streams 8 and 10, pages 9 and 11, catalog 12 and info 13.
std::string BuildPdfWith(const std::vector<FixturePage>& pages, PdfWriter& w,
                         const std::string& infoTitle, const std::string& catalogExtra,
                         const std::vector<std::string>& pageEntries) {
  const char* fonts[] = {"Helvetica", "Helvetica-Bold", "Times-Roman",
                         "Times-Italic", "Courier", "Helvetica-Oblique"};
  std::string fontDict = "/Font <<";
  // Every page's resources share the same font dictionary, which names /F1 to /F6 in the order of
  // `fonts`.
  for (int i = 0; i < 6; ++i) {
    const int f = w.Add(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + fonts[i] +
                        " /Encoding /WinAnsiEncoding >>");
    fontDict += " /F" + std::to_string(i + 1) + " " + std::to_string(f) + " 0 R";
  }
  fontDict += " >>";
  // Pages is reserved before the pages so that each page can name it as /Parent. Its /Kids list is
  // filled in once all the page numbers are known.
  const int pagesObj = w.Reserve();
  std::string kids;
  std::vector<int> pageObjects;
  for (const FixturePage& page : pages) {
    const size_t k = pageObjects.size();
    // A page with no entry, or an empty one, gets nothing extra, so pageEntries may be shorter
    // than pages.
    const std::string extra = k < pageEntries.size() && !pageEntries[k].empty() ? " " + pageEntries[k] : "";
    const int content = w.AddStream("", page.content);
    char box[96];
    // %g prints whole sizes without decimals, so 612 by 792 becomes "[0 0 612 792]".
    std::snprintf(box, sizeof box, "[0 0 %g %g]", page.width, page.height);
    const int p = w.Add("<< /Type /Page /Parent " + std::to_string(pagesObj) + " 0 R /MediaBox " +
                        box + " /Resources << " + fontDict + " " + page.extraResources +
                        " >> /Contents " + std::to_string(content) + " 0 R" + extra + " >>");
    kids += std::to_string(p) + " 0 R ";
    pageObjects.push_back(p);
  }
  w.Set(pagesObj, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  const int catalog = w.Add("<< /Type /Catalog /Pages " + std::to_string(pagesObj) + " 0 R" +
                            (catalogExtra.empty() ? "" : " " + catalogExtra) + " >>");
  // The placeholders are replaced after the catalog is added, so "{page:k}" also works inside
  // catalogExtra and in the caller's objects. The info object comes later, so its title is never
  // rewritten.
  for (size_t k = 0; k < pageObjects.size(); ++k) {
    w.ReplaceAll("{page:" + std::to_string(k) + "}", std::to_string(pageObjects[k]) + " 0 R");
  }
  std::string trailer;
  if (!infoTitle.empty()) {
    const int info = w.Add("<< /Title " + infoTitle + " /Producer (Leafpress tests) >>");
    trailer = "/Info " + std::to_string(info) + " 0 R";
  }
  return w.Finish(catalog, trailer);
}

std::string BuildPdf(const std::vector<FixturePage>& pages, const std::string& infoTitle) {
  PdfWriter writer;
  return BuildPdfWith(pages, writer, infoTitle);
}

// Code k + 1 maps to codepoints[k], and code 0 is left unused. For example, {0x41, 0x42} gives
// "<0001> <0041> <0002> <0042> ".
int AddIdentityFont(PdfWriter& w, const std::vector<uint32_t>& codepoints) {
  std::string map;
  for (size_t k = 0; k < codepoints.size(); ++k) {
    char pair[32];
    std::snprintf(pair, sizeof pair, "<%04zX> <%04X> ", k + 1, static_cast<unsigned>(codepoints[k]));
    map += pair;
  }
  // The ToUnicode CMap declares a two-byte code space covering 0000 to FFFF, and its bfchar count
  // is the number of code points.
  const int toUnicode = w.AddStream(
      "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
          "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
          "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
              std::to_string(codepoints.size()) + " beginbfchar " + map +
              "endbfchar\n"
              "endcmap CMapName currentdict /CMap defineresource pop end end\n");
  const int descriptor = w.Add(
      "<< /Type /FontDescriptor /FontName /TestMing /Flags 4 /FontBBox [0 -120 1000 880] "
      "/ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 >>");
  const int cidFont = w.Add(
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TestMing /CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (Identity) /Supplement 0 >> /FontDescriptor " + std::to_string(descriptor) +
      " 0 R /DW 1000 /CIDToGIDMap /Identity >>");
  // The returned number is that of the Type0 font, which is the object a page's /Font resource
  // entry should point to. The descendant font, descriptor and CMap are only referred to from it.
  return w.Add("<< /Type /Font /Subtype /Type0 /BaseFont /TestMing /Encoding /Identity-H "
               "/DescendantFonts [" + std::to_string(cidFont) + " 0 R] /ToUnicode " +
               std::to_string(toUnicode) + " 0 R >>");
}

// %g keeps coordinates short, so TextAt(72, 720, "F1", 11, "Hi") gives "BT /F1 11 Tf 72 720 Td
// (Hi) Tj ET".
std::string TextAt(double x, double y, const std::string& font, double size, const std::string& text) {
  char head[128];
  std::snprintf(head, sizeof head, "BT /%s %g Tf %g %g Td (", font.c_str(), size, x, y);
  std::string escaped;
  // Parentheses and backslashes are escaped so the text stays one PDF literal string. For example,
  // "a(b)" becomes "a\(b\)". Other bytes are copied unchanged.
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return std::string(head) + escaped + ") Tj ET\n";
}

}  // namespace leaf::test
