// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/page_body.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

#include "core/layout/body/block_order.h"
#include "core/layout/body/picture_placement.h"
#include "core/layout/paragraphs/block_frames.h"
#include "core/layout/paragraphs/columns.h"
#include "core/layout/paragraphs/paragraph_building.h"
#include "core/layout/tables/tables.h"
#include "core/layout/text/line_pitch.h"
#include "core/layout/text/text_scan.h"

namespace leaf {
namespace {

// Which of the page's lines stay out of its paragraphs: those a table took
// and diagonal text (a watermark, a stamp), written on its own.
std::vector<bool> LinesLeftOut(const std::vector<TextLine>& lines,
                               const std::vector<PlacedTable>& tables) {
  std::vector<bool> taken(lines.size(), false);
  for (const PlacedTable& table : tables) {
    for (size_t i : table.lines) taken[i] = true;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsDiagonalTurn(lines[i].angle)) taken[i] = true;
  }
  return taken;
}

// Where each table goes among the lines left in: before the line of this
// index. Paragraphs never run across a table.
std::vector<size_t> TablePlaces(const std::vector<bool>& leftOut,
                                const std::vector<PlacedTable>& tables) {
  std::vector<size_t> places;
  for (const PlacedTable& table : tables) {
    size_t before = 0;
    for (size_t i = 0; i < table.lines.front(); ++i) before += !leftOut[i];
    places.push_back(before);
  }
  return places;
}

void SplitAtPlaces(std::vector<LineRange>& paragraphs, const std::vector<size_t>& places) {
  std::vector<LineRange> out;
  for (const LineRange& r : paragraphs) {
    size_t first = r.first;
    for (size_t place : places) {
      if (place > first && place < r.end) {
        out.push_back({first, place});
        first = place;
      }
    }
    out.push_back({first, r.end});
  }
  paragraphs.swap(out);
}

// The box of the paragraph's lines on the page; empty when one of them is
// turned (its box is not where its text is drawn).
PageBox BlockBox(const std::vector<TextLine>& lines, LineRange r) {
  PageBox box{1e9, 1e9, -1e9, -1e9};
  for (size_t i = r.first; i < r.end; ++i) {
    const TextLine& line = lines[i];
    if (line.angle != 0) return {};
    box = {std::min(box.left, line.x0), std::min(box.bottom, line.bottom),
           std::max(box.right, line.x1), std::max(box.top, line.top)};
  }
  return box;
}

// Where the page's tables stand: their rules and fills are theirs.
std::vector<PageBox> TableAreas(const PageContent& page, const std::vector<PlacedTable>& tables) {
  if (tables.empty()) return {};
  std::vector<PageBox> areas = RuledTableAreas(page);
  for (const PlacedTable& table : tables) {
    if (table.lines.empty()) continue;
    areas.push_back(BlockBox(page.lines, {table.lines.front(), table.lines.back() + 1}));
  }
  return areas;
}

// The box of the table's text, up to its top.
PageBox TableBox(const PageContent& page, const PlacedTable& table) {
  if (table.lines.empty()) return {};
  PageBox box = BlockBox(page.lines, {table.lines.front(), table.lines.back() + 1});
  if (!box.Empty()) box.top = std::max(box.top, table.top);
  return box;
}

enum class BlockKind : uint8_t { kParagraph, kTable, kPicture };

// One block of the page: a paragraph, table or picture by its index.
struct PageBlock {
  BlockKind kind;
  size_t index;
};

// The region set in columns the body takes over that the line lies in, if any.
const ColumnRegion* RegionOf(const PageColumns& columns, size_t line) {
  for (const ColumnRegion& region : columns.regions) {
    if (line >= region.firstLine && line < region.endLine && IsColumnSection(region)) {
      return &region;
    }
  }
  return nullptr;
}

// A picture at its place on the page is carried by the paragraph after it.
// Those after the page's last paragraph go just before it, and a page
// without a paragraph (or with a picture in the flow after it, which they
// may not pass) gets an empty one for them: carried by the next page's
// first paragraph, they would stand on that page.
void KeepPlacedPicturesOnPage(std::vector<BodyItem>& items, std::vector<ItemLines>* itemLines) {
  size_t carrier = items.size();
  for (size_t i = items.size(); i-- > 0;) {
    if (std::holds_alternative<TextBlock>(items[i])) {
      carrier = i;
      break;
    }
  }
  const auto placed = [&items](size_t i) {
    const PictureItem* picture = std::get_if<PictureItem>(&items[i]);
    return picture != nullptr && picture->AtItsPlace();
  };
  const size_t from = carrier == items.size() ? 0 : carrier + 1;
  std::vector<size_t> moved;
  bool inFlowPictureAfter = false;  // the pictures keep their order: see PicturesInReadingOrder
  for (size_t i = from; i < items.size(); ++i) {
    if (placed(i)) {
      moved.push_back(i);
    } else if (std::holds_alternative<PictureItem>(items[i])) {
      inFlowPictureAfter = true;
    }
  }
  if (moved.empty()) return;
  if (carrier == items.size() || inFlowPictureAfter) {
    items.emplace_back(TextBlock{});
    if (itemLines != nullptr) itemLines->push_back({});
    return;
  }
  // The new order: up to the carrier, the moved pictures, the carrier and the rest.
  std::vector<size_t> order;
  order.reserve(items.size());
  for (size_t i = 0; i < carrier; ++i) order.push_back(i);
  order.insert(order.end(), moved.begin(), moved.end());
  for (size_t i = carrier; i < items.size(); ++i) {
    if (!(i > carrier && placed(i))) order.push_back(i);
  }
  std::vector<BodyItem> reordered;
  reordered.reserve(items.size());
  for (size_t i : order) reordered.push_back(std::move(items[i]));
  items.swap(reordered);
  if (itemLines != nullptr) {
    std::vector<ItemLines> lines;
    lines.reserve(order.size());
    for (size_t i : order) lines.push_back((*itemLines)[i]);
    itemLines->swap(lines);
  }
}

}  // namespace

std::vector<size_t> PicturesInReadingOrder(const PageContent& page) {
  std::vector<size_t> pictures(page.pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = i;
  if (page.scanned) return pictures;
  std::stable_sort(pictures.begin(), pictures.end(), [&page](size_t a, size_t b) {
    return page.pictures[a].top > page.pictures[b].top;
  });
  return pictures;
}

std::vector<BodyItem> BuildPageBody(const PageContent& page, const DocumentStats& stats,
                                    const Options& options) {
  return BuildPageBody(page, stats, options, nullptr, nullptr);
}

std::vector<BodyItem> BuildPageBody(const PageContent& page, const DocumentStats& stats,
                                    const Options& options, const PageHints* hints,
                                    std::vector<ItemLines>* itemLines) {
  std::vector<BodyItem> items;
  if (itemLines != nullptr) itemLines->clear();
  // Pictures, tables and diagonal text: items made of no paragraph's lines.
  const auto addUnlined = [&items, itemLines](BodyItem item) {
    items.push_back(std::move(item));
    if (itemLines != nullptr) itemLines->push_back({});
  };
  // The boxes of the lines the page's text flows in: those set in columns
  // of their own are left out, a picture beside them is in its column.
  std::vector<PageBox> flowLines;
  const auto pictureItem = [&page, &flowLines](size_t index) {
    const PagePicture& picture = page.pictures[index];
    PictureItem item;
    item.index = index;
    item.alignment = PictureAlignment(page, picture.left, picture.right);
    // A scan stands where the page is, at its size.
    if (page.scanned || PictureUnderText(page, picture)) {
      item.place = PicturePlace::kBehindText;
    } else if (!page.scanned &&
               (TextBesidePicture(flowLines, picture) || OverlapsAnotherPicture(page, index))) {
      item.place = PicturePlace::kWrapped;
    }
    if (item.AtItsPlace()) {
      item.pageLeft = picture.left;
      item.pageTop = page.height - picture.top;
    }
    return item;
  };
  const std::vector<size_t> pictures = PicturesInReadingOrder(page);
  if (page.scanned) {
    for (size_t i : pictures) addUnlined(pictureItem(i));
    KeepPlacedPicturesOnPage(items, itemLines);
    return items;
  }

  // Tables take their text out of the page's lines and stand where it began.
  std::vector<PlacedTable> tables;
  if (options.tables) tables = FindTables(page, stats);
  const std::vector<bool> leftOut = LinesLeftOut(page.lines, tables);
  const std::vector<size_t> places = TablePlaces(leftOut, tables);
  const auto tableItem = [&tables](size_t index) { return std::move(tables[index].table); };

  // Diagonal text is written after the body as one paragraph of its own.
  std::vector<const TextLine*> diagonal;
  std::vector<TextLine> kept;      // the lines of the page's paragraphs
  std::vector<size_t> origin;      // each kept line's index among the page's
  PageHints keptHints;             // the hints of the kept lines
  const bool allKept = std::find(leftOut.begin(), leftOut.end(), true) == leftOut.end();
  for (size_t i = 0; i < page.lines.size() && !allKept; ++i) {
    const TextLine& line = page.lines[i];
    if (IsDiagonalTurn(line.angle)) {
      diagonal.push_back(&line);
      continue;
    }
    if (leftOut[i]) continue;
    kept.push_back(line);
    origin.push_back(i);
    if (hints != nullptr && i < hints->lines.size()) keptHints.lines.push_back(hints->lines[i]);
  }
  if (hints != nullptr && !allKept) {
    keptHints.sizeHeadings = hints->sizeHeadings;
    hints = &keptHints;
  }
  const auto pageLine = [&origin, allKept](size_t i) { return allKept ? i : origin[i]; };
  const std::vector<TextLine>& pageLines = allKept ? page.lines : kept;
  const PageColumns pageColumns = FindColumns(pageLines);
  const ParagraphBuilder builder(pageLines, pageColumns.lineColumn, LineMeasure::kFromTheirStart);
  std::vector<PageBox> pictureBoxes;
  pictureBoxes.reserve(page.pictures.size());
  for (const PagePicture& picture : page.pictures) pictureBoxes.push_back(picture.Box());
  std::vector<LineRange> paragraphs = builder.Group(hints, pictureBoxes);
  for (size_t i = 0; i < pageLines.size(); ++i) {
    const TextLine& line = pageLines[i];
    if (line.angle == 0 && RegionOf(pageColumns, i) == nullptr) {
      flowLines.push_back({line.x0, line.bottom, line.x1, line.top});
    }
  }
  // Paragraphs end at tables and at long rules between their lines.
  std::vector<size_t> ends = LinesAfterRules(pageLines, page.rulings);
  ends.insert(ends.end(), places.begin(), places.end());
  std::sort(ends.begin(), ends.end());
  SplitAtPlaces(paragraphs, ends);
  std::vector<PageBox> blockBoxes;
  blockBoxes.reserve(paragraphs.size());
  for (const LineRange& r : paragraphs) blockBoxes.push_back(BlockBox(pageLines, r));
  const std::vector<BlockFrame> frames =
      FrameBlocks(blockBoxes, page.rulings, TableAreas(page, tables), page.width, page.height);
  // The blocks in the order the page stores them, pictures placed between
  // the paragraphs by height: a picture whose top is no more than a point
  // below a paragraph's comes before it. Then in the order a reader takes them.
  std::vector<PageBlock> blocks;
  blocks.reserve(paragraphs.size() + pictures.size() + tables.size());
  size_t nextPicture = 0;
  size_t nextTable = 0;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const double firstTop = builder.Top(paragraphs[p].first);
    while (nextPicture < pictures.size() && page.pictures[pictures[nextPicture]].top >= firstTop - 1) {
      blocks.push_back({BlockKind::kPicture, pictures[nextPicture++]});
    }
    while (nextTable < tables.size() && places[nextTable] <= paragraphs[p].first) {
      blocks.push_back({BlockKind::kTable, nextTable++});
    }
    blocks.push_back({BlockKind::kParagraph, p});
  }
  while (nextTable < tables.size()) blocks.push_back({BlockKind::kTable, nextTable++});
  while (nextPicture < pictures.size()) blocks.push_back({BlockKind::kPicture, pictures[nextPicture++]});
  std::vector<PageBox> boxes;
  boxes.reserve(blocks.size());
  for (const PageBlock& b : blocks) {
    switch (b.kind) {
      case BlockKind::kParagraph: boxes.push_back(blockBoxes[b.index]); break;
      case BlockKind::kTable: boxes.push_back(TableBox(page, tables[b.index])); break;
      case BlockKind::kPicture: {
        // A picture behind the text goes with the text on it, wherever that is read.
        const PagePicture& picture = page.pictures[b.index];
        boxes.push_back(PictureUnderText(page, picture) ? PageBox{} : picture.Box());
        break;
      }
    }
  }
  // The pictures' files are named, in this order, before the body is written.
  std::vector<size_t> pictureBlocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind == BlockKind::kPicture) pictureBlocks.push_back(i);
  }
  std::vector<PageBlock> ordered;
  ordered.reserve(blocks.size());
  for (size_t i : ReadingOrder(boxes, pictureBlocks)) ordered.push_back(blocks[i]);
  // Blocks after the last paragraph follow the end of its columns.
  size_t lastParagraph = 0;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (ordered[i].kind == BlockKind::kParagraph) lastParagraph = i + 1;
  }

  items.reserve(blocks.size() + 2 * pageColumns.regions.size() + 1);
  // With the columns option, the paragraphs that start in a region of two or
  // three columns go between a start and an end of columns.
  const ColumnRegion* openRegion = nullptr;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (i == lastParagraph && openRegion != nullptr) {
      addUnlined(ColumnsEnd{});
      openRegion = nullptr;
    }
    const PageBlock b = ordered[i];
    if (b.kind == BlockKind::kPicture) {
      addUnlined(pictureItem(b.index));
      continue;
    }
    if (b.kind == BlockKind::kTable) {
      addUnlined(tableItem(b.index));
      continue;
    }
    const size_t p = b.index;
    const LineRange r = paragraphs[p];
    const ColumnRegion* region = options.columns ? RegionOf(pageColumns, r.first) : nullptr;
    if (region != nullptr && region != openRegion) {
      if (openRegion != nullptr) addUnlined(ColumnsEnd{});
      addUnlined(ColumnsStart{region->columns});
    } else if (region == nullptr && openRegion != nullptr) {
      addUnlined(ColumnsEnd{});
    }
    openRegion = region;
    // The paragraph's space after reaches to the next table or paragraph read.
    const PageBlock* next = nullptr;
    for (size_t j = i + 1; j < ordered.size() && next == nullptr; ++j) {
      if (ordered[j].kind != BlockKind::kPicture) next = &ordered[j];
    }
    const bool tableNext = next != nullptr && next->kind == BlockKind::kTable;
    const double nextTop = next == nullptr ? 0
                           : tableNext     ? tables[next->index].top
                                           : builder.Top(paragraphs[next->index].first);
    const LineRange* nextParagraph = next != nullptr && !tableNext ? &paragraphs[next->index] : nullptr;
    TextBlock block = builder.Build(r, nextTop, next != nullptr, stats, options.headings, hints,
                                    nextParagraph);
    block.frame = frames[p];
    MakeRoomForBorders(block);
    const TextLine& first = builder.Line(r.first);
    if (first.angle == 0) {
      block.boxTop = page.height - (first.baseline + LineBoxAscent(first, block.lineSpacing));
    }
    items.push_back(std::move(block));
    if (itemLines != nullptr) itemLines->push_back({pageLine(r.first), pageLine(r.end - 1) + 1});
  }
  if (openRegion != nullptr) addUnlined(ColumnsEnd{});
  if (!diagonal.empty()) {
    TextBlock block;
    for (const TextLine* line : diagonal) {
      AppendLineToBlock(block.runs, *line, stats, line == diagonal.front());
    }
    block.alignment = Alignment::kLeft;
    block.headingLevel = 0;
    addUnlined(std::move(block));
  }
  KeepPlacedPicturesOnPage(items, itemLines);
  return items;
}

}  // namespace leaf
