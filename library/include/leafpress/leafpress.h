// SPDX-License-Identifier: BSD-3-Clause
// Leafpress as a library: converts a PDF document into an editable Word
// document (.docx), from a file or bytes in memory, to a file or bytes in
// memory. This header and leafpress/version.h are the whole public interface;
// it needs C++17.
//
//   #include <leafpress/leafpress.h>
//
//   leafpress::Options options;
//   options.SetSwitch("tables", true);
//   leafpress::Callbacks callbacks;
//   callbacks.progress = [](int done, int count) { return true; };  // false cancels
//   try {
//     leafpress::Result result = leafpress::Convert(
//         leafpress::Input::File("in.pdf"), leafpress::Output::File("out.docx"), options, callbacks);
//   } catch (const leafpress::PasswordError& error) {  // before ConversionError: it is one
//   } catch (const leafpress::ConversionError& error) {
//     std::cerr << error.what() << "\n";  // the command line's words
//   }
//
// Link with Leafpress::leafpress (CMake: find_package(Leafpress)) or
// `pkg-config --cflags --libs leafpress`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <leafpress/version.h>

#if defined(LEAFPRESS_BUILDING)
#define LEAFPRESS_API __attribute__((visibility("default")))
#else
#define LEAFPRESS_API
#endif

namespace leafpress {

// The version of the library loaded at run time, as "0.1.0"; LEAFPRESS_VERSION
// is the one compiled against.
LEAFPRESS_API const char* Version();

// ---- Options ---------------------------------------------------------------

enum class OptionKind : uint8_t {
  kSwitch,  // on or off
  kNumber,  // a whole number within [least, most]
  kText,    // a text
};

// One option a conversion takes, as the command line offers it. `name` is
// the command line's switch without its dashes and without a leading "no-",
// with "_" for "-": "--no-images" is "images" (on unless switched off),
// "--tables" is "tables", "--keep-headers" is "keep_headers", "--dpi" is
// "dpi", "--no-clobber" is "clobber" (off keeps an existing output).
struct OptionInfo {
  std::string name;
  OptionKind kind = OptionKind::kSwitch;
  std::string help;         // the command line's one-line description of its switch ...
  bool helpWhen = true;     // ... which for kSwitch is what this value of the option does
  std::string description;  // the manual page's paragraph
  bool switchDefault = false;
  int32_t numberDefault = 0;
  int32_t least = 0;  // kNumber: the range, both included
  int32_t most = 0;
  std::string textDefault;  // kText: what applies when it is empty, in words
};

// Every option, in the order of the command line's usage text.
LEAFPRESS_API std::vector<OptionInfo> AvailableOptions();

// The options of a conversion; each starts at the command line's default.
// The setters throw std::invalid_argument for a name AvailableOptions does
// not list or an option of another kind, and std::out_of_range for a number
// outside its range or a text the option does not take (see its help).
class LEAFPRESS_API Options {
 public:
  Options();
  ~Options();
  Options(const Options& other);
  Options& operator=(const Options& other);
  Options(Options&&) noexcept;
  Options& operator=(Options&&) noexcept;

  void SetSwitch(std::string_view name, bool on);
  void SetNumber(std::string_view name, int32_t value);
  void SetText(std::string_view name, std::string_view value);
  bool Switch(std::string_view name) const;
  int32_t Number(std::string_view name) const;
  std::string Text(std::string_view name) const;

  // The password to open an encrypted PDF with (UTF-8); empty: none.
  void SetPassword(std::string_view password);

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// ---- Input and output ------------------------------------------------------

// Where the PDF comes from: a file, or bytes the caller keeps alive and
// unchanged until Convert returns.
struct Input {
  std::filesystem::path path;
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool inMemory = false;
  // The document's title when the PDF names none (bytes have no file name).
  std::string fallbackTitle;

  static Input File(std::filesystem::path path) {
    Input input;
    input.path = std::move(path);
    return input;
  }
  static Input Memory(const uint8_t* data, size_t size, std::string fallbackTitle = {}) {
    Input input;
    input.data = data;
    input.size = size;
    input.inMemory = true;
    input.fallbackTitle = std::move(fallbackTitle);
    return input;
  }
};

// Where the Word document goes. A file is written beside itself as
// "<path>.partial" and moved onto the path only when complete: an existing
// document is never left half-written, and stays as it was when the
// conversion fails. A buffer is filled only on success.
struct Output {
  std::filesystem::path path;
  std::vector<uint8_t>* buffer = nullptr;

  static Output File(std::filesystem::path path) {
    Output output;
    output.path = std::move(path);
    return output;
  }
  static Output Memory(std::vector<uint8_t>& buffer) {
    Output output;
    output.buffer = &buffer;
    return output;
  }
};

// ---- Callbacks ---------------------------------------------------------------

struct Callbacks {
  // Called on the calling thread after each page, with the pages done so
  // far and the page count (pages read by OCR may keep the count still for a
  // while); returning false cancels: Convert throws CancelledError and no
  // document is written. May be empty.
  std::function<bool(int pagesDone, int pageCount)> progress;
  // Called when the PDF needs a password and none was set, or the one tried
  // did not open it: attempt counts from 1. Returns the password to try, or
  // nothing to give up (Convert throws PasswordError). It is asked at most
  // kPasswordAttempts times. May be empty.
  std::function<std::optional<std::string>(int attempt)> password;
};

// How often the password callback is asked before Convert gives up.
inline constexpr int kPasswordAttempts = 3;

// ---- Result and errors -----------------------------------------------------

// What a conversion could not carry over while still writing the document.
// The values are stable; new kinds are added at the end.
enum class WarningCode : uint8_t {
  kPicturesUnreadable,
  kPicturesBeyondLimit,
  kPicturesNotEncoded,
  kCharactersBeyondLimit,
  kDrawingBeyondLimit,
  kPageNotRendered,
  kPageNotReloaded,
  kPageMissing,
  kDocumentRebuilt,
  kPageBlank,
  kCharactersUnmapped,
  kTextReadInCodePage,
  kScanNotReadNoLanguage,
  kScanNotReadLowConfidence,
};

struct Warning {
  WarningCode code = WarningCode::kPicturesUnreadable;
  int32_t page = 0;    // 1-based; 0: the whole document
  int64_t count = 0;   // as `text` says
  int64_t limit = 0;
  std::string text;    // English, as the command line words it
};

struct Result {
  // With the "clobber" option off and the output already there: nothing was
  // converted or written, and that is no failure.
  bool keptExisting = false;
  int32_t pages = 0;
  int32_t paragraphs = 0;
  int32_t images = 0;
  int32_t scannedPages = 0;
  std::vector<Warning> warnings;  // in page order
};

// Why a conversion ended without a document. The values are stable; new
// kinds are added at the end.
enum class ErrorCode : uint8_t {
  kNone,
  kCannotOpenFile,
  kNotPdf,
  kPasswordRequired,
  kWrongPassword,
  kUnsupportedSecurity,
  kPdfTooLarge,
  kPdfContentError,
  kPdfUnknownError,
  kPageNotLoaded,
  kCancelled,
  kCannotWrite,
  kCannotReplace,
  kOutputTooLarge,
  kOutOfMemory,
  kCannotReadInput,
  kCannotWriteStandardOutput,
  kUnexpected,
  kOther,
};

// A failed conversion; what() is the command line's English message.
class LEAFPRESS_API ConversionError : public std::runtime_error {
 public:
  ConversionError(ErrorCode code, const std::string& message, int32_t page = 0);
  ~ConversionError() override;
  ErrorCode code() const noexcept { return code_; }
  int32_t page() const noexcept { return page_; }  // kPageNotLoaded: the page

 private:
  ErrorCode code_;
  int32_t page_;
};

// The PDF is encrypted and no password given opened it (kPasswordRequired,
// kWrongPassword).
class LEAFPRESS_API PasswordError : public ConversionError {
 public:
  using ConversionError::ConversionError;
  ~PasswordError() override;
};

// The progress callback returned false (kCancelled).
class LEAFPRESS_API CancelledError : public ConversionError {
 public:
  using ConversionError::ConversionError;
  ~CancelledError() override;
};

// ---- Converting --------------------------------------------------------------

// Converts one PDF. Throws ConversionError (or one of its kinds) when no
// document was made, and rethrows what a callback threw after cleaning up.
// Conversions in one process run one at a time (the PDF reader serves a
// single thread): calls from several threads wait for each other. The
// callbacks are called on the calling thread.
LEAFPRESS_API Result Convert(const Input& input, const Output& output, const Options& options = {},
                             const Callbacks& callbacks = {});

}  // namespace leafpress
