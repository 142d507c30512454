// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of a page with interactive form fields: each field comes
// back as one content control with its value, in the paragraph of the line
// it stands on and in its place among that line's words, or as a paragraph
// of its own. Read back with tests/tools/docx_controls.py (Python's zipfile
// and XML parser), which also checks the controls' markup.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/pipeline/convert.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf {
namespace {

using test::FixturePage;

constexpr double kSize = 11;

std::string Text(double x, double baseline, const std::string& text) {
  return test::TextAt(x, baseline, "F1", kSize, text);
}

// A form: a text field between two words, with its value also drawn into
// the page (as producers that flatten a copy do); two check boxes on one
// line, one ticked; a combo box and a list box on one line; an empty text
// field on a line of its own.
std::string FormPdf() {
  test::PdfWriter w;
  const int on = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "");
  const int off = w.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "");
  const std::string states = " /AP << /N << /Yes " + std::to_string(on) + " 0 R /Off " +
                             std::to_string(off) + " 0 R >> >>";
  const std::string widget = "/Type /Annot /Subtype /Widget /F 4 /P {page:0} /DA (/Helv 10 Tf 0 g) ";
  const std::vector<int> fields = {
      w.Add("<< " + widget + "/FT /Tx /T (name) /V (Jane Doe) /Rect [130 696 260 712] >>"),
      w.Add("<< " + widget + "/FT /Btn /T (agree) /V /Yes /AS /Yes /Rect [120 658 130 668]" + states + " >>"),
      w.Add("<< " + widget + "/FT /Btn /T (news) /V /Off /AS /Off /Rect [200 658 210 668]" + states + " >>"),
      w.Add("<< " + widget + "/FT /Ch /Ff 393216 /T (colour) /Opt [(Red) (Green) (Blue)] /V (Green) "
                             "/Rect [130 616 200 632] >>"),
      w.Add("<< " + widget + "/FT /Ch /T (size) /Opt [(Small) (Large)] /V (Large) "
                             "/Rect [260 600 330 640] >>"),
      w.Add("<< " + widget + "/FT /Tx /T (notes) /Rect [72 540 300 556] >>"),
  };
  std::string refs;
  for (int f : fields) refs += std::to_string(f) + " 0 R ";
  FixturePage page;
  page.content = Text(72, 700, "Name:") + Text(134, 700, "Jane Doe") + Text(270, 700, "(signed)") +
                 Text(72, 660, "Agree") + Text(140, 660, "Newsletter") + Text(220, 660, "end") +
                 Text(72, 620, "Colour:") + Text(210, 620, "Size:") +
                 Text(72, 580, "Notes below.") + Text(72, 500, "The end of the form.");
  return test::BuildPdfWith({page}, w, "", "/AcroForm << /Fields [" + refs + "] >>",
                            {"/Annots [" + refs + "]"});
}

std::string Controls(const std::string& pdf, const Options& options) {
  test::TempDir dir;
  test::WriteFile(dir / "in.pdf", pdf);
  const ConvertResult result = test::ConvertFile(dir / "in.pdf", dir / "out.docx", options);
  EXPECT_TRUE(result.ok) << result.error;
  if (!result.ok) return {};
  EXPECT_EQ(test::CheckDocx(dir / "out.docx"), "");
  const test::CommandResult read = test::RunCommand(
      {"python3", LEAF_SOURCE_DIR "/tests/tools/docx_controls.py", (dir / "out.docx").string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  return read.out;
}

TEST(FormFieldsInDocx, EachFieldIsOneControlInItsPlace) {
  const std::string expected =
      "Name: {text name = Jane Doe} (signed)\n"
      "Agree {checkbox agree 1 = \u2612} Newsletter {checkbox news 0 = \u2610} end\n"
      "Colour: {combo colour Red/Red|Green/Green|Blue/Blue = Green} Size: "
      "{dropdown size Small/Small|Large/Large = Large}\n"
      "Notes below.\n"
      "{text notes = \u00A0\u00A0\u00A0\u00A0\u00A0}\n"
      "The end of the form.\n";
  Options noTables;
  noTables.tables = false;
  // Without structure and compression the document part is written as the
  // pages go: its root is written before any field is.
  Options streamed;
  streamed.structure = false;
  streamed.compress = false;
  const std::vector<std::pair<const char*, Options>> sets = {
      {"default", Options{}}, {"no tables", noTables}, {"streamed", streamed}};
  for (const auto& [name, options] : sets) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Controls(FormPdf(), options), expected);
  }
}

}  // namespace
}  // namespace leaf
