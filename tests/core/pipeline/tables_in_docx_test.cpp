// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions with --tables of fixture tables made here: ruled grids
// with merged and shaded cells, a table between rules, an unruled table, a
// table running on over a page break, a table after a label; and pages of
// prose, lists, columns, a table of contents, code, authors' blocks under a
// title, a music staff and an equation's matrix that must stay paragraphs.
// The package is read with Python's zipfile and XML parser
// (tests/tools/docx_tables.py); where LibreOffice is installed, a converted
// table is rendered back to PDF and its cells found in the same rows and
// columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::FixturePage;
using test::PdfWriter;
using test::TextAt;

// Helvetica's widths (thousandths of the size) of the lower-case letters,
// for text centred in a fixture.
double HelveticaWidth(const std::string& text, double size) {
  static const int kLetters[26] = {556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,
                                   556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500};
  double width = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      width += kLetters[c - 'a'];
    } else if (c >= '0' && c <= '9') {
      width += 556;
    } else if (c == '@') {
      width += 1015;
    } else {
      width += 278;  // space, stop, comma
    }
  }
  return width * size / 1000;
}

std::string CentredAt(double centre, double y, double size, const std::string& text) {
  return TextAt(centre - HelveticaWidth(text, size) / 2, y, "F1", size, text);
}

// A horizontal and a vertical rule, stroked.
std::string HRule(double x0, double x1, double y) {
  return std::to_string(x0) + " " + std::to_string(y) + " m " + std::to_string(x1) + " " +
         std::to_string(y) + " l S\n";
}
std::string VRule(double x, double y0, double y1) {
  return std::to_string(x) + " " + std::to_string(y0) + " m " + std::to_string(x) + " " +
         std::to_string(y1) + " l S\n";
}

// Three columns (100, 220, 340, 460) and four rows (700, 680, 660, 640, 620).
// The top row's first two cells are one (no rule between them), the last
// column's two bottom cells are one (no rule between them), the top row is
// shaded and the grid is drawn in pieces, cell by cell.
std::string RuledGrid() {
  std::string c = "0.85 0.85 0.85 rg 100 680 360 20 re f\n0 0 0 RG 0.5 w\n";
  const double xs[] = {100, 220, 340, 460};
  const double ys[] = {700, 680, 660, 640, 620};
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < 3; ++k) {
      if (r == 3 && k == 2) continue;  // merged down
      c += HRule(xs[k], xs[k + 1], ys[r]);
    }
  }
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) {
      if (r == 0 && k == 1) continue;  // merged across
      c += VRule(xs[k], ys[r + 1], ys[r]);
    }
  }
  c += TextAt(104, 686, "F2", 10, "Merged heading") + TextAt(344, 686, "F2", 10, "Third");
  c += TextAt(104, 666, "F1", 10, "Alpha") + TextAt(224, 666, "F1", 10, "Beta") +
       TextAt(344, 666, "F1", 10, "Gamma");
  c += TextAt(104, 646, "F1", 10, "Delta") + TextAt(224, 646, "F1", 10, "Epsilon") +
       TextAt(344, 636, "F1", 10, "Tall");
  c += TextAt(104, 626, "F1", 10, "Zeta") + TextAt(224, 626, "F1", 10, "Eta");
  return c;
}

// Rows of an unruled table: four columns, the last two right-aligned numbers.
std::string UnruledRows(double top, int rows, double x0 = 72) {
  static const char* names[] = {"Apples", "Pears", "Plums", "Cherries", "Grapes", "Lemons"};
  static const char* kinds[] = {"orchard", "orchard", "stone", "stone", "vine", "citrus"};
  std::string c;
  for (int r = 0; r < rows; ++r) {
    const double y = top - 14 * r;
    const std::string count = std::to_string(10 + 7 * r * r);
    const std::string price = std::to_string(3 + r) + ".50";
    c += TextAt(x0, y, "F1", 10, names[r % 6]) + TextAt(x0 + 110, y, "F1", 10, kinds[r % 6]);
    c += TextAt(x0 + 260 - 5.6 * count.size(), y, "F1", 10, count);
    c += TextAt(x0 + 360 - 5.6 * price.size(), y, "F1", 10, price);
  }
  return c;
}

const char* const kProse[] = {
    "The committee met on Tuesday to discuss the budget for the coming year and",
    "agreed that the largest items would be reviewed again in the spring, when",
    "the figures for the first quarter are known. Members asked for a summary of",
    "the spending so far, and the treasurer promised to circulate it next week.",
    "Several questions about travel costs were left open for the next meeting."};

std::string Prose(double top) {
  std::string c;
  for (int i = 0; i < 5; ++i) c += TextAt(72, top - 14 * i, "F3", 11, kProse[i]);
  return c;
}

// Three blocks of centred lines side by side under a title: a name, an
// affiliation, a city and an address each, no rules.
std::string AuthorBlocks() {
  const char* blocks[3][4] = {
      {"ada quill", "institute for clarity", "dublin, ohio", "ada@quill.org"},
      {"bo lindqvist", "the lindqvist group", "hekla", "bo@lindqvist.example"},
      {"cy moreau", "paris research laboratories", "rocquencourt, france", "cy@prl.example"}};
  std::string c = CentredAt(306, 740, 17, "the name of the title");
  for (int b = 0; b < 3; ++b) {
    c += CentredAt(150 + 156 * b, 710, 12, blocks[b][0]);
    for (int i = 1; i < 4; ++i) c += CentredAt(150 + 156 * b, 710 - 12 * i, 10, blocks[b][i]);
  }
  return c;
}

// A staff of five rules with bar lines, and notes (letters of a music
// font) set on and between its rules in rows and columns.
std::string Staff() {
  std::string c = "0 0 0 RG 0.45 w\n";
  for (int k = 0; k < 5; ++k) c += HRule(72, 540, 706 - 8 * k);
  for (double bar : {72.0, 306.0, 540.0}) c += VRule(bar, 674, 706);
  for (int row = 0; row < 3; ++row) {
    for (int n = 0; n < 4; ++n) c += TextAt(100 + 100 * n, 700 - 13 * row, "F1", 10, "h");
  }
  return c;
}

// A page whose rows of numbers stand between tall brackets made of their
// pieces, or, with `symbolTable`, a table listing such pieces in two of its
// columns. The rows are drawn in a form whose font /P shows the codes of A
// to F as the pieces' code points (its ToUnicode map).
std::string BracketsPdf(bool brackets, bool symbolTable) {
  PdfWriter w;
  const int toUnicode = w.AddStream(
      "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
          "/CMapName /Pieces def /CMapType 2 def\n"
          "1 begincodespacerange <00> <FF> endcodespacerange\n"
          "1 beginbfrange <41> <46> <23A1> endbfrange\n"
          "endcmap CMapName currentdict /CMap defineresource pop end end\n");
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding";
  const int pieceFont = w.Add(font + " /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
  const int textFont = w.Add(font + " >>");
  std::string rows;
  const auto piece = [&rows](double x, double y, int code) {
    rows += TextAt(x, y, "P", 12, std::string(1, static_cast<char>('A' + code)));
  };
  const char* places[] = {"top", "middle", "bottom"};
  for (int r = 0; r < 3; ++r) {
    const double y = 716 - 14 * r;
    if (symbolTable) {
      piece(100, y, r);
      rows += TextAt(130, y, "F1", 10, std::string("left ") + places[r]);
      piece(250, y, 3 + r);
      rows += TextAt(280, y, "F1", 10, std::string("right ") + places[r]);
      continue;
    }
    if (brackets) piece(184, y, r);
    for (int k = 0; k < 3; ++k) rows += TextAt(200 + 60 * k, y, "F1", 10, (r + k) % 3 == 0 ? "1" : "0");
    if (brackets) piece(330, y, 3 + r);
  }
  const int form = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << "
                               "/P " + std::to_string(pieceFont) + " 0 R /F1 " +
                               std::to_string(textFont) + " 0 R >> >>",
                               rows);
  FixturePage page;
  page.content = TextAt(72, 740, "F3", 11, "The rotation matrix is") + "/Fm1 Do\n" +
                 TextAt(72, 660, "F3", 11, "turns the plane about its centre.");
  page.extraResources = "/XObject << /Fm1 " + std::to_string(form) + " 0 R >>";
  return test::BuildPdfWith({page}, w);
}

class TablesInDocx : public ::testing::Test {
 protected:
  // Converts the pages and returns docx_tables.py's reading of the result.
  std::string Convert(const std::vector<FixturePage>& pages, bool tables = true) {
    return ConvertPdf(test::BuildPdf(pages), tables);
  }
  std::string ConvertPdf(const std::string& pdf, bool tables = true) {
    test::WriteFile(dir_ / "in.pdf", pdf);
    Options options;
    options.tables = tables;
    const ConvertResult result = test::ConvertFile(dir_ / "in.pdf", Output(), options);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(test::CheckDocx(Output()), "");
    const test::CommandResult r = test::RunCommand(
        {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_tables.py", Output().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
  std::filesystem::path Output() const { return dir_ / "out.docx"; }
  test::TempDir dir_;
};

int TableCount(const std::string& reading) {
  int n = 0;
  for (size_t at = reading.find(" grid "); at != std::string::npos; at = reading.find(" grid ", at + 1)) ++n;
  return n;
}

TEST_F(TablesInDocx, RuledGridKeepsItsMergedAndShadedCells) {
  FixturePage page;
  page.content = Prose(760) + RuledGrid() + TextAt(72, 580, "F3", 11, "Text after the table.");
  const std::string out = Convert({page});
  EXPECT_EQ(TableCount(out), 1) << out;
  EXPECT_NE(out.find("T0 grid 3"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 0: Merged heading{span=2,fill=D9D9D9,borders=tlbr} | Third{fill=D9D9D9,borders=tlbr}"),
            std::string::npos) << out;
  EXPECT_NE(out.find("T0 1: Alpha{borders=tlbr} | Beta{borders=tlbr} | Gamma{borders=tlbr}"),
            std::string::npos) << out;
  EXPECT_NE(out.find("Tall{merge=restart,borders=tlr}"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 3: Zeta{borders=tlbr} | Eta{borders=tlbr} | {merge=continue,borders=lbr}"),
            std::string::npos) << out;
  // The prose before and the sentence after stay paragraphs, in order.
  EXPECT_NE(out.find("paragraphs 2"), std::string::npos) << out;
}

TEST_F(TablesInDocx, TableBetweenRulesTakesItsColumnsFromTheText) {
  FixturePage page;
  std::string c = "0 0 0 RG 0.8 w " + HRule(72, 400, 712) + "0.4 w " + HRule(72, 400, 694) +
                  "0.8 w " + HRule(72, 400, 638);
  c += TextAt(76, 700, "F2", 10, "Setting") + TextAt(250, 700, "F2", 10, "Value");
  c += TextAt(76, 682, "F1", 10, "Width") + TextAt(250, 682, "F1", 10, "12 cm");
  c += TextAt(76, 668, "F1", 10, "Height") + TextAt(250, 668, "F1", 10, "8 cm");
  c += TextAt(76, 654, "F1", 10, "Depth") + TextAt(250, 654, "F1", 10, "3 cm");
  c += TextAt(76, 642, "F1", 10, "Mass") + TextAt(250, 642, "F1", 10, "2 kg");
  page.content = Prose(790) + c;
  const std::string out = Convert({page});
  EXPECT_EQ(TableCount(out), 1) << out;
  EXPECT_NE(out.find("T0 grid 2"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 0: Setting{borders=tb} | Value{borders=tb}"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 1: Width{borders=t} | 12 cm{borders=t}"), std::string::npos) << out;
  EXPECT_NE(out.find("Mass{borders=b} | 2 kg{borders=b}"), std::string::npos) << out;
}

TEST_F(TablesInDocx, UnruledTableRunsOnOverAPageBreakAsOneTable) {
  FixturePage first;
  first.content = Prose(760) + UnruledRows(160, 6);
  FixturePage second;
  second.content = UnruledRows(740, 4) + Prose(660);
  const std::string out = Convert({first, second});
  EXPECT_EQ(TableCount(out), 1) << out;
  EXPECT_NE(out.find("T0 grid 4"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 0: Apples | orchard | 10 | 3.50"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 9: Cherries | stone | 73 | 6.50"), std::string::npos) << out;
  EXPECT_NE(out.find("paragraphs 2"), std::string::npos) << out;
  // Without the option, the same pages give no table.
  EXPECT_EQ(TableCount(Convert({first, second}, false)), 0);
}

TEST_F(TablesInDocx, LabelBeforeATableStaysOutOfIt) {
  // "produces" stands left of the table, nearer its first row than the
  // rows are to each other.
  FixturePage page;
  page.content = Prose(760) + TextAt(72, 640, "F3", 10, "produces");
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 5; ++k) {
      page.content += TextAt(246 + 23 * k, 626 - 18 * r, "F1", 10, std::to_string(10 * r + k + 10));
    }
  }
  page.content += Prose(520);
  const std::string out = Convert({page});
  EXPECT_EQ(TableCount(out), 1) << out;
  EXPECT_NE(out.find("T0 grid 5"), std::string::npos) << out;
  EXPECT_NE(out.find("T0 0: 10 | 11 | 12 | 13 | 14\n"), std::string::npos) << out;
  EXPECT_NE(out.find("paragraphs 3"), std::string::npos) << out;
}

TEST_F(TablesInDocx, ProseListsColumnsContentsAndCodeStayParagraphs) {
  FixturePage prose;
  prose.content = Prose(760) + Prose(680) + Prose(600);
  FixturePage list;
  for (int i = 0; i < 6; ++i) {
    const double y = 740 - 16 * i;
    list.content += TextAt(80, y, "F1", 11, "\x95") + TextAt(100, y, "F1", 11, "Item number") +
                    TextAt(180, y, "F1", 11, std::to_string(i + 1) + " of the shopping list");
  }
  FixturePage columns;  // three columns of running text, lines level across
  for (int i = 0; i < 5; ++i) {
    const double y = 740 - 14 * i;
    columns.content += TextAt(72, y, "F3", 9, std::string(kProse[i]).substr(0, 38)) +
                       TextAt(250, y, "F3", 9, std::string(kProse[4 - i]).substr(0, 38)) +
                       TextAt(428, y, "F3", 9, std::string(kProse[(i + 2) % 5]).substr(0, 38));
  }
  FixturePage contents;
  const char* titles[] = {"Introduction", "Getting started", "Tables in depth", "Index"};
  for (int i = 0; i < 4; ++i) {
    const double y = 740 - 18 * i;
    contents.content += TextAt(72, y, "F1", 11, std::to_string(i + 1) + ".") +
                        TextAt(100, y, "F1", 11, std::string(titles[i]) + " . . . . . . . . .") +
                        TextAt(500, y, "F1", 11, std::to_string(3 + 12 * i));
  }
  FixturePage code;
  const char* listing[] = {"int   width    = 12;", "int   height   = 8;", "float depth    = 3.5;",
                           "char  unit     = 'c';"};
  for (int i = 0; i < 4; ++i) code.content += TextAt(72, 740 - 12 * i, "F5", 10, listing[i]);
  FixturePage authors;
  authors.content = AuthorBlocks();
  FixturePage staff;
  staff.content = Staff();
  for (const FixturePage& page : {prose, list, columns, contents, code, authors, staff}) {
    const std::string out = Convert({page});
    EXPECT_EQ(TableCount(out), 0) << page.content << "\n" << out;
  }
  // Between the rules of a table, centred columns are a table all the same.
  FixturePage ruled;
  ruled.content = AuthorBlocks() + "0 0 0 RG 0.5 w " + HRule(60, 552, 726) + HRule(60, 552, 668);
  EXPECT_EQ(TableCount(Convert({ruled})), 1);
}

TEST_F(TablesInDocx, RowsInsideTallBracketsAreAMatrixNotATable) {
  EXPECT_EQ(TableCount(ConvertPdf(BracketsPdf(true, false))), 0);
  // The same rows without brackets, and a table listing the pieces.
  EXPECT_EQ(TableCount(ConvertPdf(BracketsPdf(false, false))), 1);
  EXPECT_EQ(TableCount(ConvertPdf(BracketsPdf(false, true))), 1);
}

// A class hierarchy drawn with boxes and straight connectors: "Vehicle"
// over "Land", "Water" and "Air", and "Car" under "Land". Its rules cross
// into a grid of mostly empty places.
std::string BoxDiagram() {
  std::string c = "0 0 0 RG 1 w\n";
  const auto box = [&c](double x, double y, const std::string& label) {
    c += std::to_string(x) + " " + std::to_string(y) + " 80 24 re S\n";
    c += CentredAt(x + 40, y + 8, 10, label);
  };
  box(250, 700, "Vehicle");
  box(130, 620, "Land");
  box(250, 620, "Water");
  box(370, 620, "Air");
  box(130, 540, "Car");
  c += VRule(290, 670, 700) + HRule(170, 410, 670);
  for (double x : {170.0, 290.0, 410.0}) c += VRule(x, 644, 670);
  c += VRule(170, 564, 620);
  return c;
}

TEST_F(TablesInDocx, GridsOfMostlyEmptyCellsAreNoTables) {
  FixturePage diagram;
  diagram.content = Prose(780) + BoxDiagram();
  const std::string plain = Convert({diagram}, false);
  const std::string out = Convert({diagram});
  EXPECT_EQ(TableCount(out), 0) << out;
  EXPECT_EQ(out, plain);
  // A form: labels beside blank fields, half its cells empty, stays a table.
  FixturePage form;
  form.content = Prose(780) + "0 0 0 RG 0.5 w\n";
  for (int r = 0; r <= 4; ++r) form.content += HRule(100, 460, 700 - 20 * r);
  for (double x : {100.0, 220.0, 460.0}) form.content += VRule(x, 620, 700);
  const char* labels[] = {"Name", "Street", "Town", "Telephone"};
  for (int r = 0; r < 4; ++r) form.content += TextAt(104, 686 - 20 * r, "F1", 10, labels[r]);
  EXPECT_EQ(TableCount(Convert({form})), 1);
}

TEST_F(TablesInDocx, LibreOfficeShowsTheCellsInTheirRowsAndColumns) {
  if (!test::HaveProgram("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  FixturePage page;
  page.content = RuledGrid();
  Convert({page});
  const test::CommandResult pdf =
      test::RunCommand({"soffice", "--headless", "-env:UserInstallation=file://" + (dir_ / "lo").string(),
                        "--convert-to", "pdf", "--outdir", dir_.path().string(), Output().string()});
  ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
  const test::CommandResult check =
      test::RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/rendered_table.py",
                        (dir_ / "out.pdf").string(), "Alpha,Beta,Gamma;Delta,Epsilon,Tall;Zeta,Eta"});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

}  // namespace
}  // namespace leaf
