// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/front_end.h"

#include <algorithm>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "core/pdf/pdf_document.h"

namespace leaf {

PdfProbe ProbePdf(const std::filesystem::path& path) {
  PdfProbe probe;
  PdfDocument document;
  std::string message;
  uint32_t code = 0;
  if (!LoadDocument(path, std::string(), document, message, &code)) {
    probe.outcome = code == kPdfErrPassword ? PdfProbe::Outcome::kNeedsPassword
                                            : PdfProbe::Outcome::kUnreadable;
    return probe;
  }
  probe.outcome = PdfProbe::Outcome::kOpened;
  probe.pages = PageCount(document);
  return probe;
}

bool ReadPdfStream(std::FILE* stream, std::vector<uint8_t>& bytes, std::string& message) {
  bytes.clear();
#if !defined(_WIN32)
  // A redirected file tells its size: one that is too large is refused
  // before anything is read, and the buffer is allocated once.
  struct stat info {};
  if (fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode)) {
    const off_t position = std::max<off_t>(ftello(stream), 0);
    const uint64_t left =
        info.st_size > position ? static_cast<uint64_t>(info.st_size - position) : 0;
    if (left > kLargestPdfBytes) {
      message = kPdfTooLargeMessage;
      return false;
    }
    bytes.reserve(static_cast<size_t>(left));
  }
#endif
  // A pipe says nothing in advance: read in blocks, never past the limit + 1.
  constexpr size_t kBlockBytes = size_t{1} << 20;
  for (;;) {
    const size_t used = bytes.size();
    const uint64_t room = kLargestPdfBytes + 1 - used;
    const size_t want = room < kBlockBytes ? static_cast<size_t>(room) : kBlockBytes;
    if (want == 0) {
      message = kPdfTooLargeMessage;
      bytes.clear();
      return false;
    }
    bytes.resize(used + want);
    const size_t got = std::fread(bytes.data() + used, 1, want, stream);
    bytes.resize(used + got);
    if (got < want) break;
  }
  if (std::ferror(stream)) {
    message = "Cannot read the input";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace leaf
