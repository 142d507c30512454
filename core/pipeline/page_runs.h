// SPDX-License-Identifier: BSD-3-Clause
// One document read by several processes at once (PDFium is not thread-safe,
// but every process can open the same file): page workers each read runs of
// pages and send them as bytes (page_record_format.h); the converting
// process joins them in page order and goes on with the document-wide
// stages as if it had read every page itself. The processes themselves are
// the program's: the core only reads runs and takes their bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "core/pipeline/options.h"

namespace leaf {

// Hands the bytes of one run to the conversion; false when they cannot be
// read back (the conversion then fails).
using TakeRunBytes = std::function<bool(std::span<const uint8_t> bytes)>;

// Reads every page of a document elsewhere: hands the bytes of runs that
// together cover pages [0, pageCount), each once and in any order, to
// `take`, calling `progress` with the pages done as runs come in. `password`
// is the one the document opened with (empty when it opened without one).
// False with `error` set when the pages could not all be read (kCancelled
// when progress said stop).
using ReadPagesElsewhere =
    std::function<bool(int pageCount, const std::string& password,
                       const ProgressCallback& progress, const TakeRunBytes& take,
                       ConversionError& error)>;

struct PagesElsewhere {
  ReadPagesElsewhere read;
  // Documents with fewer pages are read by the converting process itself:
  // below this, what the workers save is less than what loading the
  // document once more in each costs.
  int32_t leastPages = 0;
};

// Convert's file form with its pages read elsewhere when the document has
// at least elsewhere.leastPages pages. The package is the same, byte for
// byte, as the one ConvertWith writes.
ConvertResult ConvertWithPagesElsewhere(const PdfInput& input, const PackageWriter& write,
                                        const Options& options, const ProgressCallback& progress,
                                        const ImageEncoder& encoder,
                                        const PagesElsewhere& elsewhere);

// The page worker's side: the document opened once, read run by run.
class PageRunReader {
 public:
  PageRunReader();
  ~PageRunReader();
  PageRunReader(const PageRunReader&) = delete;
  PageRunReader& operator=(const PageRunReader&) = delete;

  // Opens the PDF file with the password; false with the error's code.
  bool Open(const std::filesystem::path& path, const std::string& password,
            ConversionError& error);
  int PageCount() const;

  // Reads pages [first, first + count) (within the document) and appends
  // the run's bytes. `progress` may stop it (false: nothing appended).
  bool Read(int first, int count, const Options& options, const ProgressCallback& progress,
            const ImageEncoder& encoder, std::vector<uint8_t>& bytes);

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace leaf
