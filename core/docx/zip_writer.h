// SPDX-License-Identifier: BSD-3-Clause
// The ZIP archive of a Word package, built in memory. Members are stored
// unchanged by default; deflate (method 8, through zlib) is asked for per
// member, and a member that deflate does not make smaller is stored all the
// same. Either way the sizes and the CRC are known before the member's local
// header is final, so there are no data descriptors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace leaf {

// What the writer is asked to do with a member's data.
enum class ZipCompression : uint8_t { kStore, kDeflate };

// The method numbers of the format.
enum class ZipMethod : uint16_t { kStored = 0, kDeflated = 8 };

struct ZipEntry {
  std::string name;
  uint32_t crc = 0;
  uint32_t size = 0;            // uncompressed
  uint32_t compressedSize = 0;  // as written; equals size when stored
  uint32_t offset = 0;
  ZipMethod method = ZipMethod::kStored;
};

struct ZipWriter {
  std::vector<uint8_t> bytes;
  std::vector<ZipEntry> entries;

  // Appends one member, stored or (when asked and smaller) deflated. Throws
  // std::runtime_error when the archive would pass the 4 GB limit of the
  // format; nothing is written then.
  void AddEntry(const std::string& name, const uint8_t* data, size_t length,
                ZipCompression compression = ZipCompression::kStore);
  void AddEntry(const std::string& name, const std::string& data,
                ZipCompression compression = ZipCompression::kStore);
  void AddEntry(const std::string& name, const std::vector<uint8_t>& data,
                ZipCompression compression = ZipCompression::kStore);

  // Appends the central directory and the end record and hands the archive over.
  std::vector<uint8_t> Finish();
};

}  // namespace leaf
