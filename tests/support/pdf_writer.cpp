#include "tests/support/pdf_writer.h"

#include <cstdio>

namespace leaf::test {

int PdfWriter::Reserve() {
  objects_.emplace_back();
  return static_cast<int>(objects_.size());
}

int PdfWriter::Add(const std::string& body) {
  objects_.push_back(body);
  return static_cast<int>(objects_.size());
}

int PdfWriter::AddStream(const std::string& dict, const std::string& data) {
  return Add("<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
             "\nendstream");
}

void PdfWriter::Set(int number, const std::string& body) { objects_[number - 1] = body; }

std::string PdfWriter::Finish(int catalog, const std::string& trailerExtra) const {
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects_.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " +
         std::to_string(catalog) + " 0 R " + trailerExtra + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string BuildPdfWith(const std::vector<FixturePage>& pages, PdfWriter& w,
                         const std::string& infoTitle) {
  const char* fonts[] = {"Helvetica", "Helvetica-Bold", "Times-Roman",
                         "Times-Italic", "Courier", "Helvetica-Oblique"};
  std::string fontDict = "/Font <<";
  for (int i = 0; i < 6; ++i) {
    const int f = w.Add(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + fonts[i] +
                        " /Encoding /WinAnsiEncoding >>");
    fontDict += " /F" + std::to_string(i + 1) + " " + std::to_string(f) + " 0 R";
  }
  fontDict += " >>";
  const int pagesObj = w.Reserve();
  std::string kids;
  for (const FixturePage& page : pages) {
    const int content = w.AddStream("", page.content);
    char box[96];
    std::snprintf(box, sizeof box, "[0 0 %g %g]", page.width, page.height);
    const int p = w.Add("<< /Type /Page /Parent " + std::to_string(pagesObj) + " 0 R /MediaBox " +
                        box + " /Resources << " + fontDict + " " + page.extraResources +
                        " >> /Contents " + std::to_string(content) + " 0 R >>");
    kids += std::to_string(p) + " 0 R ";
  }
  w.Set(pagesObj, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  const int catalog = w.Add("<< /Type /Catalog /Pages " + std::to_string(pagesObj) + " 0 R >>");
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

std::string TextAt(double x, double y, const std::string& font, double size, const std::string& text) {
  char head[128];
  std::snprintf(head, sizeof head, "BT /%s %g Tf %g %g Td (", font.c_str(), size, x, y);
  std::string escaped;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return std::string(head) + escaped + ") Tj ET\n";
}

}  // namespace leaf::test
