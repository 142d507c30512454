// SPDX-License-Identifier: BSD-3-Clause
// Whole conversions of scanned pages made here: a text page rendered with
// PDFium and written back as a page that is only its picture. Its words are
// read back by OCR and compared with the text page's (tests/tools/
// word_match.py, through Python's zipfile and XML parser).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/pipeline/convert.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/scan_reading.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/pdf_writer.h"
#include "tests/support/test_support.h"

namespace leaf::test {
namespace {

// A scanner's usual resolution for text.
constexpr int kScanDpi = 200;

std::string Lines(const std::string& font, double size, double x, double top, double pitch,
                  const std::vector<std::string>& lines) {
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += TextAt(x, top - pitch * static_cast<double>(i), font, size, lines[i]);
  }
  return content;
}

// A heading over two columns of two paragraphs each, a paragraph in
// another face and size below, and a photograph under them all.
struct TextPage {
  std::string pdf;       // the text page, its photograph included
  int paragraphs = 0;    // of text
};

TextPage ReportPage() {
  PdfWriter w;
  const Bgra photo = PhotoPixels(240, 120);
  const int image = AddRgbImage(w, photo.width, photo.height, ToRgb(photo));
  FixturePage page;
  page.content =
      TextAt(72, 720, "F2", 20, "Water Levels of the Northern River") +
      Lines("F3", 11, 72, 680, 14,
            {"The spring floods came early this year,", "and the river rose above its banks near",
             "the old mill for three days in April."}) +
      Lines("F3", 11, 72, 620, 14,
            {"Farmers moved their cattle to higher", "fields, and the ferry stopped running",
             "until the water fell again in May."}) +
      Lines("F3", 11, 320, 680, 14,
            {"Measurements taken at the bridge show", "that the level fell slowly through the",
             "summer and reached its lowest point."}) +
      Lines("F3", 11, 320, 620, 14,
            {"Next year the council plans to raise", "the embankment along the eastern shore",
             "before the autumn rains begin."}) +
      Lines("F1", 14, 72, 540, 18,
            {"Readers may send their own records to the", "office of the river warden."}) +
      DrawImage("Im1", 150, 200, 320, 160);
  page.extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R >>";
  return {BuildPdfWith({page}, w), 6};
}

// The page of `pdf` rendered at `dpi` and written as a page that draws only
// that picture, followed by `overPicture` (an invisible text layer, say).
std::string ScanOf(const std::string& pdf, int dpi, const std::string& overPicture = "") {
  PdfWriter w;
  const int image = AddRenderedPage(w, pdf, dpi);
  EXPECT_NE(image, 0);
  FixturePage page;
  page.content = DrawImage("Im1", 0, 0, 612, 792) + overPicture;
  page.extraResources = "/XObject << /Im1 " + std::to_string(image) + " 0 R >>";
  return BuildPdfWith({page}, w);
}

double JsonNumber(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The texts of the document's paragraphs that have text, as Python reads them.
std::vector<std::string> ParagraphTexts(const std::filesystem::path& docx) {
  const CommandResult read =
      RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/docx_paragraphs.py", docx.string()});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  std::vector<std::string> texts;
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() > 4 && !fields[4].empty()) texts.push_back(fields[4]);
  }
  return texts;
}

// Each member's name, CRC and size as Python's zipfile lists them: the
// package's content, without the times it was written at.
std::string Members(const std::filesystem::path& docx) {
  const CommandResult listed = RunCommand(
      {"python3", "-c",
       "import sys, zipfile\n"
       "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.CRC, i.file_size)",
       docx.string()});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  return listed.out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// TESSDATA_PREFIX set for the scope of one test, and put back after.
class DataFolder {
 public:
  explicit DataFolder(const std::string& folder) {
    if (const char* old = std::getenv("TESSDATA_PREFIX")) old_ = old;
    setenv("TESSDATA_PREFIX", folder.c_str(), 1);
  }
  ~DataFolder() {
    if (old_) {
      setenv("TESSDATA_PREFIX", old_->c_str(), 1);
    } else {
      unsetenv("TESSDATA_PREFIX");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(ScanReadingTest, ScanBecomesItsParagraphsWithItsPhotographInPlace) {
  const TextPage text = ReportPage();
  TempDir dir;
  WriteFile(dir / "text.pdf", text.pdf);
  WriteFile(dir / "scan.pdf", ScanOf(text.pdf, kScanDpi));
  const ConvertResult result = ConvertFile(dir / "scan.pdf", dir / "out.docx");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(result.scannedPages, 0);
  EXPECT_EQ(CheckDocx(dir / "out.docx"), "");

  const CommandResult matched =
      RunCommand({"python3", LEAF_SOURCE_DIR "/tests/tools/word_match.py",
                  (dir / "out.docx").string(), (dir / "text.pdf").string()});
  ASSERT_EQ(matched.exitCode, 0) << matched.err;
  EXPECT_GE(JsonNumber(matched.out, "recall"), 0.97) << matched.out;
  EXPECT_GE(JsonNumber(matched.out, "precision"), 0.97) << matched.out;

  const std::vector<std::string> paragraphs = ParagraphTexts(dir / "out.docx");
  EXPECT_EQ(static_cast<int>(paragraphs.size()), text.paragraphs) << ::testing::PrintToString(paragraphs);
  const std::string xml = ReadZipMember(dir / "out.docx", "word/document.xml");
  // The photograph alone is a picture, not the whole page behind the text.
  EXPECT_EQ(Count(xml, "<w:drawing>"), 1);
  EXPECT_NE(xml.find("Heading1"), std::string::npos);
}

// Without OCR, and where it cannot read (no language data at all, or none
// for the language asked for), the scan is its page picture, the package
// the same member for member; the latter two say why.
TEST(ScanReadingTest, UnreadScanKeepsItsPagePicture) {
  TempDir dir;
  WriteFile(dir / "scan.pdf", ScanOf(ReportPage().pdf, kScanDpi));
  Options noOcr;
  noOcr.ocr = false;
  const ConvertResult kept = ConvertFile(dir / "scan.pdf", dir / "kept.docx", noOcr);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_TRUE(kept.warnings.empty());
  EXPECT_EQ(kept.scannedPages, 1);
  const std::string keptMembers = Members(dir / "kept.docx");
  ASSERT_NE(keptMembers.find("word/media/"), std::string::npos) << keptMembers;

  std::filesystem::create_directory(dir / "empty");
  Options german;
  german.ocrLanguages = "deu+zzz";
  struct Case {
    const char* name;
    std::string dataFolder;  // empty: the system's
    Options options;
  } cases[] = {{"no data installed", (dir / "empty").string(), Options{}},
               {"language not installed", "", german}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<DataFolder> folder;
    if (!c.dataFolder.empty()) folder.emplace(c.dataFolder);
    const ConvertResult result = ConvertFile(dir / "scan.pdf", dir / "out.docx", c.options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, (std::vector<Warning>{{1, WarningCode::kScanNotReadNoLanguage}}));
    EXPECT_EQ(result.scannedPages, 1);
    EXPECT_EQ(Members(dir / "out.docx"), keptMembers);
  }
}

// A scan an OCR program has read carries its words as invisible text over
// the picture: they are the page's text, and the scan is not kept behind
// them; its photograph is, as a reading of the scan would keep it, and the
// words the program read off the photograph stay with it. The options
// that change how a page of text is routed change none of this.
TEST(ScanReadingTest, InvisibleLayerOfAReadScanIsItsText) {
  const std::string layer =
      "BT /F3 11 Tf 3 Tr 72 680 Td (The spring floods came early.) Tj ET\n"
      "BT /F3 11 Tf 3 Tr 200 280 Td (Gauge at the mill) Tj ET\n";  // read off the photograph
  TempDir dir;
  WriteFile(dir / "scan.pdf", ScanOf(ReportPage().pdf, 100, layer));
  Options noTables;
  noTables.tables = false;
  Options noStructure;
  noStructure.structure = false;
  const struct {
    const char* name;
    Options options;
  } routes[] = {{"defaults", Options{}}, {"no tables", noTables}, {"no structure", noStructure}};
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    const ConvertResult read = ConvertFile(dir / "scan.pdf", dir / "read.docx", route.options);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.scannedPages, 0);
    EXPECT_EQ(ParagraphTexts(dir / "read.docx"),
              (std::vector<std::string>{"The spring floods came early."}));
    EXPECT_EQ(Count(ReadZipMember(dir / "read.docx", "word/document.xml"), "<w:drawing>"), 1);
  }

  Options noOcr;
  noOcr.ocr = false;
  const ConvertResult kept = ConvertFile(dir / "scan.pdf", dir / "kept.docx", noOcr);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_TRUE(ParagraphTexts(dir / "kept.docx").empty());
  EXPECT_EQ(kept.scannedPages, 1);
}

// A reading the engine was unsure of keeps the page picture and says how
// sure it was; a scan with no words keeps it silently.
TEST(ScanReadingTest, DoubtfulReadingKeepsThePagePicture) {
  const auto place = [](double confidence, bool words) {
    ScanRead read;
    read.page.status = OcrStatus::kRead;
    read.frame = ScanFrame{612, 792, 1275, 1650};
    if (words) read.page.words.push_back(OcrWord{"blurred", PixelBox{100, 100, 300, 140}, 135});
    read.page.meanConfidence = confidence;
    PageContent page;
    page.scanned = true;
    page.pictures.emplace_back();
    LineBuildingContext lines;
    std::vector<Warning> warnings;
    PlaceScanReading(read, Options{}, ImageEncoder(), lines, 0, page, warnings);
    return std::make_pair(page, warnings);
  };
  const auto [doubtful, doubtfulWarnings] = place(41.6, true);
  EXPECT_TRUE(doubtful.scanned);
  EXPECT_TRUE(doubtful.lines.empty());
  EXPECT_EQ(doubtfulWarnings,
            (std::vector<Warning>{{1, WarningCode::kScanNotReadLowConfidence, 42,
                                   static_cast<int64_t>(kLeastMeanConfidence)}}));
  const auto [empty, emptyWarnings] = place(0, false);
  EXPECT_TRUE(empty.scanned);
  EXPECT_TRUE(emptyWarnings.empty());
  const auto [sure, sureWarnings] = place(91, true);
  EXPECT_FALSE(sure.scanned);
  EXPECT_TRUE(sure.pictures.empty());
  ASSERT_EQ(sure.lines.size(), 1u);
  EXPECT_TRUE(sureWarnings.empty());
}

// Finding the pictures of a scan an OCR program has read gives the page
// their crops and takes from its text layer the characters whose middle
// lies inside one, the rest of a line reaching into a picture staying.
// Where no picture was found, or its crop does not encode, every line stays.
TEST(ScanReadingTest, PicturesOfAReadScanTakeTheWordsOverThem) {
  // Each line's letters 10 points apart from `x` on `baseline`.
  const auto layer = [](const std::vector<std::tuple<std::string, double, double>>& lines) {
    PageSource source;
    source.width = 612;
    source.height = 792;
    source.hasText = true;
    uint32_t object = 0;
    for (const auto& [text, x, baseline] : lines) {
      ++object;
      for (size_t i = 0; i < text.size(); ++i) {
        RawChar c;
        c.code = static_cast<unsigned char>(text[i]);
        c.measured = true;
        c.originX = x + 10.0 * static_cast<double>(i);
        c.originY = baseline;
        c.boxOk = true;
        c.boxLeft = static_cast<float>(c.originX);
        c.boxRight = static_cast<float>(c.originX + 10);
        c.boxBottom = static_cast<float>(baseline - 2);
        c.boxTop = static_cast<float>(baseline + 8);
        c.fontSize = 10;
        c.textObject = object;
        source.raw.chars.push_back(c);
      }
    }
    return source;
  };
  // A chart at 100 to 300 across and 400 to 600 up.
  RawPicture chart;
  chart.width = 4;
  chart.height = 4;
  chart.pixels.assign(4 * 4 * 4, 0x80);
  chart.left = 100;
  chart.right = 300;
  chart.bottom = 400;
  chart.top = 600;
  const ImageEncoder encodes = [](const uint8_t*, int, int, int, bool, EncodedImage& out) {
    out.data = {1, 2, 3};
    out.extension = "png";
    return true;
  };
  const ImageEncoder refuses = [](const uint8_t*, int, int, int, bool, EncodedImage&) {
    return false;
  };
  const std::vector<std::string> all = {"Above", "Oppose", "Total300", "Under"};
  const struct {
    const char* name;
    OcrStatus status;
    bool found;
    const ImageEncoder* encoder;
    std::vector<std::string> kept;
    size_t pictures;
    std::vector<Warning> warnings;
  } cases[] = {
      {"found", OcrStatus::kRead, true, &encodes, {"Above", "Total", "Under"}, 2, {}},
      {"none found", OcrStatus::kRead, false, &encodes, all, 1, {}},
      {"no language data", OcrStatus::kNoLanguageData, false, &encodes, all, 1, {}},
      {"crop not encoded", OcrStatus::kRead, true, &refuses, all, 1,
       {{1, WarningCode::kPicturesNotEncoded, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScanRead read;
    read.work = ScanWork::kPicturesOnly;
    read.page.status = c.status;
    read.frame = ScanFrame{612, 792, 1275, 1650};
    if (c.found) {
      read.page.pictures.push_back(PixelBox{208, 400, 625, 817});
      read.pictures.push_back(chart);
    }
    read.textLayer = layer({{"Above", 90, 650},      // over the chart
                            {"Oppose", 220, 500},    // inside it
                            {"Total300", 50, 450},   // from outside into it
                            {"Under", 100, 370}});   // below it
    // The lines as the reader builds them, and the page's own photograph.
    const Options options;
    LineBuildingContext lines;
    PageContent page;
    BuildLines(*read.textLayer, options, lines, page);
    page.pictures.emplace_back();
    std::vector<Warning> warnings;
    PlaceScanReading(read, options, *c.encoder, lines, 0, page, warnings);
    std::vector<std::string> kept;
    for (const TextLine& l : page.lines) kept.push_back(l.text);
    EXPECT_EQ(kept, c.kept);
    ASSERT_EQ(page.pictures.size(), c.pictures);
    EXPECT_FALSE(page.scanned);
    EXPECT_EQ(warnings, c.warnings);
    if (c.pictures == 2) {
      EXPECT_EQ(page.pictures[1].encoded.extension, "png");
      EXPECT_EQ(page.pictures[1].left, 100);
      EXPECT_EQ(page.pictures[1].top, 600);
    }
  }
}

}  // namespace
}  // namespace leaf::test
