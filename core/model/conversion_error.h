// SPDX-License-Identifier: BSD-3-Clause
// Why a conversion ended without a document, as a code with its numbers;
// the programs word it for people (messages/).
#pragma once

#include <cstdint>
#include <string>

namespace leaf {

// The numbers a code uses are named beside it.
enum class ErrorCode : uint8_t {
  kNone,
  kCannotOpenFile,         // the PDF cannot be opened or read
  kNotPdf,                 // not a PDF, or one too damaged to load
  kPasswordRequired,       // encrypted, and no password was given
  kWrongPassword,          // encrypted, and the password given does not open it
  kUnsupportedSecurity,    // encrypted by a scheme PDFium does not know
  kPdfTooLarge,            // beyond the largest size PDFium can be handed
  kPdfContentError,        // PDFium refused the document's page tree
  kPdfUnknownError,        // number: PDFium's own error number
  kPageNotLoaded,          // page: the first page that could not; none could
  kCancelled,              // the progress callback said stop
  kCannotWrite,            // number: the system's error number (errno)
  kCannotReplace,          // the finished file could not be moved onto the output
  kOutputTooLarge,         // the package would pass the ZIP format's 4 GB
  kOutOfMemory,            // memory ran out
  kCannotReadInput,        // a PDF piped in could not be read
  kCannotWriteStandardOutput,  // the document could not go to standard output
  kUnexpected,             // detail: what the unexpected exception said, if anything
  kOther,                  // detail: a program's own message, already worded
  // Made by a program that runs each conversion in a worker process, about
  // that process; never by a conversion itself.
  kConverterNotStarted,  // the worker process could not be started
  kConverterStopped,     // number: the signal that ended it; it left no result
};
// The last code a conversion gives, for readers of codes that crossed a
// process boundary (the worker's own codes come after it).
inline constexpr ErrorCode kLastErrorCode = ErrorCode::kOther;

struct ConversionError {
  ErrorCode code = ErrorCode::kNone;
  int32_t page = 0;     // 1-based
  uint32_t number = 0;  // as the code says
  std::string detail{};  // as the code says; UTF-8

  bool failed() const { return code != ErrorCode::kNone; }
  bool operator==(const ConversionError&) const = default;
};

}  // namespace leaf
