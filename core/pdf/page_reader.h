// SPDX-License-Identifier: BSD-3-Clause
// Reading a PDF page by page into raw records. The reader holds the open
// page; what PDFium keeps of it never leaves core/pdf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/form_control.h"
#include "core/model/picture.h"
#include "core/model/raw_graphics.h"
#include "core/model/raw_structure.h"
#include "core/model/raw_text.h"
#include "core/pdf/pdf_document.h"

namespace leaf {

// Takes one rendered picture (it may move the pixels out); true when the
// picture was accepted.
using PictureSink = std::function<bool(RawPicture& picture)>;

// At most this many pictures are taken from one page.
constexpr int kMaxPicturesPerPage = 300;
// At most this many characters are read from one page, and this many path
// objects, shadings and image objects of its drawing: a page made to hold
// millions of them (a small file can) keeps our records of it small beside
// PDFium's own. The densest real pages hold far fewer: bench/page_census
// finds at most 10,298 characters and 52,652 drawing objects (a plot) on
// one page of the corpus, both in the 1,158-page octave manual; the limits
// leave about twenty and ten times that.
constexpr size_t kMaxCharsPerPage = 200000;
constexpr size_t kMaxDrawingObjectsPerPage = 600000;

// The limits a conversion reads pages with; tests lower them.
struct PageLimits {
  size_t chars = kMaxCharsPerPage;
  size_t drawingObjects = kMaxDrawingObjectsPerPage;
};

// Pictures of a page that never reached the sink.
struct PictureReadCounts {
  // PDFium could not render the image, gave an unknown pixel format, or could
  // not decode its data (its rendering then is a clear placeholder).
  int unreadable = 0;
  int beyondLimit = 0;  // pictures past the most one page may hold
};

class PdfPageReader {
 public:
  explicit PdfPageReader(const PdfDocument& document);
  ~PdfPageReader();
  PdfPageReader(const PdfPageReader&) = delete;
  PdfPageReader& operator=(const PdfPageReader&) = delete;

  // Loads page `index` (0-based) and its text page, closing the page before.
  // False when PDFium cannot load it.
  bool Open(int index);
  // Closes the open page (its text page first).
  void Close();

  double Width() const;   // the open page's size in points
  double Height() const;
  int QuarterTurnsShown() const;  // the page's display rotation
  int ObjectCount() const;        // top-level page objects

  // The open page's characters and fonts, the first `mostChars` of them;
  // false (and `out` untouched) when the page has no text page.
  bool ReadText(RawPageText& out, size_t mostChars = kMaxCharsPerPage);
  // The marked content and artifact marks of the characters ReadText read
  // into `out`; see ReadCharMarks.
  void ReadCharMarks(RawPageText& out);
  // The open page's link annotations; see ReadPageLinks.
  void ReadLinks(std::vector<RawLink>& out);
  // The open page's interactive form fields; see ReadPageFormFields.
  void ReadFormFields(std::vector<FormControl>& out);
  // The open page's part of the structure tree; see ReadPageStructure.
  void ReadStructure(RawPageStructure& out);
  // The open page's pictures; see ReadPagePictures.
  PictureReadCounts ReadPictures(double pageWidth, double pageHeight, const PictureSink& accept);
  // The open page's path objects, shadings and image places, form objects'
  // contents included, the first `mostObjects` of them; see ReadPageGraphics.
  void ReadGraphics(RawPageGraphics& out, size_t mostObjects = kMaxDrawingObjectsPerPage);
  // A part of the open page rendered at `dpi`; see RenderPageRegion.
  bool RenderRegion(const PageBox& region, int32_t dpi, RawPicture& out);
  // The open page rendered whole at `dpi`; see RenderWholePage.
  bool Render(int32_t dpi, double pageWidth, double pageHeight, RawPicture& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace leaf
