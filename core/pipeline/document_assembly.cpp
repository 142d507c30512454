#include "core/pipeline/document_assembly.h"

#include <string>
#include <utility>

#include "core/base/large_buffers.h"
#include "core/layout/blocks.h"
#include "core/layout/bold_weights.h"
#include "core/layout/doc_stats.h"
#include "core/layout/page_geometry.h"
#include "core/layout/running_headers.h"

namespace leaf {
namespace {

// The font of the styles part when the document has no text.
constexpr const char* kFallbackBodyFont = "Calibri";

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

}  // namespace

AssemblyCounts AssembleDocument(std::vector<PageContent>& pages, const Options& options,
                                DocxDocument& docx) {
  if (options.removeHeaders) RemoveRunningHeaders(pages);
  ResolveBoldByWeight(pages);
  const DocumentStats stats = ComputeDocumentStats(pages);

  const SectionGeometry geometry = ComputeSectionGeometry(pages);
  docx.SetPageGeometry(geometry.width, geometry.height, geometry.left, geometry.right,
                       geometry.top, geometry.bottom);
  docx.SetBodyFont(stats.defaultFont.empty() ? std::string(kFallbackBodyFont) : stats.defaultFont,
                   stats.bodySize);

  docx.body.reserve(EstimateBodyBytes(pages));
  AdviseLargeBuffer(docx.body.data(), docx.body.capacity());
  AssemblyCounts counts;
  bool firstOfDocument = true;
  for (PageContent& page : pages) {
    std::vector<BodyItem> items = BuildBlocks(page, stats, options);
    bool firstOfPage = true;
    for (BodyItem& item : items) {
      const bool pageBreak =
          !firstOfDocument && firstOfPage && (options.pageBreaks || page.scanned);
      if (item.kind == BodyItemKind::kParagraph) {
        item.block.pageBreakBefore = pageBreak;
        docx.AddParagraph(item.block);
        ++counts.paragraphs;
      } else {
        // Each picture is written once and its page is released right after,
        // so its bytes move into the document instead of being copied.
        PageImage& image = page.images[item.picture.image];
        docx.AddPicture(std::move(image.encoded.data), image.encoded.extension,
                        image.right - image.left, image.top - image.bottom,
                        item.picture.alignment, pageBreak);
        ++counts.pictures;
      }
      firstOfDocument = false;
      firstOfPage = false;
    }
    items.clear();
    page = PageContent{};  // written: its text and pictures are no longer needed
  }
  return counts;
}

}  // namespace leaf
