#include "core/pipeline/convert.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "core/docx/docx_document.h"
#include "core/docx/large_buffers.h"
#include "core/docx/package.h"
#include "core/layout/blocks.h"
#include "core/layout/doc_stats.h"
#include "core/layout/running_headers.h"
#include "core/pdf/extract_page.h"
#include "core/pdf/page_content.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/output_commit.h"
#include "core/pipeline/paths.h"

namespace leaf {
namespace {

// A generous estimate of the body's markup, so that it is reserved once: a
// long document's body runs to tens of megabytes, and growing it step by
// step would copy it and touch new memory each time. Memory reserved but
// never written costs nothing. Short of the estimate, the body simply grows.
size_t EstimateBodyBytes(const std::vector<PageContent>& pages) {
  size_t bytes = 4096;
  for (const PageContent& page : pages) {
    bytes += 2048 * page.images.size();
    for (const TextLine& line : page.lines) bytes += 150 + line.text.size() + 200 * line.runs.size();
  }
  return bytes;
}

// Everything after loading; returns false with result.error set on failure.
bool RunPipeline(const PdfDocument& document, const std::filesystem::path& inputPath,
                 const std::filesystem::path& outputPath, const Options& options,
                 const ProgressCallback& progress, const ImageEncoder& encoder,
                 ConvertResult& result) {
  const int count = PageCount(document);
  result.pages = count;
  std::vector<PageContent> pages(count > 0 ? static_cast<size_t>(count) : 0);

  PageExtractionContext context;
  context.document = document.handle;
  context.options = &options;
  context.encoder = &encoder;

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

  if (options.removeHeaders) RemoveRunningHeaders(pages);
  const DocumentStats stats = ComputeDocumentStats(pages);

  DocxDocument docx;
  const SectionGeometry geometry = ComputeSectionGeometry(pages);
  docx.SetPageGeometry(geometry.width, geometry.height, geometry.left, geometry.right,
                       geometry.top, geometry.bottom);
  docx.SetBodyFont(stats.defaultFont.empty() ? std::string("Calibri") : stats.defaultFont,
                   stats.bodySize);
  docx.title = ReadTitle(document.handle);
  if (docx.title.empty()) docx.title = PathToUtf8(inputPath.stem());

  docx.body.reserve(EstimateBodyBytes(pages));
  AdviseLargeBuffer(docx.body.data(), docx.body.capacity());
  bool firstOfDocument = true;
  for (PageContent& page : pages) {
    std::vector<BodyItem> items = BuildBlocks(page, stats, options);
    bool firstOfPage = true;
    for (BodyItem& item : items) {
      const bool pageBreak =
          !firstOfDocument && firstOfPage && (options.pageBreaks || page.scanned);
      if (!item.isPicture) {
        item.block.pageBreakBefore = pageBreak;
        docx.AddParagraph(item.block);
        ++result.paragraphs;
      } else if (item.picture) {
        // Each picture is written once and its page is released right after,
        // so its bytes move into the document instead of being copied.
        PageImage& image = page.images[static_cast<size_t>(item.picture - page.images.data())];
        const int32_t alignment = PictureAlignment(page, image.left, image.right);
        docx.AddPicture(std::move(image.encoded.data), image.encoded.extension,
                        image.right - image.left, image.top - image.bottom, alignment, pageBreak);
        ++result.images;
      }
      firstOfDocument = false;
      firstOfPage = false;
    }
    items.clear();
    page = PageContent{};  // written: its text and pictures are no longer needed
  }
  result.images = std::max(0, result.images - result.scannedPages);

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
