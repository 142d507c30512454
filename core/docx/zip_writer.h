// SPDX-License-Identifier: BSD-3-Clause
// Store-only ZIP archive built in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace leaf {

struct ZipEntry {
  std::string name;
  uint32_t crc = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
};

struct ZipWriter {
  std::vector<uint8_t> bytes;
  std::vector<ZipEntry> entries;

  // Appends one stored member. Throws std::runtime_error when the archive
  // would pass the 4 GB limit of the format; nothing is written then.
  void AddEntry(const std::string& name, const uint8_t* data, size_t length);
  void AddEntry(const std::string& name, const std::string& data);
  void AddEntry(const std::string& name, const std::vector<uint8_t>& data);

  // Appends the central directory and the end record and hands the archive over.
  std::vector<uint8_t> Finish();
};

}  // namespace leaf
