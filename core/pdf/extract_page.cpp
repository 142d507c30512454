/*
 * Fills one page's record: it loads the page, takes its size and text, then either renders the
 * page as a scan or, when the options ask for them, gathers its pictures. The text page is closed
 * before the page handle it came from.
 */
#include "core/pdf/extract_page.h"

#include "core/pdf/page_images.h"
#include "core/pdf/page_text.h"
#include "core/pdf/pdf_handles.h"
#include "core/pdf/scanned_page.h"

namespace leaf {

bool ExtractPage(PageExtractionContext& context, int index, PageContent& page,
                 std::string& message) {
  ScopedPage handle(FPDF_LoadPage(context.document, index));
  if (!handle) {
    // Page numbers in the message count from 1.
    message = "Cannot load page " + std::to_string(index + 1);
    return false;
  }
  page.width = FPDF_GetPageWidthF(handle.get());
  page.height = FPDF_GetPageHeightF(handle.get());

  ScopedTextPage textPage(FPDFText_LoadPage(handle.get()));
  if (textPage) ExtractPageText(context, textPage.get(), page, FPDFPage_GetRotation(handle.get()));

  long long charCount = 0;
  for (const TextLine& line : page.lines) charCount += line.charCount;
  const int objectCount = FPDFPage_CountObjects(handle.get());

  // A page with under 8 characters and at least one object counts as a scan. Its lines are dropped
  // in favour of the rendering, and scanned is set only when the rendering yielded an image.
  if (context.options->scannedPages && charCount < 8 && objectCount >= 1) {
    std::vector<TextLine>().swap(page.lines);
    RenderScannedPage(context, handle.get(), page);
    page.scanned = !page.images.empty();
  } else if (context.options->images) {
    ExtractPageImages(context, handle.get(), page);
  }
  textPage.reset();  // the text page closes before its page
  return true;
}

}  // namespace leaf
