#include "core/pdf/pdf_document.h"

#include <vector>

#include "core/pdf/utf8.h"

namespace leaf {
namespace {

int ReadBlock(void* param, unsigned long position, unsigned char* buffer,
              unsigned long size) {
  auto* stream = static_cast<PdfStream*>(param);
  stream->file.clear();
  stream->file.seekg(static_cast<std::streamoff>(position), std::ios::beg);
  stream->file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
  return (stream->file.fail() || stream->file.bad()) ? 0 : 1;
}

}  // namespace

PdfDocument::~PdfDocument() {
  if (handle) FPDF_CloseDocument(handle);
  handle = nullptr;
  stream.reset();
}

bool LoadDocument(const std::filesystem::path& path, const std::string& password,
                  PdfDocument& document, std::string& message, uint32_t* code) {
  auto stream = std::make_unique<PdfStream>();
  // A folder opens as a stream on some systems and then reports a nonsense
  // size; it is simply not a readable file.
  std::error_code ec;
  const bool isFolder = std::filesystem::is_directory(path, ec);
  if (!isFolder) stream->file.open(path, std::ios::binary);
  if (!stream->file.is_open()) {
    if (code) *code = kPdfErrFile;
    return false;
  }
  stream->file.seekg(0, std::ios::end);
  const std::streamoff size = stream->file.fail() ? -1 : static_cast<std::streamoff>(stream->file.tellg());
  if (size <= 0) {
    if (code) *code = kPdfErrFormat;
    return false;
  }
  if (static_cast<uint64_t>(size) > 0xFFFFFFFFull) {
    message = "Files larger than 4 GB are not supported";
    return false;
  }
  stream->access.m_FileLen = static_cast<unsigned long>(size);
  stream->access.m_GetBlock = ReadBlock;
  stream->access.m_Param = stream.get();
  FPDF_DOCUMENT handle =
      FPDF_LoadCustomDocument(&stream->access, password.empty() ? nullptr : password.c_str());
  if (!handle) {
    if (code) *code = static_cast<uint32_t>(FPDF_GetLastError());
    return false;
  }
  // Release any earlier document (handle before its stream) before taking this one.
  if (document.handle) FPDF_CloseDocument(document.handle);
  document.handle = handle;
  document.stream = std::move(stream);
  return true;
}

int PageCount(const PdfDocument& document) {
  return document.handle ? FPDF_GetPageCount(document.handle) : 0;
}

std::string PdfErrorText(uint32_t code) {
  switch (code) {
    case kPdfErrFile: return "File not found or could not be opened";
    case kPdfErrFormat: return "Not a PDF file or the PDF is corrupted";
    case kPdfErrPassword: return "The PDF is password protected";
    case kPdfErrSecurity: return "Unsupported PDF security scheme";
    case kPdfErrPage: return "Page not found or content error";
    default: return "Unknown PDFium error " + std::to_string(code);
  }
}

std::string ReadTitle(FPDF_DOCUMENT handle) {
  const unsigned long n = FPDF_GetMetaText(handle, "Title", nullptr, 0);
  if (n <= 2) return {};
  std::vector<unsigned char> buffer(n, 0);
  FPDF_GetMetaText(handle, "Title", buffer.data(), n);
  std::string out;
  for (unsigned long i = 0; i + 1 < n; i += 2) {
    uint32_t u = buffer[i] | (buffer[i + 1] << 8);
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
      const uint32_t v = buffer[i + 2] | (buffer[i + 3] << 8);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace leaf
