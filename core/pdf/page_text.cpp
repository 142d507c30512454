#include "core/pdf/page_text.h"

namespace leaf {

// Early version: the character scan arrives with the text layer.
void ExtractPageText(PageExtractionContext&, FPDF_TEXTPAGE, PageContent&) {}

}  // namespace leaf
