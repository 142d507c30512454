// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_writer.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "core/base/crc32.h"
#include "core/docx/zip_deflate.h"

namespace leaf {
namespace {

struct DosTime {
  uint16_t time = 0;
  uint16_t date = 0;
};

DosTime NowAsDos() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  DosTime t;
  t.time = static_cast<uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + local.tm_sec / 2);
  t.date = static_cast<uint16_t>((local.tm_year + 1900 - 1980) * 512 + (local.tm_mon + 1) * 32 +
                                 local.tm_mday);
  return t;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void Set16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, v >> 16);
}

// Where the fields that differ between a stored and a deflated member sit in
// the local header.
constexpr size_t kLocalMethodField = 8;
constexpr size_t kLocalCompressedSizeField = 18;

}  // namespace

void ZipWriter::AddEntry(const std::string& name, const uint8_t* data, size_t length,
                         ZipCompression compression) {
  if (length > 0xFFFFFFF0u || bytes.size() + length > 0xFFFFFF00u) {
    throw std::runtime_error("Output document exceeds 4 GB (ZIP64 not supported)");
  }
  const DosTime when = NowAsDos();
  ZipEntry entry;
  entry.name = name;
  entry.crc = Crc32(data, length, 0);
  entry.size = static_cast<uint32_t>(length);
  entry.compressedSize = entry.size;
  entry.offset = static_cast<uint32_t>(bytes.size());

  // Grow geometrically: reserving exactly one more member each time would
  // copy the whole archive again for every picture of a long document.
  const size_t needed = bytes.size() + 30 + name.size() + length;
  if (needed > bytes.capacity()) bytes.reserve(std::max(needed, bytes.capacity() * 2));
  Put32(bytes, 0x04034B50);
  Put16(bytes, 20);
  Put16(bytes, 0x0800);
  Put16(bytes, 0);
  Put16(bytes, when.time);
  Put16(bytes, when.date);
  Put32(bytes, entry.crc);
  Put32(bytes, entry.size);
  Put32(bytes, entry.size);
  Put16(bytes, static_cast<uint32_t>(name.size()));
  Put16(bytes, 0);
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Deflated straight into the archive; when that does not pay, the member
  // is stored and its header keeps the stored values written above.
  bool deflated = false;
  if (compression == ZipCompression::kDeflate && length > 0) {
    try {
      deflated = AppendDeflated(data, length, bytes);
    } catch (...) {
      bytes.resize(entry.offset);  // the archive stays as it was
      throw;
    }
  }
  if (deflated) {
    entry.method = ZipMethod::kDeflated;
    entry.compressedSize = static_cast<uint32_t>(bytes.size() - entry.offset - 30 - name.size());
    Set16(bytes, entry.offset + kLocalMethodField, static_cast<uint32_t>(entry.method));
    Set32(bytes, entry.offset + kLocalCompressedSizeField, entry.compressedSize);
  } else if (length > 0) {
    bytes.insert(bytes.end(), data, data + length);
  }
  entries.push_back(std::move(entry));
}

void ZipWriter::AddEntry(const std::string& name, const std::string& data,
                         ZipCompression compression) {
  AddEntry(name, reinterpret_cast<const uint8_t*>(data.data()), data.size(), compression);
}

void ZipWriter::AddEntry(const std::string& name, const std::vector<uint8_t>& data,
                         ZipCompression compression) {
  AddEntry(name, data.data(), data.size(), compression);
}

std::vector<uint8_t> ZipWriter::Finish() {
  const DosTime when = NowAsDos();
  const uint32_t directoryStart = static_cast<uint32_t>(bytes.size());
  for (const ZipEntry& entry : entries) {
    Put32(bytes, 0x02014B50);
    Put16(bytes, 20);
    Put16(bytes, 20);
    Put16(bytes, 0x0800);
    Put16(bytes, static_cast<uint32_t>(entry.method));
    Put16(bytes, when.time);
    Put16(bytes, when.date);
    Put32(bytes, entry.crc);
    Put32(bytes, entry.compressedSize);
    Put32(bytes, entry.size);
    Put16(bytes, static_cast<uint32_t>(entry.name.size()));
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, entry.offset);
    bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
  }
  const uint32_t directorySize = static_cast<uint32_t>(bytes.size()) - directoryStart;
  Put32(bytes, 0x06054B50);
  Put16(bytes, 0);
  Put16(bytes, 0);
  Put16(bytes, static_cast<uint32_t>(entries.size()));
  Put16(bytes, static_cast<uint32_t>(entries.size()));
  Put32(bytes, directorySize);
  Put32(bytes, directoryStart);
  Put16(bytes, 0);
  std::vector<uint8_t> out = std::move(bytes);
  bytes.clear();
  entries.clear();
  return out;
}

}  // namespace leaf
