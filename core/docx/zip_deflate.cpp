// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace leaf {
namespace {

// zlib's own default: nearly all of the gain of the higher levels on XML at
// a fraction of their time (bench/run_bench.sh measures the cost).
constexpr int kDeflateLevel = Z_DEFAULT_COMPRESSION;
// Raw deflate without zlib's header and checksum: ZIP keeps its own CRC-32.
constexpr int kRawDeflateWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;  // zlib's default
// The output grows by this much at a time, so that a member that will not
// shrink is noticed before the archive grows by more than its own size.
constexpr size_t kOutputStep = size_t{1} << 20;

struct DeflateStream {
  z_stream z{};
  bool open = false;
  ~DeflateStream() {
    if (open) deflateEnd(&z);
  }
};

}  // namespace

bool AppendDeflated(const uint8_t* data, size_t length, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  DeflateStream stream;
  const int init = deflateInit2(&stream.z, kDeflateLevel, Z_DEFLATED, kRawDeflateWindowBits,
                                kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (init == Z_MEM_ERROR) throw std::bad_alloc();
  if (init != Z_OK) return false;
  stream.open = true;
  // Members are below 4 GB (the caller's guard), so their length fits zlib's counter.
  stream.z.next_in = const_cast<Bytef*>(data);
  stream.z.avail_in = static_cast<uInt>(length);
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const size_t written = out.size() - start;
    if (written >= length) {
      out.resize(start);
      return false;
    }
    const size_t step = std::min(kOutputStep, length - written);
    out.resize(start + written + step);
    stream.z.next_out = out.data() + start + written;
    stream.z.avail_out = static_cast<uInt>(step);
    status = deflate(&stream.z, Z_FINISH);
    out.resize(out.size() - stream.z.avail_out);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) {
      out.resize(start);
      return false;
    }
  }
  if (out.size() - start >= length) {
    out.resize(start);
    return false;
  }
  return true;
}

}  // namespace leaf
