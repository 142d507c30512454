// SPDX-License-Identifier: BSD-3-Clause
#include "core/pdf/cross_reference_rebuild.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace leaf {
namespace {

// Readers accept the header anywhere in the first kilobyte.
constexpr std::string_view kHeader = "%PDF-";
constexpr size_t kHeaderWindowBytes = 1024;
// The format's limit on object numbers; larger ones are not objects.
constexpr uint64_t kMostObjectNumber = 8388607;
// Generations are 16-bit in a cross-reference stream, as written below.
constexpr uint64_t kMostGeneration = 65535;
// A number token longer than this is no object number or generation.
constexpr size_t kMostDigits = 10;
// Whitespace between the parts of "N G obj" (real files use one byte; a
// line end and indentation is the most seen).
constexpr size_t kMostHeaderGapBytes = 32;
// How much of an object or trailer is searched for its dictionary's keys:
// a catalogue or a stream's dictionary is far smaller; a bound keeps a
// crafted file from making every look-up read to its end.
constexpr size_t kMostDictionaryBytes = 64 * 1024;
// Object streams: at most this many objects each (the index is written in
// 16 bits), and at most this many bytes inflated per stream and in all, so
// that a small file of highly compressed streams cannot exhaust memory.
constexpr uint64_t kMostObjectsPerStream = 65535;
constexpr size_t kMostObjectStreamBytes = size_t{64} << 20;
constexpr size_t kMostInflatedBytes = size_t{256} << 20;

bool IsWhite(uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
bool IsDelimiter(uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
// Whether a token may end before `c` (or at the end of the text).
bool EndsToken(std::string_view text, size_t at) {
  return at >= text.size() || IsWhite(static_cast<uint8_t>(text[at])) ||
         IsDelimiter(static_cast<uint8_t>(text[at]));
}
bool StartsToken(std::string_view text, size_t at) {
  return at == 0 || IsWhite(static_cast<uint8_t>(text[at - 1])) ||
         IsDelimiter(static_cast<uint8_t>(text[at - 1]));
}

size_t SkipWhite(std::string_view text, size_t at, size_t most = std::string_view::npos) {
  const size_t end = most == std::string_view::npos ? text.size() : std::min(text.size(), at + most);
  while (at < end && IsWhite(static_cast<uint8_t>(text[at]))) ++at;
  return at;
}

// A non-negative integer token at `at`; `at` moves past it.
std::optional<uint64_t> ReadNumber(std::string_view text, size_t& at) {
  size_t end = at;
  uint64_t value = 0;
  while (end < text.size() && IsDigit(static_cast<uint8_t>(text[end])) && end - at < kMostDigits) {
    value = value * 10 + static_cast<uint64_t>(text[end] - '0');
    ++end;
  }
  if (end == at || !EndsToken(text, end)) return std::nullopt;
  at = end;
  return value;
}

struct ObjectHeader {
  uint64_t number = 0;
  uint64_t generation = 0;
  size_t bodyStart = 0;  // just after "obj"
};

// "N G obj" starting at `at`.
std::optional<ObjectHeader> ReadObjectHeader(std::string_view text, size_t at) {
  ObjectHeader header;
  const std::optional<uint64_t> number = ReadNumber(text, at);
  if (!number) return std::nullopt;
  size_t gap = SkipWhite(text, at, kMostHeaderGapBytes);
  if (gap == at) return std::nullopt;
  at = gap;
  const std::optional<uint64_t> generation = ReadNumber(text, at);
  if (!generation) return std::nullopt;
  at = SkipWhite(text, at, kMostHeaderGapBytes);
  if (text.substr(at, 3) != "obj" || !EndsToken(text, at + 3)) return std::nullopt;
  if (*number == 0 || *number > kMostObjectNumber || *generation > kMostGeneration) {
    return std::nullopt;
  }
  header.number = *number;
  header.generation = *generation;
  header.bodyStart = at + 3;
  return header;
}

// The dictionary that starts at the first "<<" at or after `at` (after
// whitespace only), up to its matching ">>"; cut at kMostDictionaryBytes or
// the end of `text` when it does not close. Empty when there is none.
std::string_view DictionaryAt(std::string_view text, size_t at) {
  at = SkipWhite(text, at, kMostHeaderGapBytes);
  if (text.substr(at, 2) != "<<") return {};
  const size_t end = std::min(text.size(), at + kMostDictionaryBytes);
  int depth = 0;
  for (size_t i = at; i + 1 < end; ++i) {
    if (text[i] == '<' && text[i + 1] == '<') {
      ++depth;
      ++i;
    } else if (text[i] == '>' && text[i + 1] == '>') {
      ++i;
      if (--depth == 0) return text.substr(at, i + 1 - at);
    }
  }
  return text.substr(at, end - at);
}

// Where the value of `key` ("/Root") begins in `dictionary`, or npos.
size_t ValueOf(std::string_view dictionary, std::string_view key) {
  for (size_t at = dictionary.find(key); at != std::string_view::npos;
       at = dictionary.find(key, at + 1)) {
    if (EndsToken(dictionary, at + key.size())) return SkipWhite(dictionary, at + key.size());
  }
  return std::string_view::npos;
}

bool HasKey(std::string_view dictionary, std::string_view key) {
  return ValueOf(dictionary, key) != std::string_view::npos;
}

// Whether `key`'s value is the name `name` ("/Catalog").
bool HasName(std::string_view dictionary, std::string_view key, std::string_view name) {
  const size_t at = ValueOf(dictionary, key);
  return at != std::string_view::npos && dictionary.substr(at, name.size()) == name &&
         EndsToken(dictionary, at + name.size());
}

struct Reference {
  uint64_t number = 0;
  uint64_t generation = 0;
};

std::optional<Reference> ReferenceOf(std::string_view dictionary, std::string_view key) {
  size_t at = ValueOf(dictionary, key);
  if (at == std::string_view::npos) return std::nullopt;
  Reference reference;
  const std::optional<uint64_t> number = ReadNumber(dictionary, at);
  if (!number) return std::nullopt;
  at = SkipWhite(dictionary, at);
  const std::optional<uint64_t> generation = ReadNumber(dictionary, at);
  if (!generation) return std::nullopt;
  at = SkipWhite(dictionary, at);
  if (dictionary.substr(at, 1) != "R" || !EndsToken(dictionary, at + 1)) return std::nullopt;
  reference.number = *number;
  reference.generation = *generation;
  return reference;
}

// A direct integer value; a reference ("12 0 R") gives none: what it
// points at is not read.
std::optional<uint64_t> IntegerOf(std::string_view dictionary, std::string_view key) {
  if (ReferenceOf(dictionary, key)) return std::nullopt;
  size_t at = ValueOf(dictionary, key);
  if (at == std::string_view::npos) return std::nullopt;
  return ReadNumber(dictionary, at);
}

// A standard security handler's dictionary: its file is encrypted.
bool IsEncryptionDictionary(std::string_view dictionary) {
  return HasKey(dictionary, "/Filter") && HasKey(dictionary, "/O") && HasKey(dictionary, "/U") &&
         HasKey(dictionary, "/P");
}

// Where an object of the new table is.
enum class EntryKind : uint8_t { kInFile = 1, kInStream = 2 };  // the table's type field

struct Entry {
  EntryKind kind = EntryKind::kInFile;
  uint64_t offset = 0;  // kInFile: from the header; kInStream: the stream's object number
  uint64_t second = 0;  // kInFile: generation; kInStream: index in the stream
  size_t position = 0;  // where it was found: a later definition replaces an earlier one
};

// A trailer, or a cross-reference stream's dictionary, as found.
struct Trailer {
  size_t position = 0;
  std::optional<Reference> root;
  std::optional<Reference> info;
};

struct Scan {
  std::map<uint64_t, Entry> entries;
  std::vector<Trailer> trailers;
  std::optional<size_t> catalogue;  // the object number of the last /Type /Catalog found
  size_t cataloguePosition = 0;
  bool encrypted = false;
  size_t inflated = 0;
};

void Record(Scan& scan, uint64_t number, const Entry& entry) {
  auto [it, added] = scan.entries.emplace(number, entry);
  if (!added && it->second.position <= entry.position) it->second = entry;
}

void NoteCatalogue(Scan& scan, std::string_view dictionary, uint64_t number, size_t position) {
  if (HasName(dictionary, "/Type", "/Catalog") && position >= scan.cataloguePosition) {
    scan.catalogue = number;
    scan.cataloguePosition = position;
  }
}

// The data of the stream whose keyword "stream" is at `at`, up to its
// declared length, or else up to "endstream" or the end of the bytes.
std::string_view StreamData(std::string_view text, size_t at, std::string_view dictionary) {
  size_t start = at + 6;
  if (text.substr(start, 2) == "\r\n") {
    start += 2;
  } else if (start < text.size() && (text[start] == '\n' || text[start] == '\r')) {
    ++start;
  }
  if (start > text.size()) return {};
  const std::optional<uint64_t> length = IntegerOf(dictionary, "/Length");
  if (length && *length <= text.size() - start) return text.substr(start, *length);
  const size_t end = text.find("endstream", start);
  return text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
}

// Inflates `data` as far as it goes (a stream cut short gives its start),
// at most `most` bytes.
std::string Inflate(std::string_view data, size_t most) {
  std::string out;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  // Larger inputs go in pieces of what zlib's counter holds.
  size_t fed = 0;
  constexpr size_t kChunk = 1 << 16;
  char buffer[kChunk];
  int status = Z_OK;
  while (status == Z_OK && out.size() < most) {
    if (zs.avail_in == 0) {
      if (fed >= data.size()) break;
      const size_t piece = std::min<size_t>(data.size() - fed, 1u << 30);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
      zs.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = static_cast<uInt>(std::min(kChunk, most - out.size()));
    status = inflate(&zs, Z_SYNC_FLUSH);
    out.append(buffer, reinterpret_cast<char*>(zs.next_out) - buffer);
    if (status == Z_BUF_ERROR && zs.avail_in == 0) status = Z_OK;  // wants more input
  }
  inflateEnd(&zs);
  return out;
}

// The objects an object stream holds: type-2 entries, and a catalogue among them.
void ReadObjectStream(Scan& scan, uint64_t number, std::string_view dictionary,
                      std::string_view data, size_t position) {
  const std::optional<uint64_t> count = IntegerOf(dictionary, "/N");
  const std::optional<uint64_t> first = IntegerOf(dictionary, "/First");
  if (!count || !first || *count == 0 || *count > kMostObjectsPerStream) return;
  // Only unfiltered or plainly deflated streams: predictors and other
  // filters are not used for object streams in practice.
  if (HasKey(dictionary, "/DecodeParms")) return;
  std::string inflated;
  std::string_view content = data;
  if (HasKey(dictionary, "/Filter")) {
    const size_t at = ValueOf(dictionary, "/Filter");
    std::string_view filter = dictionary.substr(at);
    if (!filter.empty() && filter[0] == '[') filter = filter.substr(SkipWhite(filter, 1));
    if (filter.substr(0, 12) != "/FlateDecode" || !EndsToken(filter, 12)) return;
    const size_t room = std::min(kMostObjectStreamBytes, kMostInflatedBytes - scan.inflated);
    inflated = Inflate(data, room);
    scan.inflated += inflated.size();
    content = inflated;
  }
  if (*first > content.size()) return;
  const std::string_view pairs = content.substr(0, *first);
  std::vector<std::pair<uint64_t, uint64_t>> objects;  // number, offset after /First
  size_t at = 0;
  for (uint64_t k = 0; k < *count; ++k) {
    at = SkipWhite(pairs, at);
    const std::optional<uint64_t> object = ReadNumber(pairs, at);
    at = SkipWhite(pairs, at);
    const std::optional<uint64_t> offset = ReadNumber(pairs, at);
    if (!object || !offset) break;
    objects.emplace_back(*object, *offset);
  }
  const std::string_view bodies = content.substr(*first);
  for (size_t k = 0; k < objects.size(); ++k) {
    const auto [object, offset] = objects[k];
    if (object == 0 || object > kMostObjectNumber || object == number) continue;
    Record(scan, object, Entry{EntryKind::kInStream, number, k, position});
    if (offset < bodies.size()) {
      NoteCatalogue(scan, DictionaryAt(bodies, offset), object, position);
    }
  }
}

// Notes the object whose header is at `at` and returns where the scan goes
// on: past its stream, when it has one.
size_t ReadObject(Scan& scan, std::string_view text, size_t at, const ObjectHeader& header) {
  Record(scan, header.number, Entry{EntryKind::kInFile, at, header.generation, at});
  const std::string_view dictionary = DictionaryAt(text, header.bodyStart);
  size_t next = header.bodyStart;
  if (dictionary.empty()) return next;
  next = static_cast<size_t>(dictionary.data() - text.data()) + dictionary.size();
  NoteCatalogue(scan, dictionary, header.number, at);
  if (IsEncryptionDictionary(dictionary)) scan.encrypted = true;
  if (HasName(dictionary, "/Type", "/XRef")) {
    scan.trailers.push_back(
        Trailer{at, ReferenceOf(dictionary, "/Root"), ReferenceOf(dictionary, "/Info")});
    if (HasKey(dictionary, "/Encrypt")) scan.encrypted = true;
  }
  const size_t keyword = SkipWhite(text, next);
  if (text.substr(keyword, 6) != "stream" || !EndsToken(text, keyword + 6)) return next;
  const std::string_view data = StreamData(text, keyword, dictionary);
  if (HasName(dictionary, "/Type", "/ObjStm")) ReadObjectStream(scan, header.number, dictionary, data, at);
  // The stream's bytes may hold anything, "1 0 obj" included: the scan
  // goes on after them. A stream cut short ends the file.
  return static_cast<size_t>(data.data() - text.data()) + data.size();
}

void ReadTrailer(Scan& scan, std::string_view text, size_t at) {
  const std::string_view dictionary = DictionaryAt(text, at + 7);
  if (dictionary.empty()) return;
  scan.trailers.push_back(
      Trailer{at, ReferenceOf(dictionary, "/Root"), ReferenceOf(dictionary, "/Info")});
  if (HasKey(dictionary, "/Encrypt")) scan.encrypted = true;
}

Scan ScanObjects(std::string_view text) {
  Scan scan;
  size_t at = 0;
  while (at < text.size()) {
    const uint8_t c = static_cast<uint8_t>(text[at]);
    if (IsDigit(c) && StartsToken(text, at)) {
      if (const std::optional<ObjectHeader> header = ReadObjectHeader(text, at)) {
        at = std::max(ReadObject(scan, text, at, *header), at + 1);
        continue;
      }
      // Past the number: its digits start no header either.
      while (at < text.size() && IsDigit(static_cast<uint8_t>(text[at]))) ++at;
      continue;
    }
    if (c == 't' && text.substr(at, 7) == "trailer" && StartsToken(text, at) &&
        EndsToken(text, at + 7)) {
      ReadTrailer(scan, text, at);
    }
    ++at;
  }
  return scan;
}

bool Found(const Scan& scan, const std::optional<Reference>& reference) {
  return reference && scan.entries.count(reference->number) > 0;
}

void AppendText(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void AppendBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int b = bytes - 1; b >= 0; --b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
}

std::string ReferenceText(const Reference& reference) {
  return std::to_string(reference.number) + " " + std::to_string(reference.generation) + " R";
}

// The table's field widths: type, offset or stream (4 bytes: a PDF PDFium
// reads is below 4 GiB), generation or index.
constexpr int kOffsetBytes = 4;
constexpr int kSecondBytes = 2;

// Writes the cross-reference stream, as object `self` at `offset`, and the
// lines that point at it.
std::vector<uint8_t> WriteTail(const Scan& scan, const Reference& root,
                               const std::optional<Reference>& info, uint64_t self,
                               uint64_t offset) {
  std::string rows;
  std::string index;
  uint64_t runStart = 0;
  uint64_t runLength = 0;
  const auto closeRun = [&] {
    if (runLength > 0) index += std::to_string(runStart) + " " + std::to_string(runLength) + " ";
  };
  const auto addRow = [&](uint64_t number, EntryKind kind, uint64_t first, uint64_t second) {
    if (runLength == 0 || number != runStart + runLength) {
      closeRun();
      runStart = number;
      runLength = 0;
    }
    ++runLength;
    rows.push_back(static_cast<char>(kind));
    AppendBigEndian(rows, first, kOffsetBytes);
    AppendBigEndian(rows, second, kSecondBytes);
  };
  for (const auto& [number, entry] : scan.entries) addRow(number, entry.kind, entry.offset, entry.second);
  addRow(self, EntryKind::kInFile, offset, 0);
  closeRun();
  index.pop_back();

  std::string head = "\n" + std::to_string(self) + " 0 obj\n<< /Type /XRef /Size " +
                     std::to_string(self + 1) + " /W [1 " + std::to_string(kOffsetBytes) + " " +
                     std::to_string(kSecondBytes) + "] /Index [" + index + "] /Root " +
                     ReferenceText(root);
  if (info) head += " /Info " + ReferenceText(*info);
  head += " /Length " + std::to_string(rows.size()) + " >>\nstream\n";
  std::vector<uint8_t> tail;
  AppendText(tail, head);
  AppendText(tail, rows);
  AppendText(tail, "\nendstream\nendobj\nstartxref\n" + std::to_string(offset) + "\n%%EOF\n");
  return tail;
}

}  // namespace

bool RebuildCrossReference(std::span<const uint8_t> bytes, RebuiltCrossReference& out) {
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const size_t header = all.substr(0, kHeaderWindowBytes + kHeader.size()).find(kHeader);
  if (header == std::string_view::npos) return false;
  const std::string_view text = all.substr(header);
  const Scan scan = ScanObjects(text);
  if (scan.encrypted || scan.entries.empty()) return false;

  // The last trailer whose catalogue was found, else the last catalogue.
  std::optional<Reference> root;
  std::optional<Reference> info;
  for (auto it = scan.trailers.rbegin(); it != scan.trailers.rend() && !root; ++it) {
    if (Found(scan, it->root)) {
      root = it->root;
      if (Found(scan, it->info)) info = it->info;
    }
  }
  if (!root && scan.catalogue) root = Reference{*scan.catalogue, 0};
  if (!root) return false;
  // A type-2 entry has no generation: references to it name 0.
  const Entry& rootEntry = scan.entries.at(root->number);
  if (rootEntry.kind == EntryKind::kInFile) root->generation = rootEntry.second;

  const uint64_t self = scan.entries.rbegin()->first + 1;
  // One line end separates the old bytes from the table.
  const uint64_t offset = text.size() + 1;
  out.headerOffset = header;
  out.tail = WriteTail(scan, *root, info, self, offset);
  out.objects = scan.entries.size();
  return true;
}

}  // namespace leaf
