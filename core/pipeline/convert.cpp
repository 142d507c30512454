// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/convert.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/paths.h"
#include "core/docx/docx_document.h"
#include "core/docx/package.h"
#include "core/docx/zip_writer.h"
#include "core/layout/document/code_page_text.h"
#include "core/pdf/outline_reader.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/document_assembly.h"
#include "core/pipeline/deflate_thread.h"
#include "core/pipeline/page_pipeline.h"
#include "core/pipeline/page_record_format.h"
#include "core/pipeline/page_runs.h"
#include "core/pipeline/output_commit.h"

namespace leaf {
namespace {

// Writes the planned document as the package, page by page: into the
// partial file (when there is one) as the markup is made, or in memory for
// a writer that takes the whole package. A stored document part without the
// structure goes into the package page by page. Any other waits for the
// members before it (which name the structure's links and lists, known only
// once it is written, and which a streamed deflated member could not follow):
// deflated on a thread of its own as the pages are written, else held whole.
// The pictures go to the file one by one. False with result.error set on
// failure.
bool WritePackage(DocumentPlan& plan, std::vector<PageContent>& pages, const RawOutline& outline,
                  const PackageWriter& write, PartialOutput* partial, const Options& options,
                  DocxDocument& docx, ConvertResult& result) {
  ZipWriter zip;
  zip.sink = partial;
  const bool streamed = !options.compress && !options.structure;
  AssemblyCounts counts;
  if (streamed) {
    BeginPackage(docx, plan.media, zip);
    counts = WriteDocument(plan, pages, options, docx,
                           [&docx, &zip] { WriteSettledBody(docx, zip); }, &outline);
    FinishPackage(docx, plan.media, zip);
  } else if (options.compress) {
    // The document part is deflated on another core as its pages are
    // written, and added whole after the members that name its contents.
    DeflateThread documentPart;
    documentPart.Append(DocumentHead(docx.formControls));
    counts = WriteDocument(plan, pages, options, docx,
                           [&docx, &documentPart] { documentPart.Append(docx.TakeSettledBody()); },
                           &outline);
    documentPart.Append(docx.TakeDocumentEnd());
    AddPackageMembers(docx, zip, ZipCompression::kDeflate, &documentPart.Finish());
  } else {
    counts = WriteDocument(plan, pages, options, docx, {}, &outline);
    AddPackageMembers(docx, zip, ZipCompression::kStore);
  }
  std::vector<uint8_t> package = zip.Finish();
  result.paragraphs = counts.paragraphs;
  result.images = std::max(0, counts.pictures - result.scannedPages);
  ConversionError failure;
  const bool stored = partial ? partial->Commit(failure) : write.Whole()(package, failure);
  if (!stored) {
    // A document that appeared while this one was made is kept as asked.
    result.keptExisting = partial && partial->keptExisting();
    result.error = failure;
    // A writer that failed without saying why still failed.
    if (!result.keptExisting && !result.error.failed()) result.error.code = ErrorCode::kUnexpected;
    return false;
  }
  result.ok = true;
  return true;
}

// The pages read by page workers, joined as if read here. False with
// result.error set when they could not all be read.
bool ReadElsewhere(const PagesElsewhere& elsewhere, int count, const std::string& password,
                   const ProgressCallback& progress, std::vector<PageContent>& pages,
                   PagesRead& read, ConvertResult& result) {
  std::vector<PageRun> runs;
  std::vector<char> covered(static_cast<size_t>(count), 0);
  bool fits = true;
  const TakeRunBytes take = [&](std::span<const uint8_t> bytes) {
    PageRun run;
    fits = fits && DecodePageRun(bytes, run) && run.first < count &&
           run.pages.size() <= static_cast<size_t>(count - run.first);
    for (size_t k = 0; fits && k < run.pages.size(); ++k) {
      char& page = covered[static_cast<size_t>(run.first) + k];
      fits = page == 0;
      page = 1;
    }
    if (fits) runs.push_back(std::move(run));
    return fits;
  };
  ConversionError error;
  const bool done = elsewhere.read(count, password, progress, take, error);
  if (done && fits && std::find(covered.begin(), covered.end(), 0) != covered.end()) fits = false;
  if (!done || !fits) {
    result.error = error;
    if (error.code == ErrorCode::kCancelled) result.cancelled = true;
    // Runs that do not fit the document are a fault of ours, not the PDF's.
    if (!result.error.failed()) {
      result.error = ConversionError{ErrorCode::kUnexpected, 0, 0,
                                     "A page worker sent pages that do not fit the document"};
    }
    return false;
  }
  std::sort(runs.begin(), runs.end(),
            [](const PageRun& a, const PageRun& b) { return a.first < b.first; });
  FontFamilyNumbers families;
  read = JoinPageRuns(runs, pages, result.warnings, families);
  return true;
}

// Everything after loading; returns false with result.error set on failure.
bool RunPipeline(const PdfDocument& document, const PdfInput& input,
                 const PackageWriter& write, PartialOutput* partial, const Options& options,
                 const ProgressCallback& progress, const ImageEncoder& encoder,
                 const PagesElsewhere* elsewhere, const std::string& password,
                 ConvertResult& result) {
  const int count = PageCount(document);
  result.pages = count;
  std::vector<PageContent> pages(count > 0 ? static_cast<size_t>(count) : 0);
  // The outline belongs to the whole document: read once, before the pages.
  const RawOutline outline = options.structure ? ReadOutline(document) : RawOutline();

  // A damaged file read with a rebuilt cross-reference is told first: the
  // pages it lost follow as pages that could not be loaded, and those whose
  // content it lost as blank ones.
  if (document.Repaired()) result.warnings.push_back(Warning{0, WarningCode::kDocumentRebuilt});
  PagesRead read;
  if (elsewhere && elsewhere->read && count >= elsewhere->leastPages && count > 0) {
    if (!ReadElsewhere(*elsewhere, count, password, progress, pages, read, result)) return false;
  } else {
    read = ReadAllPages(document, options, progress, encoder, pages, result.warnings);
  }
  if (document.Repaired()) {
    std::vector<Warning> blank;
    for (int page : read.blank) blank.push_back(Warning{page, WarningCode::kPageBlank});
    result.warnings.insert(result.warnings.begin() + 1, blank.begin(), blank.end());
  }
  result.scannedPages = read.scanned;
  if (read.cancelled) {
    result.cancelled = true;
    result.error.code = ErrorCode::kCancelled;
    return false;
  }
  // Not one page could be read: there is nothing to write.
  if (count > 0 && read.loaded == 0) {
    result.error.code = ErrorCode::kPageNotLoaded;
    result.error.page = read.firstMissing;
    return false;
  }

  // Fonts whose whole text is eight-bit text of another code page, read as
  // Latin-1 for want of a map, are read in their code page before the plan.
  const std::vector<Warning> recoded = ReadFontsInCodePages(pages, read.unmappedBytes);
  result.warnings.insert(result.warnings.end(), recoded.begin(), recoded.end());

  DocxDocument docx;
  // Each form field has a style of its own in its page's style table.
  docx.formControls = std::any_of(pages.begin(), pages.end(), [](const PageContent& page) {
    return std::any_of(page.styles.begin(), page.styles.end(),
                       [](const TextRun& style) { return style.control != nullptr; });
  });
  DocumentPlan plan = PlanDocument(pages, options, docx);
  docx.title = ReadTitle(document);
  if (docx.title.empty()) docx.title = input.fallbackTitle;
  return WritePackage(plan, pages, outline, write, partial, options, docx, result);
}

// The failure for a document that did not load: PDFium's reasons in the
// core's own terms.
ConversionError LoadFailure(const LoadResult& load, bool passwordGiven) {
  ConversionError error;
  switch (load.outcome) {
    case LoadOutcome::kLoaded: break;
    case LoadOutcome::kUnreadable: error.code = ErrorCode::kCannotOpenFile; break;
    case LoadOutcome::kDamaged: error.code = ErrorCode::kNotPdf; break;
    case LoadOutcome::kNeedsPassword:
      error.code = passwordGiven ? ErrorCode::kWrongPassword : ErrorCode::kPasswordRequired;
      break;
    case LoadOutcome::kUnsupportedSecurity: error.code = ErrorCode::kUnsupportedSecurity; break;
    case LoadOutcome::kTooLarge: error.code = ErrorCode::kPdfTooLarge; break;
    case LoadOutcome::kContentError: error.code = ErrorCode::kPdfContentError; break;
    case LoadOutcome::kUnknown:
      error.code = ErrorCode::kPdfUnknownError;
      error.number = load.libraryError;
      break;
  }
  return error;
}

ConvertResult ConvertFrom(const PdfInput& input, const PackageWriter& write,
                          const Options& options, const ProgressCallback& progress,
                          const ImageEncoder& encoder, const PagesElsewhere* elsewhere);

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
  PackageWriter writer;
  writer.outputPath_ = outputPath;
  return writer;
}

ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder) {
  return ConvertWith(PdfInput::File(inputPath), CommitTo(outputPath), options, progress, encoder);
}

ConvertResult ConvertWith(const PdfInput& input, const PackageWriter& write, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder) {
  return ConvertFrom(input, write, options, progress, encoder, nullptr);
}

ConvertResult ConvertWithPagesElsewhere(const PdfInput& input, const PackageWriter& write,
                                        const Options& options, const ProgressCallback& progress,
                                        const ImageEncoder& encoder,
                                        const PagesElsewhere& elsewhere) {
  // Workers open the file themselves: bytes held in memory are read here.
  return ConvertFrom(input, write, options, progress, encoder,
                     input.inMemory ? nullptr : &elsewhere);
}

namespace {

ConvertResult ConvertFrom(const PdfInput& input, const PackageWriter& write,
                          const Options& options, const ProgressCallback& progress,
                          const ImageEncoder& encoder, const PagesElsewhere* elsewhere) {
  ConvertResult result;
  // A document to keep is kept before the PDF is read at all.
  if (options.keepExisting && !write.OutputPath().empty()) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(write.OutputPath(), ec))) {
      result.keptExisting = true;
      return result;
    }
  }
  try {
    // The partial file is made before anything is read: an output that
    // cannot be written fails at once, not after every page was converted,
    // and a stale partial file of this target goes whatever the outcome.
    std::optional<PartialOutput> partial;
    if (!write.OutputPath().empty()) {
      partial.emplace(write.OutputPath(), !options.keepExisting);
      if (!partial->Open(result.error)) return result;
    }
    PdfDocument document;
    const auto load = [&](const std::string& password) {
      return input.inMemory ? LoadDocument(input.bytes, password, document)
                            : LoadDocument(input.path, password, document);
    };
    const LoadResult loaded = load(options.password);
    // A file protected by an owner password only opens without one: a
    // password meant for other files must not lose it.
    const bool openedWithout = loaded.outcome == LoadOutcome::kNeedsPassword &&
                               !options.password.empty() && load(std::string()).loaded();
    if (!loaded.loaded() && !openedWithout) {
      result.passwordRequired = loaded.outcome == LoadOutcome::kNeedsPassword;
      result.error = LoadFailure(loaded, !options.password.empty());
      return result;
    }
    RunPipeline(document, input, write, partial ? &*partial : nullptr, options, progress, encoder,
                elsewhere, openedWithout ? std::string() : options.password, result);
  } catch (const ArchiveTooLarge&) {
    result.ok = false;
    result.error = ConversionError{.code = ErrorCode::kOutputTooLarge};
  } catch (const std::bad_alloc&) {
    result.ok = false;
    result.error = ConversionError{.code = ErrorCode::kOutOfMemory};
  } catch (const std::exception& e) {
    // Anything else is unexpected: a broken rule of our own, or a callback's
    // exception (the caller's encoder, say), whose words are all there is to
    // tell.
    result.ok = false;
    result.error = ConversionError{ErrorCode::kUnexpected, 0, 0, e.what()};
  } catch (...) {
    result.ok = false;
    result.error = ConversionError{.code = ErrorCode::kUnexpected};
  }
  return result;
}

}  // namespace

}  // namespace leaf
