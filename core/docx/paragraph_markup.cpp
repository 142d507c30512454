#include "core/docx/docx_document.h"

namespace leaf {

// Early version: paragraph markup arrives with the text layer.
void DocxDocument::AddParagraph(const TextBlock&) {}

}  // namespace leaf
