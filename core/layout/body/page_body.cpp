// SPDX-License-Identifier: BSD-3-Clause
#include "core/layout/body/page_body.h"

#include <algorithm>
#include <utility>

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

// The region set in columns the body takes over that the line lies in, if any.
const ColumnRegion* RegionOf(const PageColumns& columns, size_t line) {
  for (const ColumnRegion& region : columns.regions) {
    if (line >= region.firstLine && line < region.endLine && IsColumnSection(region)) {
      return &region;
    }
  }
  return nullptr;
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
  const auto pictureItem = [&page](size_t index) {
    const PagePicture& picture = page.pictures[index];
    PictureItem item;
    item.index = index;
    item.alignment = PictureAlignment(page, picture.left, picture.right);
    if (PictureUnderText(page, picture)) {
      item.behindText = true;
      item.pageLeft = picture.left;
      item.pageTop = page.height - picture.top;
    }
    return item;
  };
  const std::vector<size_t> pictures = PicturesInReadingOrder(page);
  if (page.scanned) {
    for (size_t i : pictures) addUnlined(pictureItem(i));
    return items;
  }
  size_t nextPicture = 0;

  // Tables take their text out of the page's lines and stand where it began.
  std::vector<PlacedTable> tables;
  if (options.tables) tables = FindTables(page, stats);
  const std::vector<bool> leftOut = LinesLeftOut(page.lines, tables);
  const std::vector<size_t> places = TablePlaces(leftOut, tables);
  size_t nextTable = 0;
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
  items.reserve(paragraphs.size() + pictures.size() + tables.size() +
                2 * pageColumns.regions.size());
  // With the columns option, the paragraphs that start in a region of two or
  // three columns go between a start and an end of columns.
  const ColumnRegion* openRegion = nullptr;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const LineRange r = paragraphs[p];
    const double firstTop = builder.Top(r.first);
    // A picture whose top is no more than a point below the paragraph's comes first.
    while (nextPicture < pictures.size() && page.pictures[pictures[nextPicture]].top >= firstTop - 1) {
      addUnlined(pictureItem(pictures[nextPicture++]));
    }
    while (nextTable < tables.size() && places[nextTable] <= r.first) {
      addUnlined(tableItem(nextTable++));
    }
    const ColumnRegion* region = options.columns ? RegionOf(pageColumns, r.first) : nullptr;
    if (region != nullptr && region != openRegion) {
      if (openRegion != nullptr) addUnlined(ColumnsEnd{});
      addUnlined(ColumnsStart{region->columns});
    } else if (region == nullptr && openRegion != nullptr) {
      addUnlined(ColumnsEnd{});
    }
    openRegion = region;
    const bool tableNext = nextTable < tables.size() && places[nextTable] <= r.end;
    const bool hasNext = p + 1 < paragraphs.size() || tableNext;
    const double nextTop = tableNext ? tables[nextTable].top
                           : hasNext ? builder.Top(paragraphs[p + 1].first)
                                     : 0;
    const LineRange* nextParagraph = !tableNext && hasNext ? &paragraphs[p + 1] : nullptr;
    TextBlock block = builder.Build(r, nextTop, hasNext, stats, options.headings, hints, nextParagraph);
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
  while (nextTable < tables.size()) addUnlined(tableItem(nextTable++));
  while (nextPicture < pictures.size()) addUnlined(pictureItem(pictures[nextPicture++]));
  if (!diagonal.empty()) {
    TextBlock block;
    for (const TextLine* line : diagonal) {
      AppendLineToBlock(block.runs, *line, stats, line == diagonal.front());
    }
    block.alignment = Alignment::kLeft;
    block.headingLevel = 0;
    addUnlined(std::move(block));
  }
  return items;
}

}  // namespace leaf
