// SPDX-License-Identifier: BSD-3-Clause
// Opening a PDF through PDFium: from disk on demand, or from bytes in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace leaf {

// PDFium's load error codes, as LoadDocument reports them.
enum PdfError : uint32_t {
  kPdfErrUnknown = 1,
  kPdfErrFile = 2,
  kPdfErrFormat = 3,
  kPdfErrPassword = 4,
  kPdfErrSecurity = 5,
  kPdfErrPage = 6,
};

// The largest PDF PDFium's file-access record can describe: its length field
// is 32 bits wide.
inline constexpr uint64_t kLargestPdfBytes = 0xFFFFFFFFull;
// The message for a PDF beyond that size (such a failure has no PDFium code).
inline constexpr char kPdfTooLargeMessage[] = "Files larger than 4 GB are not supported";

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
  friend bool OpenNative(std::unique_ptr<Native>, uint64_t, const std::string&, PdfDocument&,
                         std::string&, uint32_t*);
  std::unique_ptr<Native> native_;
};

// Opens `path` with `password` (empty: none). On failure writes PDFium's
// error code to *code (when given), or, for the one failure without a code,
// a message to `message`.
bool LoadDocument(const std::filesystem::path& path, const std::string& password,
                  PdfDocument& document, std::string& message, uint32_t* code);

// The same for a PDF held in memory (read from a pipe, for instance), with the
// same size limit, codes and message: no bytes count as an empty file. The
// bytes are not copied; they must outlive the document.
bool LoadDocument(std::span<const uint8_t> bytes, const std::string& password,
                  PdfDocument& document, std::string& message, uint32_t* code);

// The document's page count as PDFium reports it (0 or less means none).
int PageCount(const PdfDocument& document);

// English text for a PDFium load error code.
std::string PdfErrorText(uint32_t code);

// The document's Title metadata as UTF-8; empty when there is none.
std::string ReadTitle(const PdfDocument& document);

}  // namespace leaf
