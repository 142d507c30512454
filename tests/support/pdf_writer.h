// SPDX-License-Identifier: BSD-3-Clause
// A tiny PDF writer for test fixtures: the test gives objects and content
// streams, the writer numbers them and computes the cross-reference table.
#pragma once

#include <string>
#include <vector>

namespace leaf::test {

class PdfWriter {
 public:
  // Reserves an object number to be filled later with Set.
  int Reserve();
  // Adds an object whose body is `body` (without "n 0 obj"/"endobj").
  int Add(const std::string& body);
  // Adds a stream object; `dict` is the dictionary's inner entries without /Length.
  int AddStream(const std::string& dict, const std::string& data);
  void Set(int number, const std::string& body);
  // Replaces `from` with `to` in every object added so far.
  void ReplaceAll(const std::string& from, const std::string& to);
  // The whole file; `trailerExtra` is added inside the trailer dictionary.
  std::string Finish(int catalog, const std::string& trailerExtra = "") const;

 private:
  std::vector<std::string> objects_;
};

struct FixturePage {
  double width = 612;
  double height = 792;
  std::string content;  // the page's content stream
  std::string extraResources;  // e.g. "/XObject << /Im1 7 0 R >>"
};

// A document with the base-14 fonts /F1 Helvetica, /F2 Helvetica-Bold,
// /F3 Times-Roman, /F4 Times-Italic, /F5 Courier, /F6 Helvetica-Oblique on
// every page. `infoTitle`, when not empty, is written as the Title
// metadata (a raw PDF string token, for example "(Report)" or "<FEFF...>").
std::string BuildPdf(const std::vector<FixturePage>& pages, const std::string& infoTitle = "");

// Same, with a writer to which the caller has already added objects (for
// example images that the pages' extraResources refer to), more entries for
// the catalog (an outline, a structure tree) and for each page's dictionary
// (pageEntries[k] for page k, e.g. "/Annots [9 0 R]"). Any object may refer
// to page k (0-based) as "{page:k}", which becomes that page's reference.
std::string BuildPdfWith(const std::vector<FixturePage>& pages, PdfWriter& writer,
                         const std::string& infoTitle = "", const std::string& catalogExtra = "",
                         const std::vector<std::string>& pageEntries = {});

// Adds a Type0 (Identity-H) font with no embedded glyphs whose ToUnicode map
// sends code k + 1 to codepoints[k] (BMP code points); returns its object
// number. Lets a test show CJK text without shipping a font.
int AddIdentityFont(PdfWriter& writer, const std::vector<uint32_t>& codepoints);

// A content stream that shows `text` at (x, y) in font /Fn at `size` points.
std::string TextAt(double x, double y, const std::string& font, double size, const std::string& text);

}  // namespace leaf::test
