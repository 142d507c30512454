// Store-only ZIP archive, built in memory or written out as it grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace leaf {

struct ZipEntry {
  std::string name;
  uint32_t crc = 0;
  uint32_t size = 0;
  uint32_t offset = 0;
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
// only the twelve bytes of CRC and sizes are rewritten.
struct ZipWriter {
  // With a sink, `bytes` holds only what was not handed to it yet (a local
  // header, the central directory); everything else goes straight through.
  std::vector<uint8_t> bytes;
  std::vector<ZipEntry> entries;
  ZipSink* sink = nullptr;
  uint64_t handedToSink = 0;  // bytes the sink has taken

  // Appends one stored member. Throws std::runtime_error when the archive
  // would pass the 4 GB limit of the format; nothing is written then.
  void AddEntry(const std::string& name, const uint8_t* data, size_t length);
  void AddEntry(const std::string& name, const std::string& data);
  void AddEntry(const std::string& name, const std::vector<uint8_t>& data);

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
