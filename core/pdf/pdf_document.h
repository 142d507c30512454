// SPDX-License-Identifier: BSD-3-Clause
// Opening a PDF through PDFium: from disk on demand, or from bytes in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace leaf {

// How loading a PDF ended. PDFium's own error numbers stay in this folder.
enum class LoadOutcome : uint8_t {
  kLoaded,
  kUnreadable,           // the file cannot be opened or read
  kDamaged,              // not a PDF (an empty file included), or too damaged to load
  kNeedsPassword,        // encrypted, and the password (or none) does not open it
  kUnsupportedSecurity,  // encrypted by a scheme PDFium does not know
  kTooLarge,             // beyond kLargestPdfBytes
  kContentError,         // PDFium refused the page tree
  kUnknown,              // any other refusal: `libraryError` tells which
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::kLoaded;
  uint32_t libraryError = 0;  // kUnknown: PDFium's number, for the report

  bool loaded() const { return outcome == LoadOutcome::kLoaded; }
};

// The largest PDF PDFium's file-access record can describe: its length field
// is 32 bits wide.
inline constexpr uint64_t kLargestPdfBytes = 0xFFFFFFFFull;

// An opened PDF. What PDFium holds of it stays inside core/pdf
// (pdf_native.h); everyone else passes the record along.
class PdfDocument {
 public:
  struct Native;

  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  bool IsOpen() const;
  // Whether PDFium read it only with a cross-reference rebuilt from its
  // objects (the file was damaged): pages whose objects were lost are missing.
  bool Repaired() const;
  Native* native() const { return native_.get(); }

 private:
  friend LoadResult OpenNative(std::unique_ptr<Native>, uint64_t, const std::string&,
                               PdfDocument&);
  std::unique_ptr<Native> native_;
};

// Opens `path` with `password` (empty: none).
LoadResult LoadDocument(const std::filesystem::path& path, const std::string& password,
                        PdfDocument& document);

// The same for a PDF held in memory (read from a pipe, for instance), with the
// same size limit and outcomes: no bytes count as an empty file. The bytes
// are not copied; they must outlive the document.
LoadResult LoadDocument(std::span<const uint8_t> bytes, const std::string& password,
                        PdfDocument& document);

// The document's page count as PDFium reports it (0 or less means none).
int PageCount(const PdfDocument& document);

// The document's Title metadata as UTF-8; empty when there is none.
std::string ReadTitle(const PdfDocument& document);

// The language the document declares for its text (/Lang, a tag such as
// "de-CH"); empty when it declares none.
std::string ReadLanguage(const PdfDocument& document);

}  // namespace leaf
