// SPDX-License-Identifier: BSD-3-Clause
#include "core/docx/zip_writer.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "core/base/crc32.h"
#include "core/docx/zip_deflate.h"

namespace leaf {
namespace {

// Time and date in the DOS layout the ZIP headers use. Time is hour * 2048 + minute * 32 + second
// / 2, and date is (year - 1980) * 512 + month * 32 + day.
struct DosTime {
  uint16_t time = 0;
  uint16_t date = 0;
};

// Reads the local clock once per call. The seconds are halved because the field has only five
// bits, so 14:37:52 packs as 14 * 2048 + 37 * 32 + 26 = 29882.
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

// Little-endian, low byte first, as every ZIP field is: 0x0800 goes out as 0x00 then 0x08.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Overwrites two bytes already present at `at`, so the caller must have written them before.
void Set16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, v >> 16);
}

// Where the fields patched after the local header is written sit in it: the
// method and compressed size of a member deflated, the CRC and both sizes
// (twelve bytes from the CRC on) of a member streamed.
constexpr size_t kLocalMethodField = 8;
// The CRC sits at offset 14, the compressed size at 18 and the uncompressed size at 22, all from
// the header's start.
constexpr size_t kLocalCrcField = 14;
constexpr size_t kLocalCompressedSizeField = 18;

// The format's 32-bit sizes and offsets, with room left for the headers and
// the central directory.
constexpr uint64_t kMostMemberBytes = 0xFFFFFFF0u;
constexpr uint64_t kMostArchiveBytes = 0xFFFFFF00u;

[[noreturn]] void ThrowTooLarge() {
  throw ArchiveTooLarge();
}

}  // namespace

// Size() counts bytes already handed to the sink as well as those still held, so the check covers
// the whole archive. It throws before anything is written.
void ZipWriter::CheckRoom(size_t length) const {
  if (length > kMostMemberBytes || Size() + length > kMostArchiveBytes) ThrowTooLarge();
}

// Writes 30 fixed bytes followed by the name. Flag 0x0800 marks the name as UTF-8, and the extra
// field is empty, which keeps the header at 30 + name size bytes. AddEntry relies on that size.
void ZipWriter::PutLocalHeader(const ZipEntry& entry) {
  const DosTime when = NowAsDos();
  Put32(bytes, 0x04034B50);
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
  bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
}

void ZipWriter::Drain() {
  if (sink == nullptr || bytes.empty()) return;
  sink->Write(bytes.data(), bytes.size());
  handedToSink += bytes.size();
  bytes.clear();
}

void ZipWriter::AddEntry(const std::string& name, const uint8_t* data, size_t length,
                         ZipCompression compression) {
  // The check comes first so that a member too large leaves the archive untouched.
  CheckRoom(length);
  ZipEntry entry;
  entry.name = name;
  entry.crc = Crc32(data, length, 0);
  entry.size = static_cast<uint32_t>(length);
  entry.compressedSize = entry.size;
  // The offset is taken before the header goes in, because the central directory points at the
  // header.
  entry.offset = static_cast<uint32_t>(Size());

  if (sink == nullptr) {
    // Grow geometrically: reserving exactly one more member each time would
    // copy the whole archive again for every picture of a long document.
    const size_t needed = bytes.size() + 30 + name.size() + length;
    // The 30 here is the fixed part of the local header.
    if (needed > bytes.capacity()) bytes.reserve(std::max(needed, bytes.capacity() * 2));
  }
  // With a sink, `bytes` holds nothing before this header.
  const size_t headerAt = bytes.size();
  // The header first carries the stored values (method 0, compressed size equal to size), so
  // nothing needs patching when deflate does not pay.
  PutLocalHeader(entry);
  // Deflated straight after the header; when that does not pay, the member
  // is stored and its header keeps the stored values written above.
  bool deflated = false;
  if (compression == ZipCompression::kDeflate && length > 0) {
    try {
      // On false, AppendDeflated has already cut `bytes` back to the header's end.
      deflated = AppendDeflated(data, length, bytes);
    } catch (...) {
      bytes.resize(headerAt);  // the archive stays as it was
      throw;
    }
  }
  if (deflated) {
    entry.method = ZipMethod::kDeflated;
    // The deflated length is whatever follows the header. With the header at 100, an 11-byte name
    // and 641 bytes now held, it is 641 - 100 - 30 - 11 = 500.
    entry.compressedSize = static_cast<uint32_t>(bytes.size() - headerAt - 30 - name.size());
    Set16(bytes, headerAt + kLocalMethodField, static_cast<uint32_t>(entry.method));
    Set32(bytes, headerAt + kLocalCompressedSizeField, entry.compressedSize);
    // With a sink, the patched header and its deflated data go out together here.
    Drain();
  } else if (sink != nullptr) {
    // The data go to the sink as they are, never through the buffer.
    Drain();
    // The data are written from the caller's buffer without a copy into `bytes`.
    if (length > 0) sink->Write(data, length);
    handedToSink += length;
  } else if (length > 0) {
    bytes.insert(bytes.end(), data, data + length);
  }
  entries.push_back(std::move(entry));
}

void ZipWriter::AddDeflatedEntry(const std::string& name, const PieceDeflater& member) {
  const std::vector<uint8_t>& deflated = member.deflated();
  // CheckRoom sees only the deflated size, so the uncompressed size gets its own check against the
  // member limit.
  if (member.size() > kMostMemberBytes) ThrowTooLarge();
  CheckRoom(deflated.size());
  ZipEntry entry;
  entry.name = name;
  entry.crc = member.crc();
  entry.size = static_cast<uint32_t>(member.size());
  entry.compressedSize = static_cast<uint32_t>(deflated.size());
  entry.method = ZipMethod::kDeflated;
  entry.offset = static_cast<uint32_t>(Size());
  PutLocalHeader(entry);
  if (sink != nullptr) {
    Drain();
    sink->Write(deflated.data(), deflated.size());
    handedToSink += deflated.size();
  } else {
    bytes.insert(bytes.end(), deflated.begin(), deflated.end());
  }
  entries.push_back(std::move(entry));
}

void ZipWriter::BeginEntry(const std::string& name) {
  // A length of 0 checks only that the archive itself still has room.
  CheckRoom(0);
  streamed_ = ZipEntry{};
  streamed_.name = name;
  streamed_.offset = static_cast<uint32_t>(Size());
  // The header stays in `bytes` until the first non-empty piece drains it. EndEntry compares
  // against handedToSink to find where it now lives.
  PutLocalHeader(streamed_);  // CRC and sizes are patched by EndEntry
}

void ZipWriter::AppendToEntry(const uint8_t* data, size_t length) {
  if (length == 0) return;
  CheckRoom(length);
  // The sum is computed in 64 bits so that the check cannot wrap around.
  if (streamed_.size + uint64_t{length} > kMostMemberBytes) ThrowTooLarge();
  streamed_.crc = Crc32(data, length, streamed_.crc);
  streamed_.size += static_cast<uint32_t>(length);
  if (sink != nullptr) {
    Drain();
    sink->Write(data, length);
    handedToSink += length;
  } else {
    bytes.insert(bytes.end(), data, data + length);
  }
}

void ZipWriter::AppendToEntry(std::string_view data) {
  AppendToEntry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

void ZipWriter::EndEntry() {
  std::vector<uint8_t> fields;  // CRC, compressed and uncompressed size
  Put32(fields, streamed_.crc);
  Put32(fields, streamed_.size);
  Put32(fields, streamed_.size);
  // When the CRC field lies at or past handedToSink, it is still in `bytes`. This happens without
  // a sink, or when no piece was appended after the header. For example, offset 5000 with 5000
  // bytes handed over patches bytes[14]. Otherwise the sink must rewrite what it already took.
  const uint64_t at = uint64_t{streamed_.offset} + kLocalCrcField;
  if (at >= handedToSink) {
    std::copy(fields.begin(), fields.end(), bytes.begin() + static_cast<ptrdiff_t>(at - handedToSink));
  } else {
    sink->Patch(at, fields.data(), fields.size());
  }
  // A streamed member is stored, so its compressed size equals its size.
  streamed_.compressedSize = streamed_.size;  // stored
  entries.push_back(std::move(streamed_));
  // Resetting leaves no stale CRC or size for the next BeginEntry.
  streamed_ = ZipEntry{};
}

void ZipWriter::AddEntry(const std::string& name, const std::string& data,
                         ZipCompression compression) {
  AddEntry(name, reinterpret_cast<const uint8_t*>(data.data()), data.size(), compression);
}

void ZipWriter::AddEntry(const std::string& name, const std::vector<uint8_t>& data,
                         ZipCompression compression) {
  AddEntry(name, data.data(), data.size(), compression);
}

// Every central directory record gets the time of this call, not the time written in its local
// header.
std::vector<uint8_t> ZipWriter::Finish() {
  const DosTime when = NowAsDos();
  const uint32_t directoryStart = static_cast<uint32_t>(Size());
  for (const ZipEntry& entry : entries) {
    // Each central directory record repeats the local header's fields, adds version made by (20),
    // and points back through the entry's offset.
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
    // Extra field and comment lengths, disk number, internal attributes and external attributes
    // are all zero.
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, entry.offset);
    bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
  }
  const uint32_t directorySize = static_cast<uint32_t>(Size()) - directoryStart;
  Put32(bytes, 0x06054B50);
  Put16(bytes, 0);
  Put16(bytes, 0);
  // The entry counts are 16-bit fields, so more than 65535 entries would be cut to their low bits.
  Put16(bytes, static_cast<uint32_t>(entries.size()));
  Put16(bytes, static_cast<uint32_t>(entries.size()));
  Put32(bytes, directorySize);
  Put32(bytes, directoryStart);
  Put16(bytes, 0);
  // With a sink, this hands over the directory and leaves `bytes` empty, so the vector returned is
  // empty.
  Drain();
  std::vector<uint8_t> out = std::move(bytes);
  // The moved-from vector is cleared so that it is certainly empty for a later use of the writer.
  bytes.clear();
  entries.clear();
  return out;
}

}  // namespace leaf
