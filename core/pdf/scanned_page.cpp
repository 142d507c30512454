#include "core/pdf/scanned_page.h"

namespace leaf {

// Early version: page rendering arrives with the picture work.
void RenderScannedPage(PageExtractionContext&, FPDF_PAGE, PageContent&) {}

}  // namespace leaf
