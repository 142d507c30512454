// SPDX-License-Identifier: BSD-3-Clause
// The one entry into the conversion core: one PDF to one Word document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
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

// Takes the finished package and stores it; false with a user-facing message
// when it could not. Called once, only after the whole package was built.
using PackageWriter =
    std::function<bool(const std::vector<uint8_t>& package, std::string& message)>;

// The writer of the path form below: the package goes to outputPath +
// ".partial", which is moved onto outputPath only when completely written.
PackageWriter CommitTo(const std::filesystem::path& outputPath);

// Runs the whole conversion on the caller's thread. Never throws: every
// failure ends in a result with ok false and a message. PDFium must have been
// started (PdfLibrary) by the caller. The output is written as
// outputPath + ".partial" and moved onto outputPath when complete.
ConvertResult Convert(const std::filesystem::path& inputPath,
                      const std::filesystem::path& outputPath, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder);

// The same from either kind of input, handing the package to `write`, which
// is never called when the conversion fails before the package is complete.
// (A name of its own, so that the path form's address stays unambiguous.)
ConvertResult ConvertWith(const PdfInput& input, const PackageWriter& write, const Options& options,
                      const ProgressCallback& progress, const ImageEncoder& encoder);

}  // namespace leaf
