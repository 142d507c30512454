// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/page_record_format.h"

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace leaf {
namespace {

// The form's first bytes, before its version.
constexpr uint8_t kMark[4] = {'L', 'P', 'R', 'N'};

// Numbers go little-endian whatever the machine, floating point as its bits.
class Writer {
 public:
  // Appends to the caller's vector, which it holds by reference and which must outlive the writer;
  // nothing is cleared, so bytes already there stay in front.
  explicit Writer(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  // Writes the low `size` bytes of `value`, lowest first: U16(0x1234) pushes 0x34 then 0x12,
  // whatever the machine's own byte order.
  void Unsigned(uint64_t value, int size) {
    for (int k = 0; k < size; ++k) bytes_.push_back(static_cast<uint8_t>(value >> (8 * k)));
  }
  void U8(uint8_t value) { bytes_.push_back(value); }
  void Bool(bool value) { U8(value ? 1 : 0); }
  void U16(uint16_t value) { Unsigned(value, 2); }
  void U32(uint32_t value) { Unsigned(value, 4); }
  // Signed values go through the unsigned type of the same width, so -1 as I16 is written as FF
  // FF, and Reader::I16 turns FF FF back into -1.
  void I16(int16_t value) { Unsigned(static_cast<uint16_t>(value), 2); }
  void I32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
  void I64(int64_t value) { Unsigned(static_cast<uint64_t>(value), 8); }
  // The float's bits are written as they are, so NaN payloads and negative zero come back
  // unchanged.
  void F32(float value) { Unsigned(std::bit_cast<uint32_t>(value), 4); }
  void F64(double value) { Unsigned(std::bit_cast<uint64_t>(value), 8); }
  // Every count and length takes four bytes.
  void Count(size_t count) { U32(static_cast<uint32_t>(count)); }
  // The length comes first, then the bytes, with no terminator; Reader::Text reads them back the
  // same way.
  void Text(const std::string& text) {
    Count(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  void Bytes(const std::vector<uint8_t>& data) {
    Count(data.size());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  template <typename Enum>
  void Code(Enum value) {
    U8(static_cast<uint8_t>(value));
  }

 private:
  std::vector<uint8_t>& bytes_;
};

// Reads what Writer wrote. Once anything is wrong every read gives zero and
// ok() stays false, so that callers check once at the end; a count larger
// than the bytes left could hold is wrong at once, so that damaged bytes
// never make a huge allocation.
class Reader {
 public:
  // The reader only views the bytes, so they must stay alive and unchanged while it reads.
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  // True only once every byte has been consumed; DecodePageRun requires this, so any bytes left
  // over make it reject the run.
  bool AtEnd() const { return at_ == bytes_.size(); }
  void Fail() { ok_ = false; }

  // at_ never passes bytes_.size(), so the subtraction cannot wrap. With 3 bytes left, Unsigned(4)
  // fails and returns 0 without moving at_.
  uint64_t Unsigned(int size) {
    if (!ok_ || bytes_.size() - at_ < static_cast<size_t>(size)) {
      ok_ = false;
      return 0;
    }
    uint64_t value = 0;
    // Puts the value back together lowest byte first, mirroring Writer::Unsigned.
    for (int k = 0; k < size; ++k) value |= uint64_t{bytes_[at_++]} << (8 * k);
    return value;
  }
  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  // Only 0 and 1 are valid. Any other byte fails the reader, and this returns false.
  bool Bool() {
    const uint8_t value = U8();
    if (value > 1) ok_ = false;
    return value == 1;
  }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  int16_t I16() { return static_cast<int16_t>(static_cast<uint16_t>(Unsigned(2))); }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
  int64_t I64() { return static_cast<int64_t>(Unsigned(8)); }
  float F32() { return std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4))); }
  double F64() { return std::bit_cast<double>(Unsigned(8)); }
  // A count of items of at least `itemBytes` bytes each.
  size_t Count(size_t itemBytes) {
    const size_t count = U32();
    if (ok_ && count > (bytes_.size() - at_) / itemBytes) ok_ = false;
    return ok_ ? count : 0;
  }
  // Count(1) has already shown that `size` bytes remain, and it gives 0 on failure, so the copy
  // never reads past the end.
  std::string Text() {
    const size_t size = Count(1);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return text;
  }
  // This is the same bound as Text: an empty vector after a failure, otherwise exactly `size`
  // bytes copied.
  std::vector<uint8_t> Bytes() {
    const size_t size = Count(1);
    std::vector<uint8_t> data(bytes_.begin() + static_cast<ptrdiff_t>(at_),
                              bytes_.begin() + static_cast<ptrdiff_t>(at_ + size));
    at_ += size;
    return data;
  }
  // An enum written by Writer::Code; `last` is its last value.
  template <typename Enum>
  Enum Code(Enum last) {
    const uint8_t value = U8();
    if (value > static_cast<uint8_t>(last)) ok_ = false;
    return ok_ ? static_cast<Enum>(value) : Enum{};
  }
  // Reads `count` items (each at least `itemBytes` bytes) into `items`.
  template <typename Item, typename ReadItem>
  void List(std::vector<Item>& items, size_t itemBytes, ReadItem read) {
    const size_t count = Count(itemBytes);
    items.resize(count);
    for (Item& item : items) {
      if (!ok_) return;
      read(item);
    }
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The count written here is the one Reader::List checks and sizes the vector by.
template <typename Item, typename WriteItem>
void WriteList(Writer& out, const std::vector<Item>& items, WriteItem write) {
  out.Count(items.size());
  for (const Item& item : items) write(item);
}

// Each record, both ways, field by field in declaration order.

void Write(Writer& out, const TextDecoration& d) {
  out.Bool(d.underline);
  out.Bool(d.strike);
  out.Bool(d.shaded);
  out.U32(d.underlineColor);
  out.U32(d.shading);
}
void Read(Reader& in, TextDecoration& d) {
  d.underline = in.Bool();
  d.strike = in.Bool();
  d.shaded = in.Bool();
  d.underlineColor = in.U32();
  d.shading = in.U32();
}

void Write(Writer& out, const TextChar& c) {
  out.U32(c.codepoint);
  out.I16(c.link);
  out.I16(c.element);
  out.F64(c.x0);
  out.F64(c.x1);
  out.F64(c.originX);
  out.F64(c.size);
  out.I32(c.style);
  out.Code(c.gapBefore);
  out.Bool(c.rightToLeft);
  out.Bool(c.raised);
  out.I16(c.decoration);
}
void Read(Reader& in, TextChar& c) {
  c.codepoint = in.U32();
  c.link = in.I16();
  c.element = in.I16();
  c.x0 = in.F64();
  c.x1 = in.F64();
  c.originX = in.F64();
  c.size = in.F64();
  c.style = in.I32();
  // Gap::kTab is taken as Gap's last value, so any byte above it fails the reader.
  c.gapBefore = in.Code(Gap::kTab);
  c.rightToLeft = in.Bool();
  c.raised = in.Bool();
  c.decoration = in.I16();
}

// Declared ahead because FormControl holds a PageBox and is written before PageBox's own
// functions.
void Write(Writer& out, const PageBox& b);
void Read(Reader& in, PageBox& b);

void Write(Writer& out, const FormControl& f) {
  out.Code(f.kind);
  out.Text(f.name);
  out.Text(f.value);
  out.Bool(f.checked);
  WriteList(out, f.choices, [&out](const FormChoice& c) {
    out.Text(c.display);
    out.Text(c.value);
  });
  Write(out, f.box);
  out.F64(f.textSize);
}
void Read(Reader& in, FormControl& f) {
  f.kind = in.Code(FormControlKind::kDropDown);
  f.name = in.Text();
  f.value = in.Text();
  f.checked = in.Bool();
  in.List(f.choices, 1, [&in](FormChoice& c) {
    c.display = in.Text();
    c.value = in.Text();
  });
  Read(in, f.box);
  f.textSize = in.F64();
}

void Write(Writer& out, const TextRun& r) {
  out.Text(r.text);
  out.Text(r.font);
  out.F64(r.size);
  out.Bool(r.bold);
  out.Bool(r.italic);
  out.U32(r.color);
  out.I32(r.widthPercent);
  out.F64(r.letterSpacing);
  out.Bool(r.rightToLeft);
  out.I32(r.weight);
  out.I32(r.weightFamily);
  out.Bool(r.boldByWeight);
  out.I32(r.link);
  Write(out, r.decoration);
  out.Bool(r.raised);
  out.I32(r.footnote);
  // The optional control goes as a flag byte, followed by the control only when the flag is set.
  out.Bool(r.control != nullptr);
  if (r.control) Write(out, *r.control);
}
void Read(Reader& in, TextRun& r) {
  r.text = in.Text();
  r.font = in.Text();
  r.size = in.F64();
  r.bold = in.Bool();
  r.italic = in.Bool();
  r.color = in.U32();
  r.widthPercent = in.I32();
  r.letterSpacing = in.F64();
  r.rightToLeft = in.Bool();
  r.weight = in.I32();
  r.weightFamily = in.I32();
  r.boldByWeight = in.Bool();
  r.link = in.I32();
  Read(in, r.decoration);
  r.raised = in.Bool();
  r.footnote = in.I32();
  // Cleared first, so a record that is read into again does not keep an earlier control when the
  // flag is 0.
  r.control.reset();
  if (in.Bool()) {
    auto control = std::make_shared<FormControl>();
    Read(in, *control);
    r.control = std::move(control);
  }
}

void Write(Writer& out, const WordPlace& w) {
  out.F32(w.x0);
  out.F32(w.x1);
  out.U32(w.begin);
  out.U32(w.end);
}
void Read(Reader& in, WordPlace& w) {
  w.x0 = in.F32();
  w.x1 = in.F32();
  w.begin = in.U32();
  w.end = in.U32();
}

void Write(Writer& out, const TextLine& l) {
  WriteList(out, l.chars, [&out](const TextChar& c) { Write(out, c); });
  WriteList(out, l.runs, [&out](const TextRun& r) { Write(out, r); });
  out.F64(l.x0);
  out.F64(l.x1);
  out.F64(l.top);
  out.F64(l.bottom);
  out.F64(l.baseline);
  out.F64(l.fontSize);
  out.Bool(l.reordered);
  out.I32(l.charCount);
  out.Text(l.text);
  out.Bool(l.rightToLeft);
  out.F64(l.angle);
  WriteList(out, l.words, [&out](const WordPlace& w) { Write(out, w); });
  out.I32(l.element);
  out.F64(l.afterFirstGap);
  out.Bool(l.startsWithFormMark);
}
// The fewest bytes each kind of item takes, for the reader's counts.
constexpr size_t kLeastItemBytes = 1;
// Every list here counts its items as at least kLeastItemBytes each. This is looser than the
// items' real sizes, but it still caps any count by the bytes left.
void Read(Reader& in, TextLine& l) {
  in.List(l.chars, kLeastItemBytes, [&in](TextChar& c) { Read(in, c); });
  in.List(l.runs, kLeastItemBytes, [&in](TextRun& r) { Read(in, r); });
  l.x0 = in.F64();
  l.x1 = in.F64();
  l.top = in.F64();
  l.bottom = in.F64();
  l.baseline = in.F64();
  l.fontSize = in.F64();
  l.reordered = in.Bool();
  l.charCount = in.I32();
  l.text = in.Text();
  l.rightToLeft = in.Bool();
  l.angle = in.F64();
  in.List(l.words, kLeastItemBytes, [&in](WordPlace& w) { Read(in, w); });
  l.element = in.I32();
  l.afterFirstGap = in.F64();
  l.startsWithFormMark = in.Bool();
}

// The encoded picture is written whole, length first, followed by its file extension and the place
// where it stands on the page.
void Write(Writer& out, const PagePicture& p) {
  out.Bytes(p.encoded.data);
  out.Text(p.encoded.extension);
  out.Bool(p.figure);
  out.F64(p.left);
  out.F64(p.right);
  out.F64(p.top);
  out.F64(p.bottom);
}
void Read(Reader& in, PagePicture& p) {
  p.encoded.data = in.Bytes();
  p.encoded.extension = in.Text();
  p.figure = in.Bool();
  p.left = in.F64();
  p.right = in.F64();
  p.top = in.F64();
  p.bottom = in.F64();
}

void Write(Writer& out, const PageBox& b) {
  out.F64(b.left);
  out.F64(b.bottom);
  out.F64(b.right);
  out.F64(b.top);
}
void Read(Reader& in, PageBox& b) {
  b.left = in.F64();
  b.bottom = in.F64();
  b.right = in.F64();
  b.top = in.F64();
}

void Write(Writer& out, const Rule& r) {
  out.F64(r.position);
  out.F64(r.from);
  out.F64(r.to);
  out.F64(r.width);
  out.U32(r.color);
}
void Read(Reader& in, Rule& r) {
  r.position = in.F64();
  r.from = in.F64();
  r.to = in.F64();
  r.width = in.F64();
  r.color = in.U32();
}

void Write(Writer& out, const PageRulings& r) {
  WriteList(out, r.horizontal, [&out](const Rule& rule) { Write(out, rule); });
  WriteList(out, r.vertical, [&out](const Rule& rule) { Write(out, rule); });
  WriteList(out, r.fills, [&out](const FilledArea& fill) {
    Write(out, fill.box);
    out.U32(fill.color);
  });
  WriteList(out, r.drawings, [&out](const PageBox& box) { Write(out, box); });
}
void Read(Reader& in, PageRulings& r) {
  in.List(r.horizontal, kLeastItemBytes, [&in](Rule& rule) { Read(in, rule); });
  in.List(r.vertical, kLeastItemBytes, [&in](Rule& rule) { Read(in, rule); });
  in.List(r.fills, kLeastItemBytes, [&in](FilledArea& fill) {
    Read(in, fill.box);
    fill.color = in.U32();
  });
  in.List(r.drawings, kLeastItemBytes, [&in](PageBox& box) { Read(in, box); });
}

void Write(Writer& out, const PageLink& l) {
  out.Code(l.kind);
  out.Text(l.address);
  out.I32(l.destination.page);
  out.Bool(l.destination.hasTop);
  out.F64(l.destination.top);
}
void Read(Reader& in, PageLink& l) {
  // LinkKind::kFile is taken as the last LinkKind.
  l.kind = in.Code(LinkKind::kFile);
  l.address = in.Text();
  l.destination.page = in.I32();
  l.destination.hasTop = in.Bool();
  l.destination.top = in.F64();
}

void Write(Writer& out, const PageElement& e) {
  out.Code(e.role);
  out.I32(e.level);
  out.I32(e.parent);
}
void Read(Reader& in, PageElement& e) {
  // StructureRole::kPagination is taken as the last role.
  e.role = in.Code(StructureRole::kPagination);
  e.level = in.I32();
  e.parent = in.I32();
}

// Read below expects exactly this order. Each list goes count first, so an empty list is four zero
// bytes.
void Write(Writer& out, const PageContent& p) {
  out.F64(p.width);
  out.F64(p.height);
  WriteList(out, p.lines, [&out](const TextLine& l) { Write(out, l); });
  WriteList(out, p.styles, [&out](const TextRun& r) { Write(out, r); });
  WriteList(out, p.pictures, [&out](const PagePicture& pic) { Write(out, pic); });
  out.Bool(p.scanned);
  Write(out, p.rulings);
  WriteList(out, p.decorations, [&out](const TextDecoration& d) { Write(out, d); });
  WriteList(out, p.formMarks, [&out](const PageBox& box) { Write(out, box); });
  WriteList(out, p.links, [&out](const PageLink& l) { Write(out, l); });
  WriteList(out, p.elements, [&out](const PageElement& e) { Write(out, e); });
}
void Read(Reader& in, PageContent& p) {
  p.width = in.F64();
  p.height = in.F64();
  in.List(p.lines, kLeastItemBytes, [&in](TextLine& l) { Read(in, l); });
  in.List(p.styles, kLeastItemBytes, [&in](TextRun& r) { Read(in, r); });
  in.List(p.pictures, kLeastItemBytes, [&in](PagePicture& pic) { Read(in, pic); });
  p.scanned = in.Bool();
  Read(in, p.rulings);
  in.List(p.decorations, kLeastItemBytes, [&in](TextDecoration& d) { Read(in, d); });
  in.List(p.formMarks, kLeastItemBytes, [&in](PageBox& box) { Read(in, box); });
  in.List(p.links, kLeastItemBytes, [&in](PageLink& l) { Read(in, l); });
  in.List(p.elements, kLeastItemBytes, [&in](PageElement& e) { Read(in, e); });
}

void Write(Writer& out, const Warning& w) {
  out.I32(w.page);
  out.Code(w.code);
  out.I64(w.count);
  out.I64(w.limit);
}
void Read(Reader& in, Warning& w) {
  w.page = in.I32();
  // Codes past kLastWarningCode fail the reader.
  w.code = in.Code(kLastWarningCode);
  w.count = in.I64();
  w.limit = in.I64();
}

// The content comes first, then the warnings, then the two flags, which Read takes in the same
// order.
void Write(Writer& out, const PageRecord& r) {
  Write(out, r.content);
  WriteList(out, r.warnings, [&out](const Warning& w) { Write(out, w); });
  out.Bool(r.loaded);
  out.Bool(r.blank);
}
void Read(Reader& in, PageRecord& r) {
  Read(in, r.content);
  in.List(r.warnings, kLeastItemBytes, [&in](Warning& w) { Read(in, w); });
  r.loaded = in.Bool();
  r.blank = in.Bool();
}

}  // namespace

// Appends the mark, the two-byte version, the first page, each page's record, the per-font
// unmapped counts and the family names, in that order.
void EncodePageRun(const PageRun& run, std::vector<uint8_t>& bytes) {
  bytes.insert(bytes.end(), std::begin(kMark), std::end(kMark));
  Writer out(bytes);
  out.U16(kPageRecordVersion);
  out.I32(run.first);
  WriteList(out, run.pages, [&out](const PageRecord& page) { Write(out, page); });
  out.Count(run.unmappedBytes.size());
  // Each font is written as its name, then its unmapped counts, then mappedLetters, in the map's
  // own order.
  for (const auto& [font, counts] : run.unmappedBytes) {
    out.Text(font);
    // No count is written for `unmapped`: the reader fills as many as a fresh CodeByteCounts
    // holds, so both sides rely on that length being the same.
    for (int64_t count : counts.unmapped) out.I64(count);
    out.I64(counts.mappedLetters);
  }
  WriteList(out, run.weightFamilies, [&out](const std::string& name) { out.Text(name); });
}

// Returns false on a wrong mark or version before `run` is touched. Any later failure also returns
// false, but leaves `run` partly filled.
bool DecodePageRun(std::span<const uint8_t> bytes, PageRun& run) {
  if (bytes.size() < sizeof kMark || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0) {
    return false;
  }
  // The reader starts just after the mark, so its offsets and its end check cover only what Writer
  // wrote.
  Reader in(bytes.subspan(sizeof kMark));
  if (in.U16() != kPageRecordVersion) return false;
  run = PageRun();
  run.first = in.I32();
  in.List(run.pages, kLeastItemBytes, [&in](PageRecord& page) { Read(in, page); });
  const size_t fonts = in.Count(kLeastItemBytes);
  // Stops at the first failure instead of reading zeros for the remaining fonts.
  for (size_t k = 0; k < fonts && in.ok(); ++k) {
    // A font name met twice reads into the same entry, and the later counts replace the earlier
    // ones.
    CodeByteCounts& counts = run.unmappedBytes[in.Text()];
    for (int64_t& count : counts.unmapped) count = in.I64();
    counts.mappedLetters = in.I64();
  }
  in.List(run.weightFamilies, kLeastItemBytes, [&in](std::string& name) { name = in.Text(); });
  // A failed read, bytes left after the family names, or a negative first page all reject the run.
  return in.ok() && in.AtEnd() && run.first >= 0;
}

}  // namespace leaf
