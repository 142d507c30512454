#include "core/pdf/page_images.h"

namespace leaf {

// Early version: embedded pictures arrive with the picture work.
void ExtractPageImages(PageExtractionContext&, FPDF_PAGE, PageContent&) {}

bool BitmapToImage(PageExtractionContext&, FPDF_BITMAP, EncodedImage&) { return false; }

}  // namespace leaf
