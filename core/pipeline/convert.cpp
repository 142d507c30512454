#include "core/pipeline/convert.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "core/base/paths.h"
#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "core/pdf/outline_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/document_assembly.h"
#include "core/pipeline/extract_page.h"
#include "core/pipeline/output_commit.h"

namespace leaf {
namespace {

// Everything after loading; returns false with result.error set on failure.
bool RunPipeline(const PdfDocument& document, const std::filesystem::path& inputPath,
                 const std::filesystem::path& outputPath, const Options& options,
                 const ProgressCallback& progress, const ImageEncoder& encoder,
                 ConvertResult& result) {
  const int count = PageCount(document);
  result.pages = count;
  std::vector<PageContent> pages(count > 0 ? static_cast<size_t>(count) : 0);
  // The outline belongs to the whole document: read once, before the pages.
  const RawOutline outline = options.structure ? ReadOutline(document) : RawOutline();

  {
    PageExtractionContext context(document, options, encoder);
    for (int i = 0; i < count; ++i) {
      std::string message;
      if (!ExtractPage(context, i, pages[i], message)) {
        result.error = message;
        return false;
      }
      if (pages[i].scanned) ++result.scannedPages;
      if (progress && !progress(i + 1, count)) {
        result.cancelled = true;
        result.error = "Cancelled";
        return false;
      }
    }
  }

  DocxDocument docx;
  const AssemblyCounts counts = AssembleDocument(pages, options, docx, &outline);
  result.paragraphs = counts.paragraphs;
  result.images = std::max(0, counts.pictures - result.scannedPages);
  docx.title = ReadTitle(document);
  if (docx.title.empty()) docx.title = PathToUtf8(inputPath.stem());
  std::vector<PageContent>().swap(pages);

  std::vector<uint8_t> package;
  BuildPackage(docx, package);
  std::string message;
  if (!CommitOutput(outputPath, package, message)) {
    result.error = message;
    return false;
  }
  result.ok = true;
  return true;
}

}  // namespace

ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder) {
  ConvertResult result;
  try {
    PdfDocument document;
    std::string message;
    uint32_t code = 0;
    if (!LoadDocument(inputPath, options.password, document, message, &code)) {
      if (code != 0) {
        result.passwordRequired = (code == kPdfErrPassword);
        result.error = (code == kPdfErrPassword && !options.password.empty())
                           ? "Wrong password"
                           : PdfErrorText(code);
      } else {
        result.error = message;
      }
      return result;
    }
    RunPipeline(document, inputPath, outputPath, options, progress, encoder, result);
  } catch (const std::exception& e) {
    result.ok = false;
    result.error = e.what();
  } catch (...) {
    result.ok = false;
    result.error = "Unexpected internal error";
  }
  return result;
}

}  // namespace leaf
