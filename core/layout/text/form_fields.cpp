// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/form_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/base/utf8.h"

namespace leaf {
namespace {

constexpr uint32_t kBallotBox = 0x2610;
constexpr uint32_t kBallotBoxWithX = 0x2612;
// What an empty field holds in the text, so that it keeps its place and
// its width: en spaces, which line building takes as characters.
constexpr uint32_t kEmptyFieldCode = 0x2002;
constexpr size_t kEmptyFieldChars = 4;
// Characters of one field's value written into the text: more than a line
// can show; a longer value reaches the control whole all the same.
constexpr size_t kMostFieldChars = 500;
// A field's text size when its appearance gives none: of its box's height,
// and never larger than body text.
constexpr double kSizeOfHeight = 0.7;
constexpr double kLargestGuessedSize = 12;
// The baseline of a field set on a line of its own, above its box's bottom,
// in text sizes: where a single line sits in a box about its height.
constexpr double kBaselineAboveBottom = 0.25;
// A character's box reaches this share of its size below its baseline and
// the rest above it.
constexpr double kDescent = 0.2;

bool Printed(const RawChar& c) { return c.measured && !c.generated && !c.invisible; }

bool Inside(const RawChar& c, const PageBox& box) {
  double x = 0;
  double y = 0;
  CharMiddle(c, x, y);
  return box.Holds(x, y);
}

// Whether the character stands on the field's height: the field's middle
// lies within its box, or its middle within the field's.
bool BesideField(const RawChar& c, const PageBox& box) {
  double x = 0;
  double y = 0;
  CharMiddle(c, x, y);
  const double middle = (box.top + box.bottom) / 2;
  if (c.boxOk && middle >= c.boxBottom && middle <= c.boxTop) return true;
  return y >= box.bottom && y <= box.top;
}

std::vector<uint32_t> CodesOf(const FormControl& field) {
  std::vector<uint32_t> codes;
  if (field.kind == FormControlKind::kCheckBox) return {CheckBoxCode(field.checked)};
  for (size_t pos = 0; pos < field.value.size() && codes.size() < kMostFieldChars;) {
    const DecodedUtf8 d = DecodeUtf8(field.value, pos);
    pos += std::max<size_t>(d.length, 1);
    // Line ends and tabs of a text box become spaces: the field stays on its line.
    codes.push_back(d.codepoint < 32 ? uint32_t{' '} : d.codepoint);
  }
  const bool blank = std::all_of(codes.begin(), codes.end(), [](uint32_t c) { return c == ' '; });
  if (blank) codes.assign(kEmptyFieldChars, kEmptyFieldCode);
  return codes;
}

// The field's characters, in the look of `like` (the page's character it
// stands beside) or, with none, in a plain upright font sized to its box.
void AppendField(std::vector<RawChar>& out, const FormControl& field, int32_t control,
                 const RawChar* like) {
  RawChar base;
  if (like != nullptr) {
    base = *like;
  } else {
    const double height = field.box.top - field.box.bottom;
    const double size =
        field.textSize > 0 ? field.textSize : std::min(kSizeOfHeight * height, kLargestGuessedSize);
    base.fontSize = size;
    base.originY = field.box.bottom + std::max(0.0, (height - size) / 2) + kBaselineAboveBottom * size;
    base.boxOk = true;
    base.boxBottom = static_cast<float>(base.originY - kDescent * size);
    base.boxTop = static_cast<float>(base.originY + (1 - kDescent) * size);
    base.matrixOk = true;
  }
  base.generated = false;
  base.measured = true;
  base.unmapped = false;
  base.invisible = false;
  base.textObject = 0;  // drawn by no text object: no letter spacing of one
  base.control = control;
  RawChar space;
  space.code = ' ';
  space.generated = true;
  out.push_back(space);
  const std::vector<uint32_t> codes = CodesOf(field);
  const double width = (field.box.right - field.box.left) / static_cast<double>(codes.size());
  for (size_t k = 0; k < codes.size(); ++k) {
    RawChar c = base;
    c.code = codes[k];
    c.originX = field.box.left + width * static_cast<double>(k);
    c.boxOk = true;
    c.boxLeft = static_cast<float>(c.originX);
    c.boxRight = static_cast<float>(c.originX + width);
    if (like == nullptr || !like->boxOk) {
      c.boxBottom = base.boxBottom;
      c.boxTop = base.boxTop;
    }
    out.push_back(c);
  }
  out.push_back(space);
}

struct Placing {
  size_t before = 0;   // the raw character the field goes before
  bool ownLine = false;
  const RawChar* like = nullptr;
  double x = 0;        // its left edge, for fields placed before one character
  int32_t control = 0;
};

}  // namespace

uint32_t CheckBoxCode(bool checked) { return checked ? kBallotBoxWithX : kBallotBox; }

void WriteFormFields(RawPageText& raw, const std::vector<FormControl>& fields) {
  raw.controls.clear();
  if (fields.empty()) return;
  std::vector<RawChar>& chars = raw.chars;
  std::vector<bool> covered(chars.size(), false);
  for (size_t k = 0; k < chars.size(); ++k) {
    if (!Printed(chars[k])) continue;
    covered[k] = std::any_of(fields.begin(), fields.end(),
                             [&](const FormControl& f) { return Inside(chars[k], f.box); });
  }
  std::vector<Placing> placings;
  for (const FormControl& field : fields) {
    Placing p;
    p.control = static_cast<int32_t>(raw.controls.size());
    p.x = field.box.left;
    raw.controls.push_back(std::make_shared<const FormControl>(field));
    const double middle = (field.box.left + field.box.right) / 2;
    double bestAfter = std::numeric_limits<double>::infinity();
    double bestBefore = -std::numeric_limits<double>::infinity();
    size_t after = chars.size();
    size_t beforeChar = chars.size();
    for (size_t k = 0; k < chars.size(); ++k) {
      if (covered[k] || !Printed(chars[k]) || !BesideField(chars[k], field.box)) continue;
      double x = 0;
      double y = 0;
      CharMiddle(chars[k], x, y);
      if (x > middle && x < bestAfter) {
        bestAfter = x;
        after = k;
      } else if (x <= middle && x > bestBefore) {
        bestBefore = x;
        beforeChar = k;
      }
    }
    if (after < chars.size()) {
      p.before = after;
      p.like = &chars[after];
    } else if (beforeChar < chars.size()) {
      p.before = beforeChar + 1;
      p.like = &chars[beforeChar];
    } else {
      // On a line of its own: before the first line that starts below it.
      p.ownLine = true;
      p.before = chars.size();
      bool lineStart = true;
      for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].code == 10 || chars[k].code == 13) {
          lineStart = true;
          continue;
        }
        if (!Printed(chars[k])) continue;
        if (lineStart && chars[k].originY < field.box.bottom) {
          p.before = k;
          // Back to the start of that line: past the spaces before it.
          while (p.before > 0 && chars[p.before - 1].generated && chars[p.before - 1].code == ' ') --p.before;
          break;
        }
        lineStart = false;
      }
    }
    placings.push_back(p);
  }
  std::stable_sort(placings.begin(), placings.end(), [](const Placing& a, const Placing& b) {
    return a.before != b.before ? a.before < b.before : a.x < b.x;
  });
  RawChar lineEnd;
  lineEnd.code = '\n';
  lineEnd.generated = true;
  std::vector<RawChar> out;
  out.reserve(chars.size() + placings.size() * 8);
  size_t next = 0;
  for (size_t k = 0; k <= chars.size(); ++k) {
    for (; next < placings.size() && placings[next].before == k; ++next) {
      const Placing& p = placings[next];
      const FormControl& field = *raw.controls[static_cast<size_t>(p.control)];
      if (p.ownLine) out.push_back(lineEnd);
      AppendField(out, field, p.control, p.like);
      if (p.ownLine) out.push_back(lineEnd);
    }
    if (k < chars.size() && !covered[k]) out.push_back(chars[k]);
  }
  chars = std::move(out);
}

}  // namespace leaf
