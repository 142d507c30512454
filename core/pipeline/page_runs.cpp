// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/page_runs.h"

#include "core/pdf/pdf_document.h"
#include "core/pipeline/page_pipeline.h"
#include "core/pipeline/page_record_format.h"

namespace leaf {

struct PageRunReader::Document {
  PdfDocument pdf;
};

PageRunReader::PageRunReader() : document_(std::make_unique<Document>()) {}
PageRunReader::~PageRunReader() = default;

bool PageRunReader::Open(const std::filesystem::path& path, const std::string& password,
                         ConversionError& error) {
  const LoadResult load = LoadDocument(path, password, document_->pdf);
  if (load.loaded()) return true;
  // The converting process opened the same file a moment ago: any failure
  // here is the file changing under it, told as the file not opening.
  error.code = ErrorCode::kCannotOpenFile;
  return false;
}

int PageRunReader::PageCount() const { return leaf::PageCount(document_->pdf); }

bool PageRunReader::Read(int first, int count, const Options& options,
                         const ProgressCallback& progress, const ImageEncoder& encoder,
                         std::vector<uint8_t>& bytes) {
  const int pages = PageCount();
  if (first < 0 || count < 0 || first > pages || count > pages - first) return false;
  bool cancelled = false;
  const PageRun run =
      ReadPageRun(document_->pdf, options, progress, encoder, first, count, cancelled);
  if (cancelled) return false;
  EncodePageRun(run, bytes);
  return true;
}

}  // namespace leaf
