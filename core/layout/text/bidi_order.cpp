// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/text/bidi_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/layout/scripts/char_classes.h"
#include "core/layout/text/line_building.h"

namespace leaf {
namespace {

// A combining mark belongs to one of the nearest letters on either side of it
// in x order; glyphs of joined scripts overlap, so the second nearest counts too.
constexpr size_t kBaseCandidatesPerSide = 2;

// A glyph with the combining marks drawn on it, as it is to be read: its
// letters (several for a ligature the text page split into its letters,
// which share the glyph's box and come in reading order), then its marks.
struct Cluster {
  std::vector<size_t> chars;  // indices into the line's characters
  Gap gapBefore = Gap::kNone;  // separator before the cluster in visual order
};

double CentreDistance(const TextChar& a, const TextChar& b) {
  return std::fabs((a.x0 + a.x1) - (b.x0 + b.x1)) / 2;
}

// The letter the mark at `mark` sits on: of the nearest letters on either
// side, the one whose centre is nearest to the mark's (a mark is centred on
// its letter; a mark placed on its letter by MarkLetters shares its box).
// chars.size() when the line has no letter at all.
size_t BaseOf(const std::vector<TextChar>& chars, const std::vector<bool>& isMark, size_t mark) {
  size_t best = chars.size();
  double bestDistance = 0;
  const auto consider = [&](size_t k) {
    const double distance = CentreDistance(chars[mark], chars[k]);
    if (best == chars.size() || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  };
  size_t found = 0;
  for (size_t k = mark; k-- > 0 && found < kBaseCandidatesPerSide;) {
    if (!isMark[k]) {
      consider(k);
      ++found;
    }
  }
  found = 0;
  for (size_t k = mark + 1; k < chars.size() && found < kBaseCandidatesPerSide; ++k) {
    if (!isMark[k]) {
      consider(k);
      ++found;
    }
  }
  return best;
}

// The line's characters (in x order) as clusters in visual order.
std::vector<Cluster> VisualClusters(const std::vector<TextChar>& chars) {
  std::vector<bool> isMark(chars.size());
  for (size_t k = 0; k < chars.size(); ++k) isMark[k] = IsCombiningMark(chars[k].codepoint);
  std::vector<size_t> clusterOf(chars.size(), 0);
  std::vector<Cluster> clusters;
  size_t lastLetter = chars.size();
  for (size_t k = 0; k < chars.size(); ++k) {
    if (isMark[k]) continue;
    if (lastLetter < chars.size() && chars[k].x0 == chars[lastLetter].x0 &&
        chars[k].x1 == chars[lastLetter].x1) {
      clusterOf[k] = clusterOf[lastLetter];
      clusters[clusterOf[k]].chars.push_back(k);
    } else {
      clusterOf[k] = clusters.size();
      clusters.push_back({{k}, chars[k].gapBefore});
    }
    lastLetter = k;
  }
  for (size_t k = 0; k < chars.size(); ++k) {
    if (!isMark[k]) continue;
    const size_t base = BaseOf(chars, isMark, k);
    if (base == chars.size()) {
      clusters.push_back({{k}, chars[k].gapBefore});  // marks without letters stand alone
      continue;
    }
    clusters[clusterOf[base]].chars.push_back(k);
  }
  return clusters;
}

void AppendUtf16(std::vector<UChar>& out, uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<UChar>(cp));
  } else {
    out.push_back(static_cast<UChar>(0xD800 + ((cp - 0x10000) >> 10)));
    out.push_back(static_cast<UChar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  }
}

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

}  // namespace

void ToLogicalOrder(TextLine& line) {
  std::vector<TextChar>& chars = line.chars;
  if (std::none_of(chars.begin(), chars.end(),
                   [](const TextChar& c) { return IsRightToLeftLetter(c.codepoint); })) {
    return;
  }
  size_t rightToLeft = 0;
  size_t leftToRight = 0;
  for (const TextChar& c : chars) {
    if (IsRightToLeftLetter(c.codepoint)) {
      ++rightToLeft;
    } else if (u_charDirection(static_cast<UChar32>(c.codepoint)) == U_LEFT_TO_RIGHT) {
      ++leftToRight;
    }
  }

  // Into visual order, and the word spaces decided by distance: the text
  // page may have drawn the text in reading order (as some producers do for
  // right-to-left scripts) and looks for word gaps only in left-to-right text.
  RepairLine(line);
  // Glyphs of joined scripts reach over their neighbours (an initial kaf
  // under the letter after it), so their left edges can misorder them; the
  // pen positions they were drawn from do not. Separators keep their places.
  std::vector<Gap> gaps(chars.size());
  for (size_t k = 0; k < chars.size(); ++k) gaps[k] = chars[k].gapBefore;
  std::stable_sort(chars.begin(), chars.end(),
                   [](const TextChar& a, const TextChar& b) { return a.originX < b.originX; });
  for (size_t k = 0; k < chars.size(); ++k) chars[k].gapBefore = gaps[k];

  // The visual text with separators as characters, and for each code unit
  // the cluster it belongs to (-1 for a separator).
  const std::vector<Cluster> clusters = VisualClusters(chars);
  std::vector<UChar> text;
  std::vector<int32_t> owner;
  text.reserve(chars.size() * 2);
  owner.reserve(chars.size() * 2);
  for (size_t k = 0; k < clusters.size(); ++k) {
    const Cluster& cluster = clusters[k];
    if (k > 0 && cluster.gapBefore != Gap::kNone) {
      text.push_back(cluster.gapBefore == Gap::kTab ? u'\t' : u' ');
      owner.push_back(-1);
    }
    for (size_t index : cluster.chars) {
      AppendUtf16(text, chars[index].codepoint);
      owner.resize(text.size(), static_cast<int32_t>(k));
    }
  }

  const auto length = static_cast<int32_t>(text.size());
  const UBiDiLevel baseLevel = rightToLeft > leftToRight ? 1 : 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(length, 0, &status));
  if (U_FAILURE(status)) return;
  ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
  ubidi_setPara(bidi.get(), text.data(), length, baseLevel, nullptr, &status);
  const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
  std::vector<int32_t> order(text.size());
  ubidi_getVisualMap(bidi.get(), order.data(), &status);
  if (U_FAILURE(status)) return;

  // Each cluster goes out whole, letter first, where its first code unit
  // comes in the reading order; separators go to the cluster after them.
  std::vector<TextChar> logical;
  logical.reserve(chars.size());
  std::vector<bool> placed(clusters.size(), false);
  Gap pending = Gap::kNone;
  for (const int32_t unit : order) {
    if (unit < 0 || unit >= length) continue;
    const int32_t k = owner[static_cast<size_t>(unit)];
    if (k < 0) {
      pending = std::max(pending, text[static_cast<size_t>(unit)] == u'\t' ? Gap::kTab : Gap::kSpace);
      continue;
    }
    if (placed[static_cast<size_t>(k)]) continue;
    placed[static_cast<size_t>(k)] = true;
    const bool odd = (levels[unit] & 1) != 0;
    const Cluster& cluster = clusters[static_cast<size_t>(k)];
    for (size_t j = 0; j < cluster.chars.size(); ++j) {
      TextChar c = chars[cluster.chars[j]];
      c.rightToLeft = odd;
      c.gapBefore = j == 0 && !logical.empty() ? pending : Gap::kNone;
      // Brackets and the like are drawn mirrored in right-to-left text.
      if (odd) c.codepoint = static_cast<uint32_t>(u_charMirror(static_cast<UChar32>(c.codepoint)));
      logical.push_back(c);
    }
    pending = Gap::kNone;
  }
  if (logical.size() != chars.size()) return;  // every character is placed once
  chars.swap(logical);
  line.rightToLeft = baseLevel == 1;
}

}  // namespace leaf
