// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/structure_fixtures.h"

#include <vector>

#include "tests/support/pdf_writer.h"

namespace leaf::test {
namespace {

// Formats an indirect reference with generation 0. For example, 7 becomes "7 0 R".
std::string Ref(int object) { return std::to_string(object) + " 0 R"; }

// Text inside a marked-content sequence with a marked-content id.
std::string Tagged(const std::string& tag, int mcid, const std::string& text) {
  // The BDC operator opens a marked-content sequence whose property list carries the MCID, and EMC
  // closes it. `text` must already end in a newline.
  return "/" + tag + " <</MCID " + std::to_string(mcid) + ">> BDC\n" + text + "EMC\n";
}

}  // namespace

// The annotations and outline items are added before BuildPdfWith runs, so they get numbers 1 to
// 12. Their "{page:k}" placeholders are resolved later, when the page numbers exist.
std::string OutlinedReportPdf() {
  PdfWriter w;
  // Link annotations of the contents page.
  const int toIntroduction = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 686 300 702] /Border [0 0 0] "
      "/Dest [{page:1} /XYZ 0 745 0] >>");
  // This link uses a GoTo action, while the one above uses a bare /Dest, so both ways of naming a
  // destination are covered.
  const int toBackground = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 670 300 686] /Border [0 0 0] "
      "/A << /S /GoTo /D [{page:1} /FitH 580] >> >>");
  // The URI contains a space, double quotes and an ampersand. Its rectangle covers the "project
  // site" text drawn at x 120, y 620.
  const int web = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [118 614 188 632] /Border [0 0 0] "
      "/A << /S /URI /URI (https://example.org/a b?x=1&y=\"2\") >> >>");
  // The rectangle spans the whole line; the quadrilateral only "the team".
  const int mail = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 594 300 612] /Border [0 0 0] "
      "/QuadPoints [100 610 150 610 100 596 150 596] "
      "/A << /S /URI /URI (mailto:team@example.org) >> >>");
  // The backslashes escape the parentheses inside the PDF string, so the URI that is read back is
  // "javascript:alert(1)".
  const int script = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 578 300 592] /Border [0 0 0] "
      "/A << /S /URI /URI (javascript:alert\\(1\\)) >> >>");
  // This fixture writes only 26 objects, so object 99 does not exist and the destination leads to
  // no page.
  const int nowhere = w.Add(
      "<< /Type /Annot /Subtype /Link /Rect [70 562 300 576] /Border [0 0 0] "
      "/Dest [99 0 R /XYZ 0 700 0] >>");

  // The outline.
  const int root = w.Reserve();
  const int introduction = w.Reserve();
  const int background = w.Reserve();
  const int details = w.Reserve();
  const int methods = w.Reserve();
  const int ghost = w.Reserve();
  // /Count 5 counts every open item in the outline: Introduction, Background, Details, Methods and
  // Ghost section.
  w.Set(root, "<< /Type /Outlines /First " + Ref(introduction) + " /Last " + Ref(ghost) + " /Count 5 >>");
  // The item's /Count of 2 covers Background and Details nested under it. Introduction's next
  // sibling is Methods, so Background and Details sit only as its children.
  w.Set(introduction, "<< /Title (1 Introduction) /Parent " + Ref(root) + " /First " + Ref(background) +
                          " /Last " + Ref(background) + " /Next " + Ref(methods) +
                          " /Count 2 /Dest [{page:1} /XYZ 0 745 0] >>");
  // The title leaves out "1.1", although the page prints "1.1 Background", so a match must not
  // rely on the number.
  w.Set(background, "<< /Title (Background) /Parent " + Ref(introduction) + " /First " + Ref(details) +
                        " /Last " + Ref(details) + " /Count 1 /Dest [{page:1} /XYZ 0 580 0] >>");
  w.Set(details, "<< /Title (1.1.1 Details) /Parent " + Ref(background) +
                     " /Dest [{page:1} /XYZ 0 515 0] >>");
  w.Set(methods, "<< /Title (2 Methods) /Parent " + Ref(root) + " /Prev " + Ref(introduction) +
                     " /Next " + Ref(ghost) + " /Dest [{page:2} /XYZ 0 745 0] >>");
  // Ghost section is the last sibling and has no /Next. Its destination on the third page, at y
  // 700, has no heading beside it.
  w.Set(ghost, "<< /Title (Ghost section) /Parent " + Ref(root) + " /Prev " + Ref(methods) +
                   " /Dest [{page:2} /XYZ 0 700 0] >>");

  FixturePage contents;
  // The contents lines sit at y 690, 674 and 658. The two link rectangles, 686–702 and 670–686,
  // cover only the first two lines, so "2 Methods" has no link.
  contents.content = TextAt(72, 720, "F2", 16, "Contents") +
                     TextAt(72, 690, "F1", 11, "1 Introduction . . . . . . . . . . . . 2") +
                     TextAt(72, 674, "F1", 11, "1.1 Background . . . . . . . . . . . 2") +
                     TextAt(72, 658, "F1", 11, "2 Methods . . . . . . . . . . . . . . 3") +
                     TextAt(72, 620, "F1", 11, "See the") + TextAt(120, 620, "F1", 11, "project site") +
                     TextAt(192, 620, "F1", 11, "for news.") + TextAt(72, 600, "F1", 11, "Mail") +
                     TextAt(100, 600, "F1", 11, "the team") + TextAt(152, 600, "F1", 11, "today.") +
                     TextAt(72, 582, "F1", 11, "Run the script.") +
                     TextAt(72, 566, "F1", 11, "This leads nowhere.");
  // Only the first page gets /Annots, because pageEntries has one element and BuildPdfWith adds
  // nothing for the other pages.
  const std::string annotations = "/Annots [" + Ref(toIntroduction) + " " + Ref(toBackground) + " " + Ref(web) +
                          " " + Ref(mail) + " " + Ref(script) + " " + Ref(nowhere) + "]";

  FixturePage first;
  first.content = TextAt(72, 720, "F2", 18, "1 Introduction") +
                  TextAt(72, 690, "F1", 11, "This report describes the work done this year.") +
                  TextAt(72, 676, "F1", 11, "It has three parts and a summary of results.") +
                  TextAt(72, 560, "F1", 11, "1.1 Background") +
                  TextAt(72, 546, "F1", 11, "Earlier studies exist and are cited here") +
                  TextAt(72, 500, "F1", 11, "1.1.1 Details") +
                  TextAt(72, 486, "F1", 11, "More details follow in the appendix.");

  FixturePage second;
  second.content = TextAt(72, 720, "F2", 18, "2 Methods") +
                   TextAt(72, 705, "F1", 11, "The steps below were followed in every one of the experiments.") +
                   TextAt(72, 690, "F1", 11, "\x95 First point") +
                   TextAt(72, 675, "F1", 11, "\x95 Second point") +
                   TextAt(72, 650, "F1", 11, "1. Measure the thing") +
                   TextAt(72, 635, "F1", 11, "2. Record the result") +
                   TextAt(90, 620, "F1", 11, "a. in a table") +
                   TextAt(90, 605, "F1", 11, "b. in a chart") +
                   TextAt(72, 590, "F1", 11, "3. Repeat until done");
  // Page indexes follow this list: 0 is the contents page, 1 is "first" and 2 is "second". Those
  // are the k values in the "{page:k}" placeholders above.
  return BuildPdfWith({contents, first, second}, w, "", "/Outlines " + Ref(root), {annotations});
}

std::string TaggedPdf() {
  PdfWriter w;
  // The inner elements are reserved first so that the leaf elements, which are added next, can
  // name them as /P.
  const int root = w.Reserve();
  const int document = w.Reserve();
  const int list = w.Reserve();
  const int item1 = w.Reserve();
  const int item2 = w.Reserve();
  // Elements that hold content, in marked-content id order.
  const struct {
    const char* type;
    int parent;
  } leaves[] = {{"H1", document}, {"P", document}, {"P", document},   {"Sub2", document},
                {"Lbl", item1},   {"LBody", item1}, {"Lbl", item2}, {"LBody", item2}};
  std::vector<int> leafObjects;
  std::string nums;
  // Each leaf's /K is its index k, which is also the MCID used for it in the content stream. So
  // the order of `leaves` must match the order of the Tagged calls below.
  for (size_t k = 0; k < std::size(leaves); ++k) {
    // /Pg {page:0} becomes the page's reference once BuildPdfWith resolves the placeholders.
    leafObjects.push_back(w.Add("<< /Type /StructElem /S /" + std::string(leaves[k].type) + " /P " +
                                Ref(leaves[k].parent) + " /Pg {page:0} /K " + std::to_string(k) + " >>"));
    nums += Ref(leafObjects.back()) + " ";
  }
  w.Set(item1, "<< /Type /StructElem /S /LI /P " + Ref(list) + " /K [" + Ref(leafObjects[4]) + " " +
                   Ref(leafObjects[5]) + "] >>");
  w.Set(item2, "<< /Type /StructElem /S /LI /P " + Ref(list) + " /K [" + Ref(leafObjects[6]) + " " +
                   Ref(leafObjects[7]) + "] >>");
  w.Set(list, "<< /Type /StructElem /S /L /P " + Ref(document) + " /K [" + Ref(item1) + " " +
                  Ref(item2) + "] >>");
  w.Set(document, "<< /Type /StructElem /S /Document /P " + Ref(root) + " /K [" + Ref(leafObjects[0]) +
                      " " + Ref(leafObjects[1]) + " " + Ref(leafObjects[2]) + " " + Ref(leafObjects[3]) +
                      " " + Ref(list) + "] >>");
  // The parent tree maps key 0 to an array indexed by MCID. The page's /StructParents 0 selects
  // that array, and /ParentTreeNextKey 1 is one past the only key used.
  w.Set(root, "<< /Type /StructTreeRoot /K " + Ref(document) + " /RoleMap << /Sub2 /H2 >> "
              "/ParentTree << /Nums [0 [" + nums + "]] >> /ParentTreeNextKey 1 >>");

  FixturePage page;
  // The Lbl and LBody pairs share a baseline, y 600 and y 585, with the labels at x 72 and the
  // bodies at x 90. The footer artifact has a property list, while the mid-page artifact uses
  // plain BMC.
  page.content = Tagged("H1", 0, TextAt(72, 720, "F1", 11, "Tagged Title")) +
                 Tagged("P", 1, TextAt(72, 690, "F2", 20, "Large but plain")) +
                 Tagged("P", 2, TextAt(72, 660, "F1", 11, "Body text of the page.")) +
                 Tagged("Sub2", 3, TextAt(72, 630, "F1", 11, "Second Level")) +
                 Tagged("Lbl", 4, TextAt(72, 600, "F1", 11, "1.")) +
                 Tagged("LBody", 5, TextAt(90, 600, "F1", 11, "First item")) +
                 Tagged("Lbl", 6, TextAt(72, 585, "F1", 11, "2.")) +
                 Tagged("LBody", 7, TextAt(90, 585, "F1", 11, "Second item")) +
                 "/Artifact <</Type /Pagination /Subtype /Footer>> BDC\n" +
                 TextAt(260, 30, "F1", 9, "Confidential report") + "EMC\n" + "/Artifact BMC\n" +
                 TextAt(250, 400, "F1", 11, "Draft copy") + "EMC\n";
  // /MarkInfo with /Marked true declares the document tagged, next to the /StructTreeRoot entry in
  // the catalog.
  return BuildPdfWith({page}, w, "", "/StructTreeRoot " + Ref(root) + " /MarkInfo << /Marked true >>",
                      {"/StructParents 0"});
}

std::string LoopingOutlinePdf() {
  PdfWriter w;
  const int root = w.Reserve();
  const int a = w.Reserve();
  const int b = w.Reserve();
  // The root has no /Count, and the items below form cycles in more than one direction.
  w.Set(root, "<< /Type /Outlines /First " + Ref(a) + " /Last " + Ref(b) + " >>");
  w.Set(a, "<< /Title (First) /Parent " + Ref(root) + " /Next " + Ref(b) + " /Dest [{page:0} /Fit] >>");
  // Second's /Next goes back to First, and its /First child is First too, so walking either by
  // siblings or by children loops.
  w.Set(b, "<< /Title (Second) /Parent " + Ref(root) + " /Next " + Ref(a) + " /First " + Ref(a) +
               " /Dest [{page:0} /Fit] >>");
  FixturePage page;
  page.content = TextAt(72, 720, "F1", 11, "First");
  return BuildPdfWith({page}, w, "", "/Outlines " + Ref(root));
}

std::string OtherFileLinksPdf() {
  PdfWriter w;
  // The rectangle is 16 points tall from `bottom`. For example, 686 gives [70 686 300 702], which
  // covers the text drawn at y 690. /D [0 /Fit] names page index 0 of the other file.
  const auto link = [&w](int bottom, const std::string& file) {
    return w.Add("<< /Type /Annot /Subtype /Link /Rect [70 " + std::to_string(bottom) + " 300 " +
                 std::to_string(bottom + 16) + "] /Border [0 0 0] /A << /S /GoToR /F " + file +
                 " /D [0 /Fit] >> >>");
  };
  const int chapter = link(686, "(chapter 2.pdf)");
  // `file` is pasted in as is, so it can be a string or a whole file-specification dictionary.
  // Here /F and /UF name different paths.
  const int notes = link(666, "<< /Type /Filespec /F (old.pdf) /UF (../notes/notes.pdf) >>");
  const int script = link(646, "(javascript:alert\\(1\\))");
  // The path begins with two slashes.
  const int share = link(626, "(//server/share/x.pdf)");

  const int root = w.Reserve();
  const int elsewhere = w.Reserve();
  const int here = w.Reserve();
  // The two outline items cover the two kinds of target: a GoToR action into another file, and a
  // /Dest on this page.
  w.Set(root, "<< /Type /Outlines /First " + Ref(elsewhere) + " /Last " + Ref(here) + " /Count 2 >>");
  w.Set(elsewhere, "<< /Title (Elsewhere) /Parent " + Ref(root) + " /Next " + Ref(here) +
                       " /A << /S /GoToR /F (chapter 2.pdf) /D [0 /Fit] >> >>");
  w.Set(here, "<< /Title (Here) /Parent " + Ref(root) + " /Prev " + Ref(elsewhere) +
                  " /Dest [{page:0} /FitH 700] >>");

  FixturePage page;
  page.content = TextAt(72, 720, "F2", 16, "Related files") + TextAt(72, 690, "F1", 11, "See chapter two") +
                 TextAt(72, 670, "F1", 11, "Read the notes") + TextAt(72, 650, "F1", 11, "Open the script") +
                 TextAt(72, 630, "F1", 11, "Ask the server");
  return BuildPdfWith({page}, w, "", "/Outlines " + Ref(root),
                      {"/Annots [" + Ref(chapter) + " " + Ref(notes) + " " + Ref(script) + " " + Ref(share) + "]"});
}

namespace {

// A line of 11-point text with a raised 7-point mark after `before`; the
// words after it stand a word space on, as TeX sets them (no space drawn).
std::string MarkedLine(double y, const std::string& before, const std::string& mark,
                       const std::string& after) {
  // std::to_string prints y with six decimals, for example "700.000000", which PDF reads as a
  // number. The mark is set at 7 points with a rise of 4. Then size and rise are reset, and the TJ
  // value -300 moves the next text right by 0.3 × 11 = 3.3 points instead of drawing a space.
  return "BT /F1 11 Tf 72 " + std::to_string(y) + " Td (" + before + ") Tj /F1 7 Tf 4 Ts (" + mark +
         ") Tj /F1 11 Tf 0 Ts [-300 (" + after + ")] TJ ET\n";
}

// Lines of plain body text from `y` down, so that 11 points is the body size.
std::string BodyLines(double y, int count) {
  std::string out;
  // Lines are 14 points apart. For example, 8 lines from y 640 sit at 640, 626, … 542.
  for (int k = 0; k < count; ++k) {
    out += TextAt(72, y - 14 * k, "F1", 11,
                  "Body text that fills the page so that its size is the size of the body.");
  }
  return out;
}

}  // namespace

std::string FootnotesPdf() {
  std::vector<FixturePage> pages(2);
  // A half-point rule is drawn from x 72 to 216 at y 134, above the notes. Note 1's label is drawn
  // at 5 points with a rise of 3, with no space before its text. The "7" at y 40 is the page
  // number.
  pages[0].content =
      MarkedLine(700, "The first claim needs a source", "1", "and the text goes on.") +
      MarkedLine(686, "A second claim", "2", "rests on another one.") +
      MarkedLine(672, "A remark of the author", "\x86", "closes the paragraph.") +
      BodyLines(640, 8) +
      "0.5 w 72 134 m 216 134 l S\n"
      "BT /F1 5 Tf 72 123 Td 3 Ts (1) Tj /F1 8 Tf 0 Ts (First note, which names the source.) Tj ET\n" +
      TextAt(72, 112, "F1", 8, "2 Second note, set with its number on the line and long") +
      TextAt(72, 102, "F1", 8, "enough to need a second line.") +
      TextAt(72, 92, "F1", 8, "\x86 The remark's own note.") + TextAt(300, 40, "F1", 11, "7");
  // The first foot line at y 112 has no label, because it continues a note from the page before.
  // The page number here is "8".
  pages[1].content =
      MarkedLine(700, "A claim without its note", "3", "stays as printed.") + BodyLines(672, 8) +
      TextAt(72, 112, "F1", 8, "goes on from a note of the page before.") +
      TextAt(72, 102, "F1", 8, "4 A note that nothing in the text refers to.") +
      TextAt(300, 40, "F1", 11, "8");
  // BuildPdf is enough here because these pages need no extra objects, catalog entries or page
  // entries.
  return BuildPdf(pages);
}

}  // namespace leaf::test
