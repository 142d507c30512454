// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/lists.h"

#include <algorithm>
#include <cmath>

namespace leaf {
namespace {

// A list open at one level while the pass walks the document.
struct OpenList {
  // Only the innermost open list (the back of the stack) is ever extended. After a `start`, the
  // item just started sits at the back.
  int32_t list = -1;  // index into the drafts
  ListKind kind;
  int32_t next = 0;   // the number the next item must show
  // This is the labelX of the item that opened the list. Later labels within kLevelTolerancePoints
  // of it stand at this level, and labels further left close it.
  double labelX = 0;
  // An unlabelled paragraph whose leftX reaches this, less kLevelTolerancePoints, continues the
  // item instead of closing the lists.
  double textX = 0;
};

// `tagged` comes from the list's first item only. A numbered draft with fewer than 2 items that is
// not tagged is dropped after the pass.
struct DraftList {
  ListInstance instance;
  size_t items = 0;
  bool tagged = false;
};

// Pairs a paragraph index with its draft, so items can be rewritten once the kept drafts are
// numbered.
struct DraftItem {
  size_t paragraph = 0;
  int32_t list = -1;
};

// Takes the first `count` bytes (the label and its blanks) out of the runs.
void RemoveLeadingBytes(std::vector<TextRun>& runs, size_t count) {
  // Cuts come off successive runs from the front. Runs "1." and " Text" with count 3 become "" and
  // "Text", and the empty run is then erased. Runs that were already empty are erased too.
  size_t k = 0;
  while (count > 0 && k < runs.size()) {
    std::string& text = runs[k].text;
    const size_t cut = std::min(count, text.size());
    text.erase(0, cut);
    count -= cut;
    ++k;
  }
  std::erase_if(runs, [](const TextRun& run) { return run.text.empty(); });
}

// A textX not more than 1 point right of labelX counts as unknown. For example, labelX 72 with
// textX 72 gives 72 + 18 = 90.
double TextPosition(const ListCandidate& c) {
  return c.textX > c.labelX + 1 ? c.textX : c.labelX + kDefaultHangingPoints;
}

}  // namespace

// `open` is a stack with one entry per level, outermost first. Each level holds the list that the
// next label at that indent may continue.
std::vector<ListInstance> AssignLists(std::vector<ListCandidate>& paragraphs) {
  std::vector<DraftList> drafts;
  std::vector<DraftItem> items;
  std::vector<OpenList> open;

  const auto start = [&](const ListCandidate& c, size_t level) {
    DraftList draft;
    draft.instance.kind = c.label.kind;
    draft.instance.level = static_cast<int32_t>(level);
    draft.instance.start = c.label.kind.format == ListFormat::kBullet ? 1 : c.label.value;
    draft.tagged = c.taggedDepth >= 0;
    drafts.push_back(std::move(draft));
    OpenList list;
    list.list = static_cast<int32_t>(drafts.size() - 1);
    list.kind = c.label.kind;
    // For bullets the value is 0, so next is 1.
    list.next = c.label.value + 1;
    list.labelX = c.labelX;
    list.textX = TextPosition(c);
    // The level is either open.size() or open.size() - 1. In the second case this drops the list
    // at that level, so the new list replaces it.
    if (open.size() > level) open.resize(level);
    open.push_back(list);
  };

  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const ListCandidate& c = paragraphs[i];
    // A heading or contents entry closes every level and becomes no item itself.
    if (c.endsLists) {
      open.clear();
      continue;
    }
    if (!c.hasLabel) {
      // A paragraph of an item's text continues it; anything else ends the lists.
      if (open.empty() || c.leftX < open.back().textX - kLevelTolerancePoints) open.clear();
      continue;
    }
    bool sameLevel = false;
    // The depth is clamped to 8. Levels cannot be skipped: depth 3 under a single open list starts
    // a list at level 1.
    if (c.taggedDepth >= 0) {
      const size_t depth = static_cast<size_t>(std::min(c.taggedDepth, kListLevels - 1));
      if (open.size() > depth + 1) open.resize(depth + 1);
      sameLevel = open.size() == depth + 1;
    } else {
      while (!open.empty() && c.labelX < open.back().labelX - kLevelTolerancePoints) open.pop_back();
      // Once nine levels are open, a label further right joins the ninth level instead of nesting
      // deeper.
      sameLevel = !open.empty() &&
                  (std::fabs(c.labelX - open.back().labelX) <= kLevelTolerancePoints ||
                   open.size() == static_cast<size_t>(kListLevels));
    }
    int32_t value = 0;
    // A label that does not follow on, such as "a." after "1. 2.", starts a fresh list at this
    // level and replaces the open one.
    if (sameLevel && ContinuesList(c.label, open.back().kind, open.back().next, value)) {
      open.back().next = value + 1;
    } else {
      start(c, sameLevel ? open.size() - 1 : open.size());
    }
    items.push_back({i, open.back().list});
    ++drafts[static_cast<size_t>(open.back().list)].items;
  }

  // A numbered "list" of one untagged item is a numbered paragraph.
  std::vector<int32_t> kept(drafts.size(), -1);
  std::vector<ListInstance> lists;
  for (size_t d = 0; d < drafts.size(); ++d) {
    const DraftList& draft = drafts[d];
    // Bullet lists are always kept. `kept` maps each draft to its index in `lists`, or -1 for a
    // dropped draft.
    if (draft.instance.kind.format != ListFormat::kBullet && draft.items < 2 && !draft.tagged) continue;
    kept[d] = static_cast<int32_t>(lists.size());
    lists.push_back(draft.instance);
  }
  for (const DraftItem& item : items) {
    const int32_t list = kept[static_cast<size_t>(item.list)];
    // Items of dropped drafts keep their label in their text and their indents unchanged.
    if (list < 0) continue;
    ListCandidate& c = paragraphs[item.paragraph];
    TextBlock& block = *c.block;
    // The block must be non-null here, since it is dereferenced.
    RemoveLeadingBytes(block.runs, c.label.length);
    const double textX = TextPosition(c);
    block.leftIndent = textX;
    // A negative hanging indent. With labelX 72 and textX 90, the left indent is 90 and the first
    // line starts 18 points left of it, at 72.
    block.firstLineIndent = c.labelX - textX;
    block.list.list = list;
    block.list.level = lists[static_cast<size_t>(list)].level;
  }
  return lists;
}

}  // namespace leaf
