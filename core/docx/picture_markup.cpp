#include "core/docx/docx_document.h"

namespace leaf {

// Early version: picture markup arrives with the picture work.
void DocxDocument::AddPicture(std::vector<uint8_t>, const std::string&, double, double, int32_t,
                              bool) {}

int32_t PictureAlignment(const PageContent&, double, double) { return 0; }

}  // namespace leaf
