// SPDX-License-Identifier: BSD-3-Clause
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
bool RunPipeline(const PdfDocument& document, const PdfInput& input,
                 const PackageWriter& write, const Options& options,
                 const ProgressCallback& progress, const ImageEncoder& encoder,
                 ConvertResult& result) {
  const int count = PageCount(document);
  result.pages = count;
  std::vector<PageContent> pages(count > 0 ? static_cast<size_t>(count) : 0);
  // The outline belongs to the whole document: read once, before the pages.
  const RawOutline outline = options.structure ? ReadOutline(document) : RawOutline();

  {
    PageExtractionContext context(document, options, encoder);
    std::string firstFailure;
    int loaded = 0;
    for (int i = 0; i < count; ++i) {
      std::string message;
      if (ExtractPage(context, i, pages[i], message, result.warnings)) {
        ++loaded;
      } else {
        // One broken page does not cost the others: it is left out and told.
        if (firstFailure.empty()) firstFailure = message;
        result.warnings.push_back(
            Warning{i + 1, "the page could not be loaded; it is missing from the document"});
      }
      if (pages[i].scanned) ++result.scannedPages;
      if (progress && !progress(i + 1, count)) {
        result.cancelled = true;
        result.error = "Cancelled";
        return false;
      }
    }
    // Not one page could be read: there is nothing to write.
    if (count > 0 && loaded == 0) {
      result.error = firstFailure;
      return false;
    }
  }

  DocxDocument docx;
  const AssemblyCounts counts = AssembleDocument(pages, options, docx, &outline);
  result.paragraphs = counts.paragraphs;
  result.images = std::max(0, counts.pictures - result.scannedPages);
  docx.title = ReadTitle(document);
  if (docx.title.empty()) docx.title = input.fallbackTitle;
  std::vector<PageContent>().swap(pages);

  std::vector<uint8_t> package;
  BuildPackage(docx, package,
               options.compress ? ZipCompression::kDeflate : ZipCompression::kStore);
  std::string message;
  if (!write(package, message)) {
    result.error = message;
    return false;
  }
  result.ok = true;
  return true;
}

}  // namespace

PdfInput PdfInput::File(const std::filesystem::path& path) {
  PdfInput input;
  input.path = path;
  input.fallbackTitle = PathToUtf8(path.stem());
  return input;
}

PdfInput PdfInput::Memory(std::span<const uint8_t> bytes, std::string fallbackTitle) {
  PdfInput input;
  input.bytes = bytes;
  input.inMemory = true;
  input.fallbackTitle = std::move(fallbackTitle);
  return input;
}

PackageWriter CommitTo(const std::filesystem::path& outputPath) {
  return [outputPath](const std::vector<uint8_t>& package, std::string& message) {
    return CommitOutput(outputPath, package, message);
  };
}

ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder) {
  return ConvertWith(PdfInput::File(inputPath), CommitTo(outputPath), options, progress, encoder);
}

ConvertResult ConvertWith(const PdfInput& input, const PackageWriter& write, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder) {
  ConvertResult result;
  try {
    PdfDocument document;
    std::string message;
    uint32_t code = 0;
    const auto load = [&](const std::string& password, uint32_t* loadCode) {
      return input.inMemory ? LoadDocument(input.bytes, password, document, message, loadCode)
                            : LoadDocument(input.path, password, document, message, loadCode);
    };
    bool loaded = load(options.password, &code);
    // A file protected by an owner password only opens without one: a
    // password meant for other files must not lose it.
    if (!loaded && code == kPdfErrPassword && !options.password.empty()) {
      uint32_t retryCode = 0;
      loaded = load(std::string(), &retryCode);
    }
    if (!loaded) {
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
    RunPipeline(document, input, write, options, progress, encoder, result);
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
