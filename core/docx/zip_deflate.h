// SPDX-License-Identifier: BSD-3-Clause
// Raw deflate (ZIP method 8) of one member's data, through zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace leaf {

// Appends the deflated form of [data, data + length) to `out`. Returns false
// and leaves `out` as it was when the deflated form would not be smaller than
// the data (pictures in compressed formats, tiny members), so that the caller
// stores them instead. Throws std::bad_alloc when zlib runs out of memory.
bool AppendDeflated(const uint8_t* data, size_t length, std::vector<uint8_t>& out);

// One member deflated as its data arrive in pieces, with its CRC-32 and size
// kept on the way. However the data are cut, the deflated bytes are those
// AppendDeflated gives for the whole: zlib decides nothing before it holds a
// full lookahead or the end. Unlike AppendDeflated it keeps no data to store
// instead, so a member that does not shrink comes out a little larger (a
// few bytes for each 16 KB); it is meant for markup, which always shrinks.
// Throws std::bad_alloc when zlib runs out of memory.
class PieceDeflater {
 public:
  PieceDeflater();
  ~PieceDeflater();
  PieceDeflater(const PieceDeflater&) = delete;
  PieceDeflater& operator=(const PieceDeflater&) = delete;

  void Append(const uint8_t* data, size_t length);
  void Append(std::string_view data);
  // Ends the member: nothing may be appended after.
  void Finish();

  const std::vector<uint8_t>& deflated() const { return deflated_; }
  uint32_t crc() const { return crc_; }
  uint64_t size() const { return size_; }

 private:
  // Runs zlib over what it was given, `flush` as zlib's.
  void Run(int flush);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<uint8_t> deflated_;
  uint32_t crc_ = 0;
  uint64_t size_ = 0;
};

}  // namespace leaf
