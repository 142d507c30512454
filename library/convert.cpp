// SPDX-License-Identifier: BSD-3-Clause
// The public Convert on the core's: PDFium started once for the process, one
// conversion at a time, the core's codes worded by the programs' own texts.
#include <leafpress/leafpress.h>

#include <exception>
#include <mutex>
#include <span>
#include <utility>

#include "core/base/same_file.h"
#include "core/pipeline/convert.h"
#include "core/pipeline/front_end.h"
#include "library/options_impl.h"
#include "messages/message_texts.h"

namespace leafpress {
namespace {

// The public codes are the core's, value for value.
static_assert(static_cast<int>(WarningCode::kScanNotReadLowConfidence) ==
              static_cast<int>(leaf::kLastWarningCode));
static_assert(static_cast<int>(ErrorCode::kOther) == static_cast<int>(leaf::kLastErrorCode));

// PDFium keeps process-wide state and serves one thread: it is started on
// first use and stays started, and conversions take turns.
std::mutex& ConversionTurn() {
  static std::mutex turn;
  return turn;
}

void StartPdfium() {
  // Ended when the process ends (static destruction), after the last use.
  static leaf::PdfLibrary library;
}

[[noreturn]] void Throw(const leaf::ConversionError& error) {
  const auto code = static_cast<ErrorCode>(error.code);
  const std::string message = leaf::ErrorText(error);
  switch (error.code) {
    case leaf::ErrorCode::kPasswordRequired:
    case leaf::ErrorCode::kWrongPassword: throw PasswordError(code, message, error.page);
    case leaf::ErrorCode::kCancelled: throw CancelledError(code, message, error.page);
    default: throw ConversionError(code, message, error.page);
  }
}

Result PublicResult(const leaf::ConvertResult& result) {
  Result out;
  out.keptExisting = result.keptExisting;
  out.pages = result.pages;
  out.paragraphs = result.paragraphs;
  out.images = result.images;
  out.scannedPages = result.scannedPages;
  for (const leaf::Warning& warning : result.warnings) {
    out.warnings.push_back({static_cast<WarningCode>(warning.code), warning.page, warning.count,
                            warning.limit, leaf::WarningText(warning)});
  }
  return out;
}

}  // namespace

const char* Version() { return LEAFPRESS_VERSION; }

ConversionError::ConversionError(ErrorCode code, const std::string& message, int32_t page)
    : std::runtime_error(message), code_(code), page_(page) {}
ConversionError::~ConversionError() = default;
PasswordError::~PasswordError() = default;
CancelledError::~CancelledError() = default;

Result Convert(const Input& input, const Output& output, const Options& options,
               const Callbacks& callbacks) {
  if (input.inMemory && !input.data && input.size > 0) {
    throw std::invalid_argument("the input's bytes are missing");
  }
  if (!output.buffer && output.path.empty()) throw std::invalid_argument("no output named");
  // The document would replace the PDF it is made from, which the caller
  // then has lost: refused, as the command line refuses it.
  if (!input.inMemory && !output.buffer && leaf::IsSameFile(input.path, output.path)) {
    leaf::ConversionError refused;
    refused.code = leaf::ErrorCode::kOther;
    refused.detail = "refusing to write the document over its own PDF: name another output file";
    Throw(refused);
  }
  const leaf::PdfInput pdf =
      input.inMemory
          ? leaf::PdfInput::Memory(std::span<const uint8_t>(input.data, input.size), input.fallbackTitle)
          : leaf::PdfInput::File(input.path);

  // The package reaches the caller's buffer only when the conversion succeeds.
  std::vector<uint8_t> package;
  const leaf::PackageWriter write =
      output.buffer ? leaf::PackageWriter([&package](const std::vector<uint8_t>& whole,
                                                      leaf::ConversionError&) {
        package = whole;
        return true;
      })
                    : leaf::CommitTo(output.path);

  // What a callback throws cancels the conversion (the core must not be
  // unwound) and is thrown again once it has cleaned up.
  std::exception_ptr thrown;
  const leaf::ProgressCallback progress = [&](int page, int count) {
    if (thrown) return false;
    if (!callbacks.progress) return true;
    try {
      return callbacks.progress(page, count);
    } catch (...) {
      thrown = std::current_exception();
      return false;
    }
  };

  leaf::Options coreOptions = options.impl().options;
  leaf::ConvertResult result;
  {
    const std::lock_guard<std::mutex> turn(ConversionTurn());
    StartPdfium();
    result = leaf::ConvertWith(pdf, write, coreOptions, progress, leaf::EncodeImage);
    for (int attempt = 1; result.passwordRequired && callbacks.password && attempt <= kPasswordAttempts;
         ++attempt) {
      std::optional<std::string> password = callbacks.password(attempt);
      if (!password || password->empty()) break;
      coreOptions.password = std::move(*password);
      result = leaf::ConvertWith(pdf, write, coreOptions, progress, leaf::EncodeImage);
    }
  }
  if (thrown) std::rethrow_exception(thrown);
  if (result.keptExisting) return PublicResult(result);
  if (!result.ok) Throw(result.error);
  if (output.buffer) *output.buffer = std::move(package);
  return PublicResult(result);
}

}  // namespace leafpress
