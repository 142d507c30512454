// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/scan_reading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/image/encode_picture.h"
#include "core/ocr/ocr_engine.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/picture_warnings.h"

namespace leaf {
namespace {

constexpr int kBytesPerPixel = 4;

// The part `box` of the rendering, clipped to it, placed where it stands on
// the page.
RawPicture Crop(const RawPicture& rendering, const PixelBox& box, const ScanFrame& frame) {
  PixelBox clipped{std::max(0, box.left), std::max(0, box.top),
                   std::min(rendering.width, box.right), std::min(rendering.height, box.bottom)};
  RawPicture crop;
  if (clipped.Width() <= 0 || clipped.Height() <= 0) return crop;
  crop.width = clipped.Width();
  crop.height = clipped.Height();
  crop.hasAlpha = false;
  const size_t rowBytes = static_cast<size_t>(crop.width) * kBytesPerPixel;
  const size_t stride = static_cast<size_t>(rendering.width) * kBytesPerPixel;
  crop.pixels.resize(rowBytes * static_cast<size_t>(crop.height));
  for (int y = 0; y < crop.height; ++y) {
    std::memcpy(crop.pixels.data() + rowBytes * static_cast<size_t>(y),
                rendering.pixels.data() + stride * static_cast<size_t>(clipped.top + y) +
                    static_cast<size_t>(clipped.left) * kBytesPerPixel,
                rowBytes);
  }
  const PageBox place = PageBoxOf(clipped, frame);
  crop.left = place.left;
  crop.right = place.right;
  crop.bottom = place.bottom;
  crop.top = place.top;
  return crop;
}

// The crops of the scan's picture blocks, encoded; those that do not
// encode are told.
std::vector<PagePicture> EncodeCrops(ScanRead& read, const ImageEncoder& encoder, int index,
                                     std::vector<Warning>& warnings) {
  std::vector<PagePicture> pictures;
  int notEncoded = 0;
  for (RawPicture& picture : read.pictures) {
    PagePicture encoded;
    if (picture.width > 0 && EncodePicture(picture, encoder, encoded)) {
      pictures.push_back(std::move(encoded));
    } else {
      ++notEncoded;
    }
    picture = RawPicture{};
  }
  WarnNotEncoded(warnings, index, notEncoded);
  return pictures;
}

// Whether the middle of a drawn character lies in the box; one whose place
// is not known lies in none.
bool LiesIn(const RawChar& c, const PageBox& box) {
  if (c.generated || !c.measured) return false;
  double x = 0, y = 0;
  CharMiddle(c, x, y);
  return box.Holds(x, y);
}

bool LiesInAny(const RawChar& c, const std::vector<PageBox>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(),
                     [&c](const PageBox& box) { return LiesIn(c, box); });
}

// A scan read already keeps its pictures as a reading of it would: each
// in its place, and the text layer's words inside one (a chart's labels,
// a photograph read as letters) left to the picture. A crop that does not
// encode leaves its words to the text.
void PlaceScanPictures(ScanRead& read, const Options& options, const ImageEncoder& encoder,
                       LineBuildingContext& lines, int index, PageContent& page,
                       std::vector<Warning>& warnings) {
  if (read.page.status != OcrStatus::kRead || read.pictures.empty()) return;
  std::vector<PagePicture> pictures = EncodeCrops(read, encoder, index, warnings);
  if (pictures.empty()) return;
  if (read.textLayer) {
    std::vector<PageBox> places;
    for (const PagePicture& picture : pictures) {
      places.push_back(picture.Box());
    }
    PageSource& layer = *read.textLayer;
    std::erase_if(layer.raw.chars, [&places](const RawChar& c) { return LiesInAny(c, places); });
    page.lines.clear();  // line building adds to them
    page.styles.clear();
    BuildLines(layer, options, lines, page);
    read.textLayer.reset();
  }
  for (PagePicture& picture : pictures) page.pictures.push_back(std::move(picture));
}

}  // namespace

int32_t OcrResolution(double scanDpi) {
  const auto own = static_cast<int32_t>(std::lround(scanDpi));
  return own >= kLeastOwnOcrDpi && own < kOcrDpi ? own : kOcrDpi;
}

ScanReaders::ScanReaders(std::string languages, int workers)
    : languages_(std::move(languages)), workers_(std::max(1, workers)) {}

ScanReaders::~ScanReaders() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ScanReaders::Submit(int index, RawPicture rendering, int dpi, double pageWidth,
                         double pageHeight, ScanWork work, std::optional<PageSource> textLayer) {
  std::unique_lock lock(mutex_);
  if (threads_.empty()) {
    for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { Work(); });
  }
  changed_.wait(lock, [this] {
    return stopped_ || static_cast<int>(waiting_.size()) < workers_;
  });
  if (stopped_) return;
  waiting_.push_back(
      Job{index, std::move(rendering), dpi, pageWidth, pageHeight, work, std::move(textLayer)});
  ++submitted_;
  lock.unlock();
  changed_.notify_all();
}

int ScanReaders::Submitted() {
  std::lock_guard lock(mutex_);
  return submitted_;
}

int ScanReaders::Finished() {
  std::lock_guard lock(mutex_);
  return finished_;
}

bool ScanReaders::Wait(const std::function<bool(int finished)>& progress) {
  std::unique_lock lock(mutex_);
  int told = finished_;
  while (finished_ < submitted_) {
    changed_.wait(lock, [&] { return finished_ != told; });
    told = finished_;
    if (progress) {
      lock.unlock();
      const bool goOn = progress(told);
      lock.lock();
      if (!goOn) return false;
    }
  }
  return true;
}

void ScanReaders::Work() {
  OcrEngine engine(languages_);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopped_ || !waiting_.empty(); });
      if (stopped_) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    changed_.notify_all();  // room for the reader's next scan
    ScanRead read;
    const RawPicture& rendering = job.rendering;
    read.frame = ScanFrame{job.pageWidth, job.pageHeight, rendering.width, rendering.height};
    const OcrImage image{rendering.pixels.data(), rendering.width, rendering.height,
                         rendering.width * kBytesPerPixel, job.dpi};
    read.work = job.work;
    read.page = job.work == ScanWork::kRead ? engine.Read(image) : engine.FindPictures(image);
    std::vector<PageBox> places;
    for (const PixelBox& box : read.page.pictures) {
      read.pictures.push_back(Crop(rendering, box, read.frame));
      places.push_back(PageBoxOf(box, read.frame));
    }
    job.rendering = RawPicture{};  // its pixels are no longer needed
    // The text layer waits for the other pages only when the pictures may
    // take some of its words: a long read document's layers are not all
    // held at once.
    if (job.textLayer && std::any_of(job.textLayer->raw.chars.begin(),
                                     job.textLayer->raw.chars.end(),
                                     [&places](const RawChar& c) { return LiesInAny(c, places); })) {
      read.textLayer = std::move(job.textLayer);
    }
    job.textLayer.reset();
    {
      std::lock_guard lock(mutex_);
      results_[job.index] = std::move(read);
      ++finished_;
    }
    changed_.notify_all();
  }
}

void PlaceScanReading(ScanRead& read, const Options& options, const ImageEncoder& encoder,
                      LineBuildingContext& lines, int index, PageContent& page,
                      std::vector<Warning>& warnings) {
  if (read.work == ScanWork::kPicturesOnly) {
    PlaceScanPictures(read, options, encoder, lines, index, page, warnings);
    return;
  }
  if (!page.scanned) return;  // its page picture did not encode: it is told missing already
  switch (read.page.status) {
    case OcrStatus::kNoLanguageData:
      Warn(warnings, index, WarningCode::kScanNotReadNoLanguage);
      return;
    case OcrStatus::kFailed:
      Warn(warnings, index, WarningCode::kScanNotReadLowConfidence, 0,
           static_cast<int64_t>(kLeastMeanConfidence));
      return;
    case OcrStatus::kRead:
      break;
  }
  if (read.page.words.empty()) return;  // a blank or picture-only scan: nothing lost
  if (read.page.meanConfidence < kLeastMeanConfidence) {
    Warn(warnings, index, WarningCode::kScanNotReadLowConfidence,
         static_cast<int64_t>(std::lround(read.page.meanConfidence)),
         static_cast<int64_t>(kLeastMeanConfidence));
    return;
  }
  RawPageText raw;
  OcrTextLayer(read.page, read.frame, raw);
  page.pictures = EncodeCrops(read, encoder, index, warnings);
  page.scanned = false;
  BuildPageLines(raw, page, lines);
  ReleaseSpareRoom(page);
}

}  // namespace leaf
