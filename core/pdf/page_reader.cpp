// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/page_reader.h"

#include <algorithm>
#include <vector>

#include "core/pdf/form_field_reader.h"
#include "core/pdf/graphics_reader.h"
#include "core/pdf/link_reader.h"
#include "core/pdf/page_render.h"
#include "core/pdf/pdf_handles.h"
#include "core/pdf/pdf_native.h"
#include "core/pdf/picture_reader.h"
#include "core/pdf/structure_reader.h"
#include "core/pdf/text_reader.h"

namespace leaf {

// Holds every PDFium handle of the reader, so the header needs no PDFium types.
struct PdfPageReader::State {
  FPDF_DOCUMENT document = nullptr;
  // The document's form, opened when its fields are first read; the
  // information stays in place as long as the form is open.
  FPDF_FORMFILLINFO formInfo{};
  FPDF_FORMHANDLE form = nullptr;
  // Set on the first attempt even when initialisation fails. The environment is then never tried
  // again, and a null `form` is passed on to ReadPageFormFields.
  bool formTried = false;
  ScopedPage page;
  ScopedTextPage textPage;  // declared after the page: destroyed first
  std::vector<uint8_t> fontNameBuffer;
};

PdfPageReader::PdfPageReader(const PdfDocument& document) : state_(std::make_unique<State>()) {
  state_->document = NativeHandle(document);
}

// The page is closed before the form environment is exited.
PdfPageReader::~PdfPageReader() {
  Close();
  if (state_->form) FPDFDOC_ExitFormFillEnvironment(state_->form);
}

// The previous page is released first, even when the load then fails. A page can load while its
// text page does not. Open still returns true in that case, and ReadText and ReadCharMarks then do
// nothing.
bool PdfPageReader::Open(int index) {
  Close();
  state_->page.reset(state_->document ? FPDF_LoadPage(state_->document, index) : nullptr);
  if (!state_->page) return false;
  state_->textPage.reset(FPDFText_LoadPage(state_->page.get()));
  return true;
}

void PdfPageReader::Close() {
  state_->textPage.reset();  // the text page closes before its page
  state_->page.reset();
}

double PdfPageReader::Width() const {
  return state_->page ? FPDF_GetPageWidthF(state_->page.get()) : 0;
}

double PdfPageReader::Height() const {
  return state_->page ? FPDF_GetPageHeightF(state_->page.get()) : 0;
}

int PdfPageReader::QuarterTurnsShown() const {
  return state_->page ? FPDFPage_GetRotation(state_->page.get()) : 0;
}

int PdfPageReader::ObjectCount() const {
  return state_->page ? FPDFPage_CountObjects(state_->page.get()) : 0;
}

// When the bounding box cannot be read, `box` stays all zeros and visibleArea becomes an empty box
// at the origin. Min and max put left before right and bottom before top, whichever order PDFium
// returns.
bool PdfPageReader::ReadText(RawPageText& out, size_t mostChars) {
  if (!state_->textPage) return false;
  ReadTextPage(state_->textPage.get(), out, state_->fontNameBuffer, mostChars);
  out.quarterTurnsShown = QuarterTurnsShown();
  FS_RECTF box{0, 0, 0, 0};
  out.hasVisibleArea = FPDF_GetPageBoundingBox(state_->page.get(), &box) != 0;
  out.visibleArea = PageBox{std::min(box.left, box.right), std::min(box.bottom, box.top),
                            std::max(box.left, box.right), std::max(box.bottom, box.top)};
  return true;
}

void PdfPageReader::ReadCharMarks(RawPageText& out) {
  if (state_->textPage) leaf::ReadCharMarks(state_->textPage.get(), out.chars);
}

// `out` is cleared even when no page is open, so earlier links never remain.
void PdfPageReader::ReadLinks(std::vector<RawLink>& out) {
  out.clear();
  if (state_->page) ReadPageLinks(state_->document, state_->page.get(), out);
}

// The form environment is opened lazily, on the first call that has both a page and a document.
void PdfPageReader::ReadFormFields(std::vector<FormControl>& out) {
  out.clear();
  if (!state_->page || !state_->document) return;
  if (!state_->formTried) {
    state_->formTried = true;
    state_->formInfo.version = kFormFillInfoVersion;
    state_->form = FPDFDOC_InitFormFillEnvironment(state_->document, &state_->formInfo);
  }
  ReadPageFormFields(state_->form, state_->page.get(), out);
}

void PdfPageReader::ReadStructure(RawPageStructure& out) {
  out.elements.clear();
  out.contentOwners.clear();
  if (state_->page) ReadPageStructure(state_->page.get(), out);
}

PictureReadCounts PdfPageReader::ReadPictures(double pageWidth, double pageHeight,
                                              const PictureSink& accept) {
  if (!state_->page) return {};
  return ReadPagePictures(state_->document, state_->page.get(), pageWidth, pageHeight, accept);
}

// Without a page the output is reset field by field, so records of an earlier page do not remain.
// Otherwise the open page's own size is passed on.
void PdfPageReader::ReadGraphics(RawPageGraphics& out, size_t mostObjects) {
  if (!state_->page) {
    out.objects.clear();
    out.segments.clear();
    out.images.clear();
    out.largestImageDpi = 0;
    out.cutShort = false;
    return;
  }
  ReadPageGraphics(state_->page.get(), Width(), Height(), mostObjects, out);
}

// The page height is passed so the region, given with y upwards, can be placed in the
// top-row-first bitmap.
bool PdfPageReader::RenderRegion(const PageBox& region, int32_t dpi, RawPicture& out) {
  if (!state_->page) return false;
  return RenderPageRegion(state_->page.get(), dpi, Height(), region, out);
}

// Unlike RenderRegion, this takes the page size from the caller and does not read it from the open
// page.
bool PdfPageReader::Render(int32_t dpi, double pageWidth, double pageHeight, RawPicture& out) {
  if (!state_->page) return false;
  return RenderWholePage(state_->page.get(), dpi, pageWidth, pageHeight, out);
}

}  // namespace leaf
