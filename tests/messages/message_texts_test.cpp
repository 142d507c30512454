// SPDX-License-Identifier: BSD-3-Clause
// The programs' words for the core's codes: each kind told once with its
// pages compacted, singular and plural forms, and the numbers in place.
#include <gtest/gtest.h>

#include <cerrno>

#include "cli/worker.h"
#include "messages/message_texts.h"
#include "messages/warning_lines.h"

namespace leaf {
namespace {

// Runs the warnings through WarningLines, which groups them, then renders each group with
// WarningLineText, so every case compares plain strings in the order the lines come out.
std::vector<std::string> Lines(const std::vector<Warning>& warnings) {
  std::vector<std::string> lines;
  for (const WarningLine& line : WarningLines(warnings)) lines.push_back(WarningLineText(line));
  return lines;
}

TEST(WarningLines, OncePerKindWithThePagesCompacted) {
  using W = WarningCode;
  // Each case lists warnings in the order they arrive, as {page, code, count, limit}, with the
  // lines expected for them. In the second case the counts 2+1+1+1+1+3 add up to the 9 in its
  // line, and pages 3 to 7 fold into the range "3-7". Page 0 stands for the whole document, and
  // its line has no page prefix.
  struct Case {
    const char* name;
    std::vector<Warning> warnings;
    std::vector<std::string> lines;
  } cases[] = {
      {"one page", {{3, W::kPicturesUnreadable, 1, 0}}, {"page 3: 1 picture could not be read"}},
      {"runs and a gap, counts summed",
       {{3, W::kPicturesNotEncoded, 2, 0}, {4, W::kPicturesNotEncoded, 1, 0},
        {5, W::kPicturesNotEncoded, 1, 0}, {6, W::kPicturesNotEncoded, 1, 0},
        {7, W::kPicturesNotEncoded, 1, 0}, {12, W::kPicturesNotEncoded, 3, 0}},
       {"pages 3-7, 12: 9 pictures could not be encoded"}},
      {"two following pages, out of order",
       {{9, W::kPageMissing, 0, 0}, {8, W::kPageMissing, 0, 0}},
       {"pages 8-9: the pages could not be loaded; they are missing from the document"}},
      {"kinds in the order first seen",
       {{2, W::kCharactersBeyondLimit, 6, 4}, {1, W::kPageNotRendered, 0, 0},
        {5, W::kCharactersBeyondLimit, 1, 4}},
       {"pages 2, 5: 7 characters beyond the 4 a page may hold were left out",
        "page 1: the page could not be rendered as a picture; it is missing"}},
      {"one thing beyond a limit",
       {{4, W::kPicturesBeyondLimit, 1, 300}},
       {"page 4: 1 picture beyond the 300 a page may hold was left out"}},
      {"different limits are not merged",
       {{1, W::kDrawingBeyondLimit, 0, 3}, {2, W::kDrawingBeyondLimit, 0, 5}},
       {"page 1: the paths and images of the drawing beyond the 3 a page may hold were left out",
        "page 2: the paths and images of the drawing beyond the 5 a page may hold were left out"}},
      {"the whole document", {{0, W::kPageNotReloaded, 0, 0}},
       {"the page could not be loaded again; its pictures are missing"}},
      {"nothing", {}, {}},
  };
  // The case name is streamed into the failure message, so a mismatch shows which case it was.
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.warnings), c.lines) << c.name;
  }
}

TEST(ErrorText, NumbersGoInPlaceAndTheProgramsMayTranslate) {
  // Each error is built as {code, page, number, message}. The page fills "page 12", and the number
  // fills the PDFium code or the errno text (ENOSPC gives the system's wording). A non-empty
  // message replaces the English text for both kUnexpected and kOther. kNone gives an empty
  // string.
  struct Case {
    ConversionError error;
    std::string text;
  } cases[] = {
      {{ErrorCode::kNone}, ""},
      {{ErrorCode::kNotPdf}, "Not a PDF file or the PDF is corrupted"},
      {{ErrorCode::kPdfUnknownError, 0, 4294967295u}, "Unknown PDFium error 4294967295"},
      {{ErrorCode::kPageNotLoaded, 12}, "Cannot load page 12"},
      {{ErrorCode::kCannotWrite, 0, ENOSPC}, "Cannot write output file: No space left on device"},
      {{ErrorCode::kUnexpected}, "Unexpected internal error"},
      {{ErrorCode::kUnexpected, 0, 0, "encoder failed"}, "encoder failed"},
      {{ErrorCode::kOther, 0, 0, "cannot open 'a.pdf': Permission denied"},
       "cannot open 'a.pdf': Permission denied"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorText(c.error), c.text);

  // The angle brackets show that the text comes back in the translator's form with the number
  // already in it.
  const Translator shout = [](const char* english) { return "<" + std::string(english) + ">"; };
  EXPECT_EQ(ErrorText({ErrorCode::kPageNotLoaded, 7}, shout), "<Cannot load page 7>");
  // The per-kind warning text has no "page N:" prefix; the count still picks the plural form.
  EXPECT_EQ(WarningText({1, WarningCode::kPicturesUnreadable, 2, 0}, 1, shout),
            "<2 pictures could not be read>");
}

// A batch's worker sends its result as codes, read back as they were sent.
TEST(WorkerReport, CodesAndNumbersComeBackAsSent) {
  // Sets all three parts of a result (password flag, error and warnings) so the round trip checks
  // each one.
  ConvertResult failed;
  failed.passwordRequired = true;
  // The newline in the message comes back as a space after the round trip, as the expectation
  // below shows.
  failed.error = ConversionError{ErrorCode::kOther, 0, 0, "two\nlines"};
  failed.warnings = {{3, WarningCode::kPicturesNotEncoded, 2, 0},
                     {0, WarningCode::kDrawingBeyondLimit, 0, 5000}};
  ConvertResult back;
  // ParseReport returns true only when the whole text reads as a report; the parsed fields land in
  // `back`.
  ASSERT_TRUE(cli::ParseReport(cli::FormatReport(failed), back));
  EXPECT_EQ(back.warnings, failed.warnings);
  EXPECT_EQ(back.error, (ConversionError{ErrorCode::kOther, 0, 0, "two lines"}));
  EXPECT_TRUE(back.passwordRequired);

  // What the batch writes for a worker that could not start reads back as
  // that failure, not as a report cut short.
  ConvertResult notStarted;
  ASSERT_TRUE(cli::ParseReport(cli::CannotStartReport(), notStarted));
  // A worker that could not start reads back as a program error with this fixed wording.
  EXPECT_EQ(notStarted.error, cli::ProgramError("Cannot start a conversion process"));

  // Lines no program of ours wrote are not read as codes.
  ConvertResult strange;
  // These lines use codes outside those the programs write. ParseReport returns false, and no
  // warning is added to the result.
  EXPECT_FALSE(cli::ParseReport("warning 1 250 0 0\nfailed 0 250 0 0 x\n", strange));
  EXPECT_TRUE(strange.warnings.empty());
}

}  // namespace
}  // namespace leaf
