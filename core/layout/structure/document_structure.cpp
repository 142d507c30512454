// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/structure/document_structure.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

#include "core/layout/structure/contents_entries.h"
#include "core/layout/structure/lists.h"
#include "core/layout/structure/title_key.h"

namespace leaf {
namespace {

// Heading levels are clamped into 1 to this depth, both from tag levels and from outline depths
// (outline depth 0 becomes level 1, depth 9 becomes 6).
constexpr int32_t kDeepestHeading = 6;
// An outline title may wrap over this many lines of its heading.
constexpr size_t kMostTitleLines = 3;
// Bytes of the longest label before a title's key ("приложениеxxviii").
constexpr size_t kLongestLabel = 32;
// A destination's top may lie this far below the first line of the
// paragraph it means (some producers place it at the baseline).
constexpr double kDestinationSlackPoints = 2;
// Bookmarks that links lead to: hidden (leading underscore) and numbered.
constexpr std::string_view kBookmarkPrefix = "_Target";

// All run texts joined; a heading's key is taken from this whole text.
std::string BlockText(const TextBlock& block) {
  std::string text;
  for (const TextRun& run : block.runs) text += run.text;
  return text;
}

// The title of a contents entry (the runs before its tab), else the text.
std::string TitleText(const TextBlock& block) {
  // MakeContentsEntry puts the tab in a run of its own, so a run that is exactly "\t" marks where
  // a contents entry's title ends; other blocks give their whole text.
  std::string text;
  for (const TextRun& run : block.runs) {
    if (block.contentsEntry && run.text == "\t") break;
    text += run.text;
  }
  return text;
}

}  // namespace

// Every line starts with a default hint and list depth -1 (not a tagged list item). Outline
// headings are planned only when the tags name no heading, so tags win. firstParagraph_ gets one
// entry more than there are pages, so firstParagraph_[page + 1] always bounds a page's paragraphs.
DocumentStructure::DocumentStructure(const std::vector<PageContent>& pages,
                                     const RawOutline& outline) {
  pages_.resize(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    pages_[p].hints.lines.assign(pages[p].lines.size(), LineHint());
    pages_[p].listDepth.assign(pages[p].lines.size(), -1);
  }
  if (!PlanTaggedLines(pages)) PlanOutline(pages, outline);
  PlanContentsEntries(pages);
  firstParagraph_.assign(pages.size() + 1, 0);
  links_.resize(pages.size());
}

// For each line, walks from its structure element up through its parents, taking the nearest
// heading and the nearest list item and counting the list elements above that item. Returns
// whether any line lies in a heading.
bool DocumentStructure::PlanTaggedLines(const std::vector<PageContent>& pages) {
  bool headings = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<PageElement>& elements = pages[p].elements;
    PagePlan& plan = pages_[p];
    for (size_t i = 0; i < pages[p].lines.size(); ++i) {
      int32_t heading = -1;
      int32_t item = -1;
      int32_t lists = 0;  // list elements around the item
      // Parents come before their children, so the walk up always ends.
      for (int32_t e = pages[p].lines[i].element; e >= 0 && static_cast<size_t>(e) < elements.size();) {
        const PageElement& element = elements[static_cast<size_t>(e)];
        if (element.role == StructureRole::kHeading && heading < 0) heading = e;
        if (element.role == StructureRole::kListItem && item < 0) item = e;
        if (element.role == StructureRole::kList && item >= 0) ++lists;
        // A parent index that is not below its child would loop; the walk stops there instead.
        if (element.parent >= e) break;
        e = element.parent;
      }
      LineHint& hint = plan.hints.lines[i];
      if (heading >= 0) {
        headings = true;
        hint.heading = std::clamp(elements[static_cast<size_t>(heading)].level, 1, kDeepestHeading);
        hint.group = heading;
      } else if (item >= 0) {
        hint.group = item;
        // Lists are counted only once the item is found, so an item in a list nested in one other
        // list gives lists 2 and depth 1; an item in no list element still gets depth 0.
        plan.listDepth[i] = std::max(lists - 1, 0);
      }
    }
  }
  // Without heading tags, the groups and list depths set above stay, and the outline is matched
  // next.
  if (!headings) return false;
  // Tags decide: what they do not call a heading is none.
  for (PagePlan& plan : pages_) {
    plan.hints.sizeHeadings = false;
    for (LineHint& hint : plan.hints.lines) {
      // Only lines still unclaimed (heading 0) become body text; tagged headings keep their level.
      if (hint.heading == 0) hint.heading = kBodyText;
    }
  }
  return true;
}

// Each outline entry whose destination page exists is matched against windows of up to
// kMostTitleLines lines starting at every line of that page; the best window becomes a heading of
// the entry's depth.
void DocumentStructure::PlanOutline(const std::vector<PageContent>& pages,
                                    const RawOutline& outline) {
  for (size_t e = 0; e < outline.entries.size(); ++e) {
    const RawOutlineEntry& entry = outline.entries[e];
    const int32_t page = entry.destination.page;
    if (page < 0 || static_cast<size_t>(page) >= pages.size()) continue;
    ++counts_.outlineEntries;
    const std::string key = TitleKey(entry.title);
    if (key.empty()) continue;
    const std::vector<TextLine>& lines = pages[static_cast<size_t>(page)].lines;
    PagePlan& plan = pages_[static_cast<size_t>(page)];
    size_t bestFirst = 0, bestCount = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string text;
      for (size_t k = i; k < lines.size() && k < i + kMostTitleLines; ++k) {
        // A line already made a heading (by an earlier entry) is never reused, and a window stops
        // before it.
        if (plan.hints.lines[k].heading != 0) break;
        if (!text.empty()) text.push_back(' ');
        text += lines[k].text;
        const std::string found = TitleKey(text);
        if (SameTitle(found, key)) {
          // Nearest to the destination's top, lines below it first.
          double distance = 0;
          if (entry.destination.hasTop) {
            const double below = entry.destination.top - lines[i].bottom;
            // Lines within the slack below the top rank by distance; any other line ranks after
            // them all. Top 700: a line with bottom 690 gives 10, one with bottom 705 gives 1e6 +
            // 5. Without a top every match scores 0 and the first one found is kept, since only a
            // smaller distance replaces it.
            distance = below >= -kDestinationSlackPoints ? below : 1e6 - below;
          }
          if (distance < bestDistance) {
            bestDistance = distance;
            bestFirst = i;
            bestCount = k - i + 1;
          }
          break;
        }
        // Lines are added while the title may still come; a label word
        // ("Appendix A") may stand before it.
        if (found.size() > key.size() + kLongestLabel) break;
      }
    }
    if (bestCount == 0) continue;  // matches nothing on its page: skipped, never invented
    ++counts_.outlineHeadings;
    for (size_t k = bestFirst; k < bestFirst + bestCount; ++k) {
      LineHint& hint = plan.hints.lines[k];
      hint.heading = std::clamp(entry.depth + 1, 1, kDeepestHeading);
      // Tag groups are element indices below elements.size(); outline groups start at
      // elements.size(), so the two never share a group number.
      hint.group = static_cast<int32_t>(pages[static_cast<size_t>(page)].elements.size() + e);
    }
  }
}

// A line that is not a heading and splits as a contents entry ends its paragraph and is forced to
// body text, so a dot leader line is never taken for a heading by size.
void DocumentStructure::PlanContentsEntries(const std::vector<PageContent>& pages) {
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t i = 0; i < pages[p].lines.size(); ++i) {
      LineHint& hint = pages_[p].hints.lines[i];
      ContentsEntryParts parts;
      if (hint.heading > 0 || !SplitContentsEntry(pages[p].lines[i].text, parts)) continue;
      hint.endsParagraph = true;
      hint.heading = kBodyText;
    }
  }
}

// Must be called once per page in ascending order: each call starts its page's range at the
// current paragraph count. Pointers to the blocks in `items` are kept until Finish, so the items
// must not move or be destroyed before then.
void DocumentStructure::AddPage(size_t page, const PageContent& content,
                                std::vector<BodyItem>& items,
                                const std::vector<ItemLines>& itemLines) {
  firstParagraph_[page] = paragraphs_.size();
  std::vector<LinkUse>& uses = links_[page];
  uses.clear();
  // One LinkUse per page link, at the same index that runs use in run.link.
  for (const PageLink& link : content.links) uses.push_back({link, false, {}, {}, false});
  const std::vector<TextLine>& lines = content.lines;
  const std::vector<LineHint>& hints = pages_[page].hints.lines;
  const double edge = TextEdge(lines);
  for (size_t k = 0; k < items.size() && k < itemLines.size(); ++k) {
    TextBlock* paragraph = std::get_if<TextBlock>(&items[k]);
    if (paragraph == nullptr) continue;
    const ItemLines range = itemLines[k];
    if (range.end <= range.first || range.end > lines.size()) continue;
    TextBlock& block = *paragraph;
    // A block becomes a contents entry only if its last line was marked by PlanContentsEntries and
    // its text really splits; it then loses any heading level.
    if (range.end <= hints.size() && hints[range.end - 1].endsParagraph && MakeContentsEntry(block)) {
      block.headingLevel = 0;
    }

    Paragraph para;
    para.block = &block;
    para.page = page;
    para.top = lines[range.first].top;
    para.firstBottom = lines[range.first].bottom;
    bool linked = false;
    bool title = true;  // before a contents entry's tab
    for (const TextRun& run : block.runs) {
      if (block.contentsEntry && run.text == "\t") title = false;
      if (run.link < 0 || static_cast<size_t>(run.link) >= uses.size()) continue;
      LinkUse& use = uses[static_cast<size_t>(run.link)];
      use.onText = true;
      // Only the title's linked text is collected, so the link's text names the heading it leads
      // to.
      if (title) use.text += run.text;
      linked = true;
    }
    // A contents entry's link may cover only its page number: the title
    // still names the heading it leads to.
    if (block.contentsEntry && linked) {
      for (const TextRun& run : block.runs) {
        if (run.link >= 0 && static_cast<size_t>(run.link) < uses.size() &&
            uses[static_cast<size_t>(run.link)].text.empty()) {
          uses[static_cast<size_t>(run.link)].text = TitleText(block);
        }
      }
    }
    if (block.headingLevel > 0) para.headingKey = TitleKey(BlockText(block));
    // Only entries without a link of their own get a key; LinkContentsEntries links them later by
    // title.
    if (block.contentsEntry && !linked) para.contentsKey = TitleKey(TitleText(block));

    ListCandidate& c = para.list;
    c.block = &block;
    c.endsLists = block.headingLevel > 0 || block.contentsEntry;
    const TextLine& first = lines[range.first];
    double laterLeft = 1e9;
    // laterLeft stays 1e9 for a one-line paragraph, which the hanging test below relies on.
    for (size_t i = range.first + 1; i < range.end; ++i) laterLeft = std::min(laterLeft, lines[i].x0);
    c.labelX = first.x0 - edge;
    c.leftX = std::min(first.x0, laterLeft) - edge;
    c.taggedDepth = range.first < pages_[page].listDepth.size() ? pages_[page].listDepth[range.first] : -1;
    const bool flushLeft = block.alignment == Alignment::kLeft || block.alignment == Alignment::kJustified;
    // A line that starts with a tick box or a form field starts with an answer, never a label.
    const bool startsWithField = !first.runs.empty() && first.runs.front().control != nullptr;
    c.hasLabel = !c.endsLists && flushLeft && !first.startsWithFormMark && !startsWithField &&
                 ParseListLabel(first.text, c.label);
    if (c.hasLabel) {
      // Hanging only when the later lines start more than one point right of the first line.
      if (laterLeft < 1e9 && laterLeft > first.x0 + 1) {
        c.textX = laterLeft - edge;  // a hanging item: its other lines show where its text starts
      } else if (c.label.blankAfter) {
        c.textX = first.afterFirstGap - edge;
      }
    }
    paragraphs_.push_back(std::move(para));
  }
  // Later pages' ranges start at the current end, so a page never added has an empty range.
  for (size_t p = page + 1; p < firstParagraph_.size(); ++p) firstParagraph_[p] = paragraphs_.size();
}

// Names a paragraph's bookmark on first use and adds it to its block; each paragraph gets at most
// one bookmark, reused by every link to it.
std::string DocumentStructure::BookmarkFor(size_t paragraph) {
  if (bookmarkOf_.size() < paragraphs_.size()) bookmarkOf_.resize(paragraphs_.size());
  std::string& name = bookmarkOf_[paragraph];
  if (name.empty()) {
    name = std::string(kBookmarkPrefix) + std::to_string(nextBookmark_++);
    paragraphs_[paragraph].block->bookmarks.push_back(name);
  }
  return name;
}

size_t DocumentStructure::TargetOf(const RawDestination& destination,
                                   const std::string& text) const {
  constexpr size_t kNone = static_cast<size_t>(-1);
  const size_t page = static_cast<size_t>(destination.page);
  // Also rejects pages whose range end is not within firstParagraph_.
  if (destination.page < 0 || page + 1 >= firstParagraph_.size()) return kNone;
  const size_t begin = firstParagraph_[page];
  const size_t end = firstParagraph_[page + 1];
  if (begin == end) {
    // A page without paragraphs: the next paragraph of the document.
    return begin < paragraphs_.size() ? begin : kNone;
  }
  // A heading of the link's own words wins over position; among equals, and
  // by position, the highest paragraph whose first line is not wholly above
  // the destination's top; when all are, the page's last paragraph (or,
  // without a top, its first).
  const std::string key = TitleKey(text);
  const auto reached = [&](const Paragraph& para) {
    // Reached when the first line's bottom lies below the top plus slack: top 500 takes a bottom
    // of 498 but not 503.
    return !destination.hasTop || para.firstBottom < destination.top + kDestinationSlackPoints;
  };
  // Among the qualifying paragraphs, the one with the largest top wins.
  const auto pick = [&](bool named) {
    size_t best = kNone;
    for (size_t i = begin; i < end; ++i) {
      const Paragraph& para = paragraphs_[i];
      if (named && !SameTitle(para.headingKey, key)) continue;
      if (!reached(para)) continue;
      if (best == kNone || para.top > paragraphs_[best].top) best = i;
    }
    return best;
  };
  if (!key.empty()) {
    const size_t named = pick(true);
    if (named != kNone) return named;
    // A heading of the link's words still wins when none is reached by position: the page's first
    // such heading.
    for (size_t i = begin; i < end; ++i) {
      if (SameTitle(paragraphs_[i].headingKey, key)) return i;
    }
  }
  if (!destination.hasTop) return begin;
  const size_t placed = pick(false);
  return placed != kNone ? placed : end - 1;
}

// Only links to places in the document, and only those over some text, get a target paragraph and
// its bookmark; targets out of range stay unresolved.
void DocumentStructure::ResolveLinks() {
  for (std::vector<LinkUse>& uses : links_) {
    for (LinkUse& use : uses) {
      if (use.link.kind != LinkKind::kPlace || !use.onText) continue;
      const size_t target = TargetOf(use.link.destination, use.text);
      if (target >= paragraphs_.size()) continue;
      use.bookmark = BookmarkFor(target);
      use.resolved = true;
    }
  }
}

// Heading indices are pushed in ascending order, so upper_bound finds the first heading of the
// same key after the entry: an entry at 3 with headings at 1 and 7 links to 7. The whole entry
// then points to that one link.
void DocumentStructure::LinkContentsEntries() {
  std::map<std::string, std::vector<size_t>, std::less<>> headings;
  for (size_t i = 0; i < paragraphs_.size(); ++i) {
    if (!paragraphs_[i].headingKey.empty()) headings[paragraphs_[i].headingKey].push_back(i);
  }
  for (size_t i = 0; i < paragraphs_.size(); ++i) {
    const std::string& key = paragraphs_[i].contentsKey;
    if (key.empty()) continue;
    const auto found = headings.find(key);
    if (found == headings.end()) continue;
    // The first heading of that title after the entry.
    const auto after = std::upper_bound(found->second.begin(), found->second.end(), i);
    if (after == found->second.end()) continue;
    TextBlock& block = *paragraphs_[i].block;
    block.links.push_back({LinkKind::kPlace, BookmarkFor(*after)});
    for (TextRun& run : block.runs) run.link = static_cast<int32_t>(block.links.size() - 1);
  }
}

// ResolveLinks must come before the page links are turned into each block's own links, and
// LinkContentsEntries after, since it appends block links and overwrites its runs' link indices.
std::vector<ListInstance> DocumentStructure::Finish() {
  bookmarkOf_.resize(paragraphs_.size());
  ResolveLinks();
  for (Paragraph& para : paragraphs_) {
    TextBlock& block = *para.block;
    std::vector<LinkUse>& uses = links_[para.page];
    std::map<int32_t, int32_t> index;  // page link -> the block's hyperlink
    for (TextRun& run : block.runs) {
      if (run.link < 0) continue;
      // Runs with a link index out of range, or with an unresolved place link, end up with no
      // link.
      if (static_cast<size_t>(run.link) >= uses.size()) {
        run.link = -1;
        continue;
      }
      const LinkUse& use = uses[static_cast<size_t>(run.link)];
      const bool outside = use.link.kind != LinkKind::kPlace;
      if (!outside && !use.resolved) {
        run.link = -1;
        continue;
      }
      // Runs sharing one page link share one block link; external links keep their address, place
      // links take the bookmark.
      const auto [it, added] = index.emplace(run.link, static_cast<int32_t>(block.links.size()));
      if (added) block.links.push_back({use.link.kind, outside ? use.link.address : use.bookmark});
      run.link = it->second;
    }
  }
  LinkContentsEntries();
  for (const std::vector<LinkUse>& uses : links_) {
    for (const LinkUse& use : uses) {
      if (!use.onText) continue;
      ++counts_.linksOnText;
      if (use.link.kind != LinkKind::kPlace || use.resolved) ++counts_.hyperlinks;
    }
  }

  std::vector<ListCandidate> candidates;
  candidates.reserve(paragraphs_.size());
  for (const Paragraph& para : paragraphs_) candidates.push_back(para.list);
  std::vector<ListInstance> lists = AssignLists(candidates);
  counts_.lists = static_cast<int32_t>(lists.size());
  return lists;
}

}  // namespace leaf
