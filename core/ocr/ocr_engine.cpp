// SPDX-License-Identifier: BSD-3-Clause
#include "core/ocr/ocr_engine.h"

#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/publictypes.h>
#include <tesseract/resultiterator.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "core/model/page_box.h"
#include "core/ocr/ocr_languages.h"

namespace leaf {
namespace {

// The engine takes RGB; the page comes as BGRA. Grey is all it reads, so the
// pixels are handed over as one grey byte each (a quarter of the memory).
std::vector<uint8_t> GreyPixels(const OcrImage& image) {
  std::vector<uint8_t> grey(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.pixels + static_cast<size_t>(y) * static_cast<size_t>(image.stride);
    uint8_t* out = grey.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * 4;
      // ITU-R BT.601 luma weights in eighths of 256: blue, green, red.
      out[x] = static_cast<uint8_t>((p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8);
    }
  }
  return grey;
}

bool IsPictureBlock(tesseract::PolyBlockType type) {
  return type == tesseract::PT_FLOWING_IMAGE || type == tesseract::PT_HEADING_IMAGE ||
         type == tesseract::PT_PULLOUT_IMAGE;
}

PixelBox BoxAt(const tesseract::PageIterator& it, tesseract::PageIteratorLevel level) {
  PixelBox box;
  it.BoundingBox(level, &box.left, &box.top, &box.right, &box.bottom);
  return box;
}

// The row the word stands on: its line's baseline under the word's middle.
int BaselineUnder(const tesseract::PageIterator& it, const PixelBox& box) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!it.Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) return box.bottom;
  if (x2 == x1) return y1;
  const double middle = (box.left + box.right) / 2.0;
  return static_cast<int>(std::lround(y1 + (y2 - y1) * (middle - x1) / (x2 - x1)));
}

// From the tops of the tallest letters to the bottoms of the descenders a
// typical text face spans this share of its size (Times: caps 0.66 and
// descenders 0.22 of the em).
constexpr double kInkShareOfEm = 0.9;

// The size of the line's text estimated from its row's measures, in points.
double RowFontPoints(const tesseract::PageIterator& it, int dpi) {
  float rowHeight = 0, descenders = 0, ascenders = 0;
  it.RowAttributes(&rowHeight, &descenders, &ascenders);
  const double ink = rowHeight - descenders;  // descenders are negative
  if (!(ink > 0) || dpi <= 0) return 0;
  return ink / kInkShareOfEm * kPointsPerInch / dpi;
}

}  // namespace

struct OcrEngine::State {
  std::string languages;
  bool started = false;
  bool ready = false;
  tesseract::TessBaseAPI api;
};

OcrEngine::OcrEngine(std::string languages) : state_(std::make_unique<State>()) {
  state_->languages = std::move(languages);
}

// The engine keeps some of its settings in globals, which an instance writes
// while it starts and every instance reads while it works. Starting is
// therefore done alone, and reading beside other readings only.
static std::shared_mutex& EngineGlobalsLock() {
  static std::shared_mutex lock;
  return lock;
}

OcrEngine::~OcrEngine() {
  if (!state_->ready) return;
  const std::unique_lock alone(EngineGlobalsLock());  // ending is the start undone
  state_->api.End();
}

bool OcrEngine::Start() {
  State& state = *state_;
  if (!state.started) {
    const std::unique_lock alone(EngineGlobalsLock());
    state.started = true;
    // Checked first: the engine reports missing data on the standard error
    // stream, which is the programs' own.
    if (OcrLanguagesInstalled(state.languages)) {
      state.ready = state.api.Init(OcrDataFolder().c_str(), state.languages.c_str(),
                                   tesseract::OEM_LSTM_ONLY) == 0;
      if (state.ready) state.api.SetVariable("debug_file", "/dev/null");
    }
  }
  return state.ready;
}

namespace {

// Hands the engine the page's pixels (kept alive in `grey` meanwhile).
void SetPage(tesseract::TessBaseAPI& api, const OcrImage& image, std::vector<uint8_t>& grey) {
  // Pages are read in parallel, one engine on each core: the engine's own
  // threads would only contend with the other engines for the same cores.
  omp_set_num_threads(1);
  grey = GreyPixels(image);
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(grey.data(), image.width, image.height, 1, image.width);
  api.SetSourceResolution(image.dpi);
}

bool HasPixels(const OcrImage& image) {
  return image.pixels != nullptr && image.width > 0 && image.height > 0;
}

// Adds the picture blocks from where `it` stands to the page's end.
void AddPictureBlocks(tesseract::PageIterator& it, OcrPage& page) {
  do {
    if (IsPictureBlock(it.BlockType())) page.pictures.push_back(BoxAt(it, tesseract::RIL_BLOCK));
  } while (it.Next(tesseract::RIL_BLOCK));
}

// Sets the image as the engine's page and hands it to `read`, with the
// engine's globals shared; the engine forgets the page afterwards. Without
// language data (`ready` false) the page says so and nothing is read.
template <typename ReadPage>
OcrPage OnPage(bool ready, tesseract::TessBaseAPI& api, const OcrImage& image, ReadPage read) {
  OcrPage page;
  const std::shared_lock beside(EngineGlobalsLock());
  if (!ready) {
    page.status = OcrStatus::kNoLanguageData;
    return page;
  }
  if (!HasPixels(image)) return page;
  std::vector<uint8_t> grey;
  SetPage(api, image, grey);
  read(page);
  api.Clear();
  return page;
}

}  // namespace

OcrPage OcrEngine::FindPictures(const OcrImage& image) {
  tesseract::TessBaseAPI& api = state_->api;
  return OnPage(Start(), api, image, [&api](OcrPage& page) {
    std::unique_ptr<tesseract::PageIterator> it(api.AnalyseLayout());
    page.status = OcrStatus::kRead;
    if (it) AddPictureBlocks(*it, page);
  });
}

OcrPage OcrEngine::Read(const OcrImage& image) {
  tesseract::TessBaseAPI& api = state_->api;
  return OnPage(Start(), api, image, [&api, &image](OcrPage& page) {
    if (api.Recognize(nullptr) != 0) return;
    page.status = OcrStatus::kRead;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return;
    // The blocks first: the words' walk passes over those without text.
    AddPictureBlocks(*it, page);
    it->Begin();
    double confidenceSum = 0;
    do {
      if (IsPictureBlock(it->BlockType())) continue;
      const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
      if (!text || text[0] == '\0') continue;
      OcrWord word;
      word.text = text.get();
      word.box = BoxAt(*it, tesseract::RIL_WORD);
      word.baseline = BaselineUnder(*it, word.box);
      word.confidence = it->Confidence(tesseract::RIL_WORD);
      word.rightToLeft = it->WordDirection() == tesseract::DIR_RIGHT_TO_LEFT;
      bool bold = false, italic = false, underlined = false, monospace = false, serif = false,
           smallcaps = false;
      int points = 0, fontId = 0;
      if (it->WordFontAttributes(&bold, &italic, &underlined, &monospace, &serif, &smallcaps,
                                 &points, &fontId) != nullptr) {
        word.bold = bold;
        word.italic = italic;
      }
      word.fontPoints = points > 0 ? points : RowFontPoints(*it, image.dpi);
      word.lineEnd = it->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD);
      confidenceSum += word.confidence;
      page.words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
    if (!page.words.empty()) page.meanConfidence = confidenceSum / page.words.size();
  });
}

}  // namespace leaf
