#include "core/pipeline/front_end.h"

#include <string>

#include "core/pdf/pdf_document.h"

namespace leaf {

PdfProbe ProbePdf(const std::filesystem::path& path) {
  PdfProbe probe;
  PdfDocument document;
  std::string message;
  uint32_t code = 0;
  if (!LoadDocument(path, std::string(), document, message, &code)) {
    probe.outcome = code == kPdfErrPassword ? PdfProbe::Outcome::kNeedsPassword
                                            : PdfProbe::Outcome::kUnreadable;
    return probe;
  }
  probe.outcome = PdfProbe::Outcome::kOpened;
  probe.pages = PageCount(document);
  return probe;
}

}  // namespace leaf
