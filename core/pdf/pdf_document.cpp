// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/pdf_document.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/utf8.h"
#include "core/pdf/cross_reference_rebuild.h"
#include "core/pdf/pdf_native.h"

namespace leaf {
namespace {

int ReadFileBlock(void* param, unsigned long position, unsigned char* buffer,
              unsigned long size) {
  auto* native = static_cast<PdfDocument::Native*>(param);
  native->file.clear();
  native->file.seekg(static_cast<std::streamoff>(position), std::ios::beg);
  native->file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
  return (native->file.fail() || native->file.bad()) ? 0 : 1;
}

// The same for a PDF in memory: a block past the end is a failed read.
int ReadMemoryBlock(void* param, unsigned long position, unsigned char* buffer,
                    unsigned long size) {
  const std::span<const uint8_t> memory = static_cast<PdfDocument::Native*>(param)->memory;
  if (position > memory.size() || size > memory.size() - position) return 0;
  if (size > 0) std::memcpy(buffer, memory.data() + position, size);
  return 1;
}

// PDFium's load error numbers (FPDF_GetLastError).
constexpr unsigned long kPdfiumFileError = 2;
constexpr unsigned long kPdfiumFormatError = 3;
constexpr unsigned long kPdfiumPasswordError = 4;
constexpr unsigned long kPdfiumSecurityError = 5;
constexpr unsigned long kPdfiumPageError = 6;

LoadResult Failed(LoadOutcome outcome) { return LoadResult{outcome, 0}; }

LoadResult FromPdfiumError(unsigned long error) {
  switch (error) {
    case kPdfiumFileError: return Failed(LoadOutcome::kUnreadable);
    case kPdfiumFormatError: return Failed(LoadOutcome::kDamaged);
    case kPdfiumPasswordError: return Failed(LoadOutcome::kNeedsPassword);
    case kPdfiumSecurityError: return Failed(LoadOutcome::kUnsupportedSecurity);
    case kPdfiumPageError: return Failed(LoadOutcome::kContentError);
    default: return LoadResult{LoadOutcome::kUnknown, static_cast<uint32_t>(error)};
  }
}

// A repaired PDF: its bytes from the header on, then the rebuilt table.
int ReadRepairedBlock(void* param, unsigned long position, unsigned char* buffer,
                      unsigned long size) {
  const auto* native = static_cast<PdfDocument::Native*>(param);
  const std::span<const uint8_t> head = native->memory;
  const std::span<const uint8_t> tail = native->repairTail;
  const uint64_t total = head.size() + tail.size();
  if (position > total || size > total - position) return 0;
  uint64_t at = position;
  unsigned long copied = 0;
  if (at < head.size()) {
    const uint64_t piece = std::min<uint64_t>(size, head.size() - at);
    std::memcpy(buffer, head.data() + at, piece);
    copied = static_cast<unsigned long>(piece);
    at += piece;
  }
  if (copied < size) std::memcpy(buffer + copied, tail.data() + (at - head.size()), size - copied);
  return 1;
}

// Holds the whole PDF in memory: a file is read now (repair needs every byte).
bool HoldAllBytes(PdfDocument::Native& native, uint64_t size) {
  if (!native.file.is_open()) return true;
  native.owned.resize(size);
  native.file.clear();
  native.file.seekg(0, std::ios::beg);
  native.file.read(reinterpret_cast<char*>(native.owned.data()), static_cast<std::streamsize>(size));
  if (native.file.fail() || native.file.bad()) return false;
  native.file.close();
  native.memory = native.owned;
  return true;
}

// Loads the PDF PDFium could not read with a cross-reference rebuilt from
// its objects; null when there is nothing to rebuild it from.
FPDF_DOCUMENT LoadRepaired(PdfDocument::Native& native, uint64_t size, const std::string& password) {
  if (!HoldAllBytes(native, size)) return nullptr;
  RebuiltCrossReference rebuilt;
  if (!RebuildCrossReference(native.memory, rebuilt)) return nullptr;
  const std::span<const uint8_t> fromHeader = native.memory.subspan(rebuilt.headerOffset);
  const uint64_t repairedSize = fromHeader.size() + rebuilt.tail.size();
  if (repairedSize > kLargestPdfBytes) return nullptr;
  native.memory = fromHeader;
  native.repairTail = std::move(rebuilt.tail);
  native.access.m_GetBlock = ReadRepairedBlock;
  native.access.m_FileLen = static_cast<unsigned long>(repairedSize);
  native.repaired = true;
  FPDF_DOCUMENT handle =
      FPDF_LoadCustomDocument(&native.access, password.empty() ? nullptr : password.c_str());
  // A catalogue whose pages were all lost leaves nothing to convert: the
  // file stays one that cannot be read.
  if (handle && FPDF_GetPageCount(handle) <= 0) {
    FPDF_CloseDocument(handle);
    return nullptr;
  }
  return handle;
}

}  // namespace

// The steps both sources share once their size is known: the size checks,
// the file-access record and PDFium's load.
LoadResult OpenNative(std::unique_ptr<PdfDocument::Native> native, uint64_t size,
                      const std::string& password, PdfDocument& document) {
  if (size == 0) return Failed(LoadOutcome::kDamaged);
  if (size > kLargestPdfBytes) return Failed(LoadOutcome::kTooLarge);
  native->access.m_FileLen = static_cast<unsigned long>(size);
  native->access.m_Param = native.get();
  FPDF_DOCUMENT handle =
      FPDF_LoadCustomDocument(&native->access, password.empty() ? nullptr : password.c_str());
  if (!handle) {
    const unsigned long error = FPDF_GetLastError();
    // Damage to the file's structure shows as a format error: its objects
    // may still be there. Any other failure (a password above all) stands.
    if (error == kPdfiumFormatError) handle = LoadRepaired(*native, size, password);
    if (!handle) return FromPdfiumError(error);
  }
  // Release any earlier document (handle before its source) before taking this one.
  native->handle = handle;
  document.native_ = std::move(native);
  return LoadResult{};
}

PdfDocument::Native::~Native() {
  if (handle) FPDF_CloseDocument(handle);
}

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

bool PdfDocument::IsOpen() const { return native_ && native_->handle; }

bool PdfDocument::Repaired() const { return native_ && native_->repaired; }

LoadResult LoadDocument(const std::filesystem::path& path, const std::string& password,
                        PdfDocument& document) {
  auto native = std::make_unique<PdfDocument::Native>();
  // A folder opens as a stream on some systems and then reports a nonsense
  // size; it is simply not a readable file.
  std::error_code ec;
  const bool isFolder = std::filesystem::is_directory(path, ec);
  if (!isFolder) native->file.open(path, std::ios::binary);
  if (!native->file.is_open()) return Failed(LoadOutcome::kUnreadable);
  native->file.seekg(0, std::ios::end);
  const std::streamoff size = native->file.fail() ? -1 : static_cast<std::streamoff>(native->file.tellg());
  if (size < 0) return Failed(LoadOutcome::kDamaged);
  native->access.m_GetBlock = ReadFileBlock;
  return OpenNative(std::move(native), static_cast<uint64_t>(size), password, document);
}

LoadResult LoadDocument(std::span<const uint8_t> bytes, const std::string& password,
                        PdfDocument& document) {
  auto native = std::make_unique<PdfDocument::Native>();
  native->memory = bytes;
  native->access.m_GetBlock = ReadMemoryBlock;
  return OpenNative(std::move(native), bytes.size(), password, document);
}

int PageCount(const PdfDocument& document) {
  return document.IsOpen() ? FPDF_GetPageCount(NativeHandle(document)) : 0;
}

std::string ReadTitle(const PdfDocument& document) {
  FPDF_DOCUMENT handle = NativeHandle(document);
  if (!handle) return {};
  const unsigned long n = FPDF_GetMetaText(handle, "Title", nullptr, 0);
  if (n <= 2) return {};
  std::vector<unsigned char> buffer(n, 0);
  FPDF_GetMetaText(handle, "Title", buffer.data(), n);
  std::string out;
  for (unsigned long i = 0; i + 1 < n; i += 2) {
    uint32_t u = buffer[i] | (buffer[i + 1] << 8);
    if (u == 0) break;
    if (IsHighSurrogate(u) && i + 3 < n) {
      const uint32_t v = buffer[i + 2] | (buffer[i + 3] << 8);
      if (IsLowSurrogate(v)) {
        u = JoinSurrogates(u, v);
        i += 2;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string ReadLanguage(const PdfDocument& document) {
  FPDF_DOCUMENT handle = NativeHandle(document);
  if (!handle) return {};
  const unsigned long n = FPDFCatalog_GetLanguage(handle, nullptr, 0);
  if (n <= 2) return {};
  std::vector<uint8_t> buffer(n, 0);
  FPDFCatalog_GetLanguage(handle, buffer.data(), n);
  return Utf16LeToUtf8(buffer.data(), n);
}

}  // namespace leaf
