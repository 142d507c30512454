// SPDX-License-Identifier: BSD-3-Clause
// The ZIP archive of a Word package, built in memory or written out as it
// grows. Members added whole are stored unchanged by default; deflate
// (method 8, through zlib) is asked for per member, and a member that deflate
// does not make smaller is stored all the same. Either way the sizes and the
// CRC are known before the member's local header is final, so there are no
// data descriptors. Members streamed in pieces are always stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace leaf {

class PieceDeflater;

// Thrown when a member or the archive would pass the format's 32-bit sizes
// (there is no ZIP64).
class ArchiveTooLarge : public std::runtime_error {
 public:
  ArchiveTooLarge() : std::runtime_error("Output document exceeds 4 GB (ZIP64 not supported)") {}
};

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

// Where an archive goes as it is written, instead of being held whole. A sink
// that fails keeps that to itself (and may drop what follows); its owner asks
// it once the archive is finished.
class ZipSink {
 public:
  virtual ~ZipSink() = default;
  // Appends bytes at the end of what was written.
  virtual void Write(const uint8_t* data, size_t length) = 0;
  // Overwrites bytes written before, `offset` from the archive's start.
  virtual void Patch(uint64_t offset, const uint8_t* data, size_t length) = 0;
};

// Members are added whole (AddEntry) or streamed in pieces (BeginEntry,
// AppendToEntry, EndEntry). A streamed member's local header is written with
// CRC and sizes zero and patched when the member ends, so the archive is the
// same, byte for byte, as if the member had been added whole: no data
// descriptor, and readers that go through the local headers in order find the
// sizes there. Patching needs a sink that can go back (a file, or memory);
// only the twelve bytes of CRC and sizes are rewritten. A streamed member is
// stored: whether deflate pays is known only at its end, so a caller that
// wants one deflated collects it and adds it whole.
struct ZipWriter {
  // With a sink, `bytes` holds only what was not handed to it yet (a local
  // header, the central directory); everything else goes straight through.
  std::vector<uint8_t> bytes;
  std::vector<ZipEntry> entries;
  ZipSink* sink = nullptr;
  uint64_t handedToSink = 0;  // bytes the sink has taken

  // Appends one member, stored or (when asked and smaller) deflated. Throws
  // std::runtime_error when the archive would pass the 4 GB limit of the
  // format; nothing is written then.
  void AddEntry(const std::string& name, const uint8_t* data, size_t length,
                ZipCompression compression = ZipCompression::kStore);
  void AddEntry(const std::string& name, const std::string& data,
                ZipCompression compression = ZipCompression::kStore);
  void AddEntry(const std::string& name, const std::vector<uint8_t>& data,
                ZipCompression compression = ZipCompression::kStore);

  // Appends one member already deflated in pieces (and finished), deflated
  // even where that did not make it smaller. Throws as AddEntry does.
  void AddDeflatedEntry(const std::string& name, const PieceDeflater& member);

  // Starts a member whose data follow in pieces; no other member may be added
  // before EndEntry. The same size limit as AddEntry, checked for each piece.
  void BeginEntry(const std::string& name);
  void AppendToEntry(const uint8_t* data, size_t length);
  void AppendToEntry(std::string_view data);
  void EndEntry();

  // Appends the central directory and the end record and hands the archive
  // over (with a sink: writes them to it and returns nothing).
  std::vector<uint8_t> Finish();

 private:
  uint64_t Size() const { return handedToSink + bytes.size(); }
  void CheckRoom(size_t length) const;
  void PutLocalHeader(const ZipEntry& entry);
  // Hands `bytes` to the sink, if there is one.
  void Drain();
  ZipEntry streamed_;
};

}  // namespace leaf
