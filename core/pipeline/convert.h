// SPDX-License-Identifier: BSD-3-Clause
// The one entry into the conversion core: one PDF to one Word document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/pipeline/options.h"

namespace leaf {

// Where a conversion reads its PDF: a file read from disk on demand, or
// bytes the caller holds in memory (a PDF that came through a pipe).
struct PdfInput {
  std::filesystem::path path;      // the file, when `bytes` is empty
  std::span<const uint8_t> bytes;  // the PDF in memory; must outlive the call
  bool inMemory = false;
  // The document's title when the PDF has none: the file's stem, or what the
  // caller gives for bytes (nothing by default: they have no name).
  std::string fallbackTitle;

  static PdfInput File(const std::filesystem::path& path);
  static PdfInput Memory(std::span<const uint8_t> bytes, std::string fallbackTitle = {});
};

// Where the package goes. Made from a function, which takes the finished
// package and stores it (false with the error's code when it could not),
// called once, only after the whole package was built in memory. Made
// by CommitTo, the package is written into the partial file as it is made.
class PackageWriter {
 public:
  using WholePackage =
      std::function<bool(const std::vector<uint8_t>& package, ConversionError& error)>;

  template <typename Function>
    requires std::is_invocable_r_v<bool, Function&, const std::vector<uint8_t>&, ConversionError&>
  PackageWriter(Function whole) : whole_(std::move(whole)) {}  // NOLINT: a function is a writer

  // The function form's function; empty for CommitTo's writer.
  const WholePackage& Whole() const { return whole_; }
  // CommitTo's output path; empty for the function form.
  const std::filesystem::path& OutputPath() const { return outputPath_; }

 private:
  friend PackageWriter CommitTo(const std::filesystem::path& outputPath);
  PackageWriter() = default;
  WholePackage whole_;
  std::filesystem::path outputPath_;
};

// The writer of the path form below: the package goes to outputPath +
// ".partial" while it is made, which is moved onto outputPath only when
// completely written.
PackageWriter CommitTo(const std::filesystem::path& outputPath);

// Runs the whole conversion. PDFium is called on the caller's thread only,
// and so is `progress`, after PDFium has finished each page; our own work on
// the pages (line building, picture encoding) runs on a second thread that
// lives only inside the call, so `encoder` may be called on either thread,
// never on both at once. Never throws: every failure ends in a result with ok
// false and an error code; what was lost in a document written all the same
// is in its warnings. PDFium must have been started (PdfLibrary) by the
// caller. The output is written as outputPath + ".partial" while it is made
// and moved onto outputPath when complete; that file is created before the
// PDF is opened, so an output that cannot be written fails first, and a
// stale one is removed whatever the outcome. With options.keepExisting an
// output that exists (before the PDF is read, or when the document is
// complete) stays as it is: the result says keptExisting.
ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder);

// The same from either kind of input, handing the package to `write`: its
// function is never called when the conversion fails before the package is
// complete, and its partial file never outlives a failure.
// (A name of its own, so that the path form's address stays unambiguous.)
ConvertResult ConvertWith(const PdfInput& input, const PackageWriter& write, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder);

}  // namespace leaf
