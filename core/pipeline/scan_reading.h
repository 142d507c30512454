// SPDX-License-Identifier: BSD-3-Clause
// Scanned pages read by OCR on worker threads beside the reader and layout
// threads (page_journey.h): the reader renders a scan for reading and hands
// it over; each worker has its own engine. Once every page has come
// through, the caller puts what was read in place of the page picture.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/layout/text/page_lines.h"
#include "core/model/conversion_options.h"
#include "core/model/page.h"
#include "core/model/picture.h"
#include "core/model/warning.h"
#include "core/ocr/ocr_records.h"
#include "core/ocr/ocr_text.h"
#include "core/pipeline/page_source.h"

namespace leaf {

// Resolution a scan is rendered at for reading: what the engine is trained
// for.
inline constexpr int32_t kOcrDpi = 300;
// A coarser scan of at least this resolution is read at its own: finer
// pixels than the scan holds add nothing to read (a 150-dpi book page read
// at 150 gives the words read at 300, at a quarter of the pixels). Below
// it the engine reads better from the scan enlarged to kOcrDpi: a 72-dpi
// page gave half its words read at 72 and all of them at 300.
inline constexpr int32_t kLeastOwnOcrDpi = 150;

// The resolution to read a scan of `scanDpi` at (0: not known).
int32_t OcrResolution(double scanDpi);

// Below this mean word confidence (0 to 100) a page's reading is not
// trusted and the page picture is kept. The engine gives clean print 85 to
// 96; a page it fails on (handwriting, noise, a photograph read as letters,
// a script whose data is not installed) scores in the 30s to 50s, with more
// words wrong than right.
inline constexpr double kLeastMeanConfidence = 60;

// What a scan is handed over for: to be read, or, where an OCR program has
// read it already (its invisible text layer is the page's text), only for
// the places of its pictures.
enum class ScanWork : uint8_t { kRead, kPicturesOnly };

// What reading one scan gave: its words and the crops of its picture blocks.
struct ScanRead {
  ScanWork work = ScanWork::kRead;
  OcrPage page;
  ScanFrame frame;
  std::vector<RawPicture> pictures;  // one for each of page.pictures, placed on the page
  // kPicturesOnly: the page's text layer, shown, when some of its
  // characters lie in a picture block; its lines are built again without
  // those the placed pictures take.
  std::optional<PageSource> textLayer;
};

class ScanReaders {
 public:
  // Reads in `languages` ("eng+deu") on up to `workers` threads, started
  // with the first scan.
  ScanReaders(std::string languages, int workers);
  ~ScanReaders();  // stops the workers, dropping the scans not yet read
  ScanReaders(const ScanReaders&) = delete;
  ScanReaders& operator=(const ScanReaders&) = delete;

  // Hands over page `index`'s rendering (BGRA, the whole page of
  // `pageWidth` x `pageHeight` points at `dpi`); waits while the workers
  // already have one scan each waiting, which bounds the pixels held. For
  // kPicturesOnly, `textLayer` is the page's text layer, shown, in the
  // rendering's frame.
  void Submit(int index, RawPicture rendering, int dpi, double pageWidth, double pageHeight,
              ScanWork work = ScanWork::kRead, std::optional<PageSource> textLayer = {});

  // Scans handed over, and read, so far.
  int Submitted();
  int Finished();

  // Waits for the scans handed over, calling `progress` with the count of
  // those read after each; stops waiting when it returns false.
  bool Wait(const std::function<bool(int finished)>& progress);

  // What was read of each page, by index; complete once Wait returned true.
  std::map<int, ScanRead>& Results() { return results_; }

 private:
  struct Job {
    int index = 0;
    RawPicture rendering;
    int dpi = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    ScanWork work = ScanWork::kRead;
    std::optional<PageSource> textLayer;
  };
  void Work();

  const std::string languages_;
  const int workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  std::map<int, ScanRead> results_;
  int submitted_ = 0;
  int finished_ = 0;
  bool stopped_ = false;
  std::vector<std::thread> threads_;
};

// Puts what was read of a scanned page in place of its page picture: its
// words become its lines, its picture blocks its pictures. A page read with
// too little confidence, or without language data, keeps its page picture
// and is told; a page where nothing was read keeps it silently.
// For a scan an OCR program has read (kPicturesOnly), its picture blocks
// join its pictures and take the words of its text layer that lie in them;
// its lines are built again from the rest as `options` ask.
void PlaceScanReading(ScanRead& read, const Options& options, const ImageEncoder& encoder,
                      LineBuildingContext& lines, int index, PageContent& page,
                      std::vector<Warning>& warnings);

}  // namespace leaf
