// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/base/crc32.h"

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

// Starts a raw deflate with the members' settings. False when zlib cannot.
bool Open(DeflateStream& stream) {
  const int init = deflateInit2(&stream.z, kDeflateLevel, Z_DEFLATED, kRawDeflateWindowBits,
                                kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (init == Z_MEM_ERROR) throw std::bad_alloc();
  stream.open = init == Z_OK;
  return stream.open;
}

// A piece's deflated form grows the output by this much at a time: pieces
// are pages of markup, their deflated form a few kilobytes.
constexpr size_t kPieceOutputStep = size_t{64} << 10;

}  // namespace

struct PieceDeflater::Stream : DeflateStream {};

PieceDeflater::PieceDeflater() : stream_(std::make_unique<Stream>()) {
  if (!Open(*stream_)) throw std::runtime_error("zlib could not start deflating");
}

PieceDeflater::~PieceDeflater() = default;

void PieceDeflater::Run(int flush) {
  z_stream& z = stream_->z;
  for (;;) {
    const size_t at = deflated_.size();
    deflated_.resize(at + kPieceOutputStep);
    z.next_out = deflated_.data() + at;
    z.avail_out = static_cast<uInt>(kPieceOutputStep);
    const int status = deflate(&z, flush);
    deflated_.resize(deflated_.size() - z.avail_out);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status == Z_STREAM_END) return;
    if (status != Z_OK && status != Z_BUF_ERROR) throw std::runtime_error("zlib failed to deflate");
    // zlib took all it was given and holds the rest back for its lookahead.
    if (flush == Z_NO_FLUSH && z.avail_in == 0 && z.avail_out != 0) return;
  }
}

void PieceDeflater::Append(const uint8_t* data, size_t length) {
  crc_ = Crc32(data, length, crc_);
  size_ += length;
  while (length > 0) {
    const size_t piece = std::min<size_t>(length, std::numeric_limits<uInt>::max());
    stream_->z.next_in = const_cast<Bytef*>(data);
    stream_->z.avail_in = static_cast<uInt>(piece);
    Run(Z_NO_FLUSH);
    data += piece;
    length -= piece;
  }
}

void PieceDeflater::Append(std::string_view data) {
  Append(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

void PieceDeflater::Finish() {
  stream_->z.next_in = nullptr;
  stream_->z.avail_in = 0;
  Run(Z_FINISH);
}

bool AppendDeflated(const uint8_t* data, size_t length, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  DeflateStream stream;
  if (!Open(stream)) return false;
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
