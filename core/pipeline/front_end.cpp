// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/front_end.h"

#include <algorithm>
#include <string_view>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "core/pdf/pdf_document.h"

namespace leaf {

PdfProbe ProbePdf(const std::filesystem::path& path) {
  PdfProbe probe;
  PdfDocument document;
  const LoadResult load = LoadDocument(path, std::string(), document);
  if (!load.loaded()) {
    probe.outcome = load.outcome == LoadOutcome::kNeedsPassword ? PdfProbe::Outcome::kNeedsPassword
                                                                : PdfProbe::Outcome::kUnreadable;
    return probe;
  }
  probe.outcome = PdfProbe::Outcome::kOpened;
  probe.pages = PageCount(document);
  return probe;
}

namespace {

// PDF readers look for the header "%PDF" starting anywhere in the first
// kilobyte (offsets 0 to 1024), so the first kHeaderWindowBytes tell whether
// a stream can be a PDF at all.
constexpr std::string_view kPdfHeader = "%PDF";
constexpr size_t kHeaderWindowBytes = 1024 + kPdfHeader.size();

bool HasPdfHeader(const std::vector<uint8_t>& bytes) {
  const size_t window = std::min(bytes.size(), kHeaderWindowBytes);
  const std::string_view start(reinterpret_cast<const char*>(bytes.data()), window);
  return start.find(kPdfHeader) != std::string_view::npos;
}

}  // namespace

bool ReadPdfStream(std::FILE* stream, std::vector<uint8_t>& bytes, ErrorCode& error) {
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
      error = ErrorCode::kPdfTooLarge;
      return false;
    }
    bytes.reserve(static_cast<size_t>(left));
  }
#endif
  // A pipe says nothing in advance: read in blocks, never past the limit + 1,
  // and stop after the first block when it cannot start a PDF (an endless
  // stream of anything else is not read to the limit first).
  constexpr size_t kBlockBytes = size_t{1} << 20;
  bool headerSeen = false;
  for (;;) {
    const size_t used = bytes.size();
    const uint64_t room = kLargestPdfBytes + 1 - used;
    const size_t want = room < kBlockBytes ? static_cast<size_t>(room) : kBlockBytes;
    if (want == 0) {
      error = ErrorCode::kPdfTooLarge;
      bytes.clear();
      return false;
    }
    bytes.resize(used + want);
    const size_t got = std::fread(bytes.data() + used, 1, want, stream);
    bytes.resize(used + got);
    const bool ended = got < want;
    if (!headerSeen && !bytes.empty() && !std::ferror(stream) &&
        (ended || bytes.size() >= kHeaderWindowBytes)) {
      if (!HasPdfHeader(bytes)) {
        error = ErrorCode::kNotPdf;
        bytes.clear();
        return false;
      }
      headerSeen = true;
    }
    if (ended) break;
  }
  if (std::ferror(stream)) {
    error = ErrorCode::kCannotReadInput;
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace leaf
