// SPDX-License-Identifier: BSD-3-Clause
#include <algorithm>
#include <string>

#include "core/docx/docx_document.h"
#include "core/docx/paragraph_markup.h"
#include "core/docx/units.h"

namespace leaf {
namespace {

// Border widths in eighths of a point, within Word's bounds.
constexpr int32_t kThinnestBorder = 2;
// 96 eighths is 12 points; kThinnestBorder's 2 is a quarter point.
constexpr int32_t kThickestBorder = 96;
// A table may not be narrower than this per column (points) once scaled.
constexpr double kNarrowestColumn = 1;
// The paragraph that keeps two tables apart, or starts a table's page,
// takes no room of its own.
constexpr const char* kSpacerProperties =
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>";

void AppendTwips(std::string& out, double points) { out += std::to_string(ToTwips(points)); }

void AppendHex(std::string& out, uint32_t color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Six hex digits from the top nibble of the low 24 bits down: 0x1F2E3D gives "1F2E3D".
  for (int shift = 20; shift >= 0; shift -= 4) out.push_back(kHex[(color >> shift) & 0xF]);
}

void AppendBorder(std::string& out, const char* side, const CellBorder& border) {
  out += "<w:";
  out += side;
  // An undrawn side is written as nil rather than omitted, so a border set elsewhere does not show
  // through.
  if (!border.drawn) {
    out += " w:val=\"nil\"/>";
    return;
  }
  const int32_t eighths =
      std::clamp(ToTwips(border.width) * 8 / 20, kThinnestBorder, kThickestBorder);
  out += " w:val=\"single\" w:sz=\"";
  out += std::to_string(eighths);
  out += "\" w:space=\"0\" w:color=\"";
  AppendHex(out, border.color & 0xFFFFFF);
  out += "\"/>";
}

void AppendCell(std::string& out, const TableCell& cell, double width) {
  out += "<w:tc><w:tcPr><w:tcW w:w=\"";
  AppendTwips(out, width);
  out += "\" w:type=\"dxa\"/>";
  if (cell.columnSpan > 1) {
    out += "<w:gridSpan w:val=\"";
    out += std::to_string(cell.columnSpan);
    out += "\"/>";
  }
  if (cell.merge == VerticalMerge::kRestart) out += "<w:vMerge w:val=\"restart\"/>";
  if (cell.merge == VerticalMerge::kContinue) out += "<w:vMerge/>";
  out += "<w:tcBorders>";
  AppendBorder(out, "top", cell.top);
  AppendBorder(out, "left", cell.left);
  AppendBorder(out, "bottom", cell.bottom);
  AppendBorder(out, "right", cell.right);
  out += "</w:tcBorders>";
  if (cell.shaded) {
    out += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"";
    AppendHex(out, cell.shading & 0xFFFFFF);
    out += "\"/>";
  }
  if (cell.vertical == CellVerticalAlignment::kCentre) out += "<w:vAlign w:val=\"center\"/>";
  if (cell.vertical == CellVerticalAlignment::kBottom) out += "<w:vAlign w:val=\"bottom\"/>";
  out += "</w:tcPr>";
  // A cell holds one paragraph at least; a covered one holds an empty one.
  if (cell.paragraphs.empty() || cell.merge == VerticalMerge::kContinue) {
    out += "<w:p/>";
  } else {
    for (const TextBlock& block : cell.paragraphs) AppendParagraph(out, block);
  }
  out += "</w:tc>";
}

}  // namespace

void DocxDocument::AddTable(const TableItem& table, bool pageBreakBefore) {
  // Nothing is written and lastTableEnd stays unchanged.
  if (table.columns.empty() || table.rows.empty()) return;
  std::string& out = body;
  if (pageBreakBefore) {
    out += "<w:p><w:pPr><w:pageBreakBefore/>";
    out += kSpacerProperties;
    out += "</w:pPr></w:p>";
  } else if (lastTableEnd == out.size()) {
    // Word joins tables that touch.
    out += "<w:p><w:pPr>";
    out += kSpacerProperties;
    out += "</w:pPr></w:p>";
  }
  // Fitted into the text area: scaled down when wider, moved in from the
  // margin as on the page as far as it fits.
  const double area = std::max(pageWidth - marginLeft - marginRight, 1.0);
  double total = 0;
  for (double w : table.columns) total += w;
  // Columns of 300 and 300 points in a 450-point area give a scale of 0.75, so each column becomes
  // 225.
  const double scale = total > area ? area / total : 1.0;
  std::vector<double> widths;
  // After the 1-point floor the sum can exceed the area slightly, so the width is summed again
  // below.
  for (double w : table.columns) widths.push_back(std::max(w * scale, kNarrowestColumn));
  double width = 0;
  for (double w : widths) width += w;
  // The indent keeps the table inside the area: table.left 100, marginLeft 72, area 450 and width
  // 400 give min(28, 50) = 28.
  const double indent = std::clamp(table.left - marginLeft, 0.0, std::max(area - width, 0.0));

  out += "<w:tbl><w:tblPr><w:tblW w:w=\"";
  AppendTwips(out, width);
  out += "\" w:type=\"dxa\"/><w:tblInd w:w=\"";
  AppendTwips(out, indent);
  out += "\" w:type=\"dxa\"/><w:tblBorders>";
  // The table-level borders, inside ones included, all come from a default CellBorder; each cell's
  // w:tcBorders then sets its own four sides.
  const CellBorder none;
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    AppendBorder(out, side, none);
  }
  out += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"";
  // Cell margins shrink with the columns so that the text keeps its share of each cell.
  AppendTwips(out, table.cellMargin * scale);
  out += "\" w:type=\"dxa\"/><w:right w:w=\"";
  AppendTwips(out, table.cellMargin * scale);
  out += "\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
  for (double w : widths) {
    out += "<w:gridCol w:w=\"";
    AppendTwips(out, w);
    out += "\"/>";
  }
  out += "</w:tblGrid>";
  const int32_t columns = static_cast<int32_t>(widths.size());
  for (const TableRow& row : table.rows) {
    out += "<w:tr>";
    // A height is written only when positive; atLeast lets the row grow with its content.
    if (row.height > 0) {
      out += "<w:trPr><w:trHeight w:val=\"";
      AppendTwips(out, row.height);
      out += "\" w:hRule=\"atLeast\"/></w:trPr>";
    }
    for (const TableCell& cell : row.cells) {
      // The start is clamped into the grid and the end to at least one column past it and at most
      // the last: with 3 columns, column 2 and span 2 give first 2 and end 3, so the cell is one
      // column wide.
      const int32_t first = std::clamp(cell.column, 0, columns - 1);
      const int32_t end = std::clamp(cell.column + cell.columnSpan, first + 1, columns);
      double cellWidth = 0;
      for (int32_t c = first; c < end; ++c) cellWidth += widths[static_cast<size_t>(c)];
      AppendCell(out, cell, cellWidth);
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  // Recorded so that the next table can tell whether it follows this one directly.
  lastTableEnd = out.size();
}

}  // namespace leaf
