// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/page_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "core/ocr/ocr_languages.h"
#include "core/pdf/pdf_document.h"
#include "core/pipeline/page_journey.h"
#include "core/pipeline/scan_reading.h"
#include "core/pipeline/picture_warnings.h"

namespace leaf {
namespace {

// One page on its way from the reader to the layout thread: the records of
// the stages it has come through. The records go round and keep their
// storage from page to page.
struct PageInFlight {
  PageSource source;
  PageRegions regions;
};

// Bytes of pixels the page carries to be encoded.
size_t PixelBytes(const PageInFlight& page) {
  size_t bytes = 0;
  for (const RawPicture& picture : page.source.pictures) bytes += picture.pixels.size();
  for (const RawPicture& picture : page.regions.pictures) bytes += picture.pixels.size();
  for (const RawPicture& picture : page.regions.figureRenderings) bytes += picture.pixels.size();
  return bytes;
}

// Pages the reader may be ahead of the layout thread: enough that the reader
// goes on over the text pages behind a page whose pictures take long to
// encode, few enough that the raw records in between stay small (a page's
// characters are a few hundred kilobytes; the pictures have their own limit).
constexpr size_t kPagesInFlight = 16;
// Free records kept with their storage for the next pages: enough for the
// reader and the layout thread to work on one page each with one waiting.
constexpr size_t kWarmRecords = 3;
// Pixels of pictures waiting for the layout thread past which the reader
// waits before the next page: a page's pictures rendered at the conversion's
// scale can take tens of megabytes, which the encoding shrinks to a
// fraction. The page being encoded does not count, so that the reader reads
// the next one meanwhile: at most the page being read, the pages waiting and
// the one being encoded hold pixels.
constexpr size_t kMostPixelBytesAhead = size_t{16} << 20;

// The hand-over between the two threads: page records go round from the
// reader (filled) to the layout thread (built) and back (recycled, their
// storage kept). At most kPagesInFlight exist, which bounds how far the
// reader runs ahead; those beyond kWarmRecords free ones are let go.
class PageQueue {
 public:
  // The reader's next empty record; null once stopped.
  std::unique_ptr<PageInFlight> TakeFree() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
      return stopped_ ||
             ((!free_.empty() || records_ < kPagesInFlight) && pixelBytes_ <= kMostPixelBytesAhead);
    });
    if (stopped_) return nullptr;
    if (free_.empty()) {
      ++records_;
      return std::make_unique<PageInFlight>();
    }
    // The record given back last: its storage is warm and already grown.
    std::unique_ptr<PageInFlight> page = std::move(free_.back());
    free_.pop_back();
    return page;
  }

  void Push(std::unique_ptr<PageInFlight> page) {
    const size_t pixels = PixelBytes(*page);
    {
      std::lock_guard lock(mutex_);
      pixelBytes_ += pixels;
      ready_.push_back(std::move(page));
    }
    changed_.notify_all();
  }

  // The layout thread's next page; null when there are no more or on stop.
  std::unique_ptr<PageInFlight> Pop() {
    std::unique_ptr<PageInFlight> page;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopped_ || closed_ || !ready_.empty(); });
      if (stopped_ || ready_.empty()) return nullptr;
      page = std::move(ready_.front());
      ready_.pop_front();
      pixelBytes_ -= PixelBytes(*page);
    }
    changed_.notify_all();
    return page;
  }

  // The layout thread is done with a record. Records beyond the few that
  // keep both threads busy are let go: they are only needed while the
  // reader is far ahead, and each holds a page's characters.
  void Built(std::unique_ptr<PageInFlight> page) {
    std::unique_ptr<PageInFlight> spare;
    {
      std::lock_guard lock(mutex_);
      if (free_.size() >= kWarmRecords) {
        spare = std::move(page);
        --records_;
      } else {
        free_.push_back(std::move(page));
      }
    }
    changed_.notify_all();
  }  // a spare record is freed here, outside the lock

  // A record the reader took and does not hand over goes back unused.
  void Recycle(std::unique_ptr<PageInFlight> page) {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(std::move(page));
    }
    changed_.notify_all();
  }

  // No more pages will come.
  void Close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
  }

  // Either side gives up: the other stops waiting.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<PageInFlight>> free_;
  size_t records_ = 0;  // made and not let go: free, filled or being built
  std::deque<std::unique_ptr<PageInFlight>> ready_;
  size_t pixelBytes_ = 0;  // of the pictures pushed and not yet taken
  bool closed_ = false;
  bool stopped_ = false;
};

// The layout thread, stopped and joined on every way out of the reader's
// loop, also when the reader throws.
class LayoutThread {
 public:
  template <typename Work>
  LayoutThread(PageQueue& queue, Work work) : queue_(queue), thread_([this, work]() mutable {
    try {
      work();
    } catch (...) {
      error_ = std::current_exception();
      queue_.Stop();
    }
  }) {}

  ~LayoutThread() {
    if (thread_.joinable()) {
      queue_.Stop();
      thread_.join();
    }
  }
  LayoutThread(const LayoutThread&) = delete;
  LayoutThread& operator=(const LayoutThread&) = delete;

  // Lets the thread build what it was given and waits for it; rethrows its exception.
  void Finish() {
    queue_.Close();
    thread_.join();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  PageQueue& queue_;
  std::exception_ptr error_;
  std::thread thread_;
};

// Stage 1 of page `index` on the reader, and stages 2 and 3 when the page is
// held open (page_journey.h). False when the page goes through
// 3 and 4 again once both threads have ended.
bool ReaderStages(PageReading& reading, int index, LineBuildingContext& lines, PageInFlight& page,
                  PageContent& content) {
  ReadPage(reading, index, page.source);
  switch (page.source.route) {
    case PageRoute::kMissing:
    case PageRoute::kClosed:
      return true;
    case PageRoute::kHeldOpen:
    case PageRoute::kHeldOpenAtPictureLimit:
      break;
  }
  BuildLines(page.source, reading.options, lines, content);
  return FindRegionsOfOpenPage(reading, page.source, lines, content, page.regions) ==
         RegionsOutcome::kSettled;
}

// Stages 2, 3 and 4 of a closed page and stage 4 of one held open, on the
// layout thread. False when the page goes through 3 and 4 again once both
// threads have ended.
bool LayoutStages(PageInFlight& page, const Options& options, const ImageEncoder& encoder,
                  LineBuildingContext& lines, PageContent& content,
                  std::vector<Warning>& warnings) {
  PageSource& source = page.source;
  switch (source.route) {
    case PageRoute::kMissing:
      return true;
    case PageRoute::kClosed:
      BuildLines(source, options, lines, content);
      if (FindRegionsOfClosedPage(source, options, content, page.regions) ==
          RegionsOutcome::kAgain) {
        return false;
      }
      break;
    case PageRoute::kHeldOpen:
    case PageRoute::kHeldOpenAtPictureLimit:
      break;
  }
  return EncodePictures(page.regions, encoder, source.index, content, warnings) ==
         RegionsOutcome::kSettled;
}

// The languages to read the document's scans in: those asked for, else
// those its declared language and the installed data suggest.
std::string ScanLanguages(const PdfDocument& document, const Options& options) {
  if (!options.ocrLanguages.empty()) return options.ocrLanguages;
  return DefaultOcrLanguages(ReadLanguage(document), InstalledOcrLanguages());
}

// Threads reading scans at once: one a core. The reader and layout threads
// mostly wait on the scans meanwhile.
int ScanWorkers() { return std::max(1U, std::thread::hardware_concurrency()); }

}  // namespace

PageRun ReadPageRun(const PdfDocument& document, const Options& options,
                    const ProgressCallback& progress, const ImageEncoder& encoder, int first,
                    int count, bool& cancelled, const PageLimits& limits,
                    const std::shared_ptr<FontFamilyNumbers>& families) {
  cancelled = false;
  PageRun run;
  run.first = first;
  run.pages.resize(count > 0 ? static_cast<size_t>(count) : 0);
  std::vector<char> handedBack(run.pages.size(), 0);  // each page's by the thread that finishes it
  std::vector<int> objects(run.pages.size(), 0);
  // The record of page `index` of the document.
  const auto record = [&run, first](int index) -> PageRecord& {
    return run.pages[static_cast<size_t>(index - first)];
  };

  PageReading reading(document, options, encoder, limits);
  LineBuildingContext readerLines;  // for the pages held open, and the scans read
  if (families) readerLines.weightFamilies = families;
  std::unique_ptr<ScanReaders> scans;
  if (options.ocr && options.scannedPages) {
    scans = std::make_unique<ScanReaders>(ScanLanguages(document, options), ScanWorkers());
    reading.scans = scans.get();
  }
  // Progress counts the pages done: a scan handed to the readers is done
  // once it is read.
  const auto pagesDone = [&](int passed) {
    return scans ? passed - scans->Submitted() + scans->Finished() : passed;
  };
  PageQueue queue;
  {
    LayoutThread layout(queue, [&] {
      LineBuildingContext lines;
      lines.weightFamilies = readerLines.weightFamilies;
      while (std::unique_ptr<PageInFlight> page = queue.Pop()) {
        PageRecord& done = record(page->source.index);
        if (!LayoutStages(*page, options, encoder, lines, done.content, done.warnings)) {
          handedBack[static_cast<size_t>(page->source.index - first)] = 1;
        }
        queue.Built(std::move(page));
      }
    });

    for (int k = 0; k < count; ++k) {
      const int i = first + k;
      std::unique_ptr<PageInFlight> page = queue.TakeFree();
      if (!page) break;  // the layout thread failed: Finish tells why
      PageRecord& read = record(i);
      const bool settled = ReaderStages(reading, i, readerLines, *page, read.content);
      read.loaded = page->source.route != PageRoute::kMissing;
      read.blank = read.loaded && page->source.objects == 0;
      objects[static_cast<size_t>(k)] = page->source.objects;
      if (settled) {
        queue.Push(std::move(page));
      } else {
        handedBack[static_cast<size_t>(k)] = 1;
        queue.Recycle(std::move(page));
      }
      if (progress && !progress(pagesDone(k + 1), count)) {
        cancelled = true;
        break;
      }
    }
    if (cancelled) return run;  // the layout thread is stopped and joined
    layout.Finish();
  }

  for (int k = 0; k < count; ++k) {
    if (!handedBack[static_cast<size_t>(k)]) continue;
    PageRecord& again = record(first + k);
    FindAndEncodeRegionsAgain(reading, first + k, objects[static_cast<size_t>(k)], again.content,
                              again.warnings);
  }
  if (scans) {
    const bool finished = scans->Wait([&](int) {
      return !progress || progress(pagesDone(count), count);
    });
    if (!finished) {
      cancelled = true;
      return run;
    }
    for (auto& [i, scanRead] : scans->Results()) {
      PageRecord& scanned = record(i);
      PlaceScanReading(scanRead, options, encoder, readerLines, i, scanned.content, scanned.warnings);
    }
  }
  for (int k = 0; k < count; ++k) {
    PageRecord& page = run.pages[static_cast<size_t>(k)];
    const auto cutShort = reading.cutShort.find(first + k);
    if (cutShort != reading.cutShort.end()) {
      page.warnings.insert(page.warnings.begin(), cutShort->second.begin(),
                           cutShort->second.end());
    }
    // One broken page does not cost the others: it is left out and told.
    if (!page.loaded) Warn(page.warnings, first + k, WarningCode::kPageMissing);
  }
  run.unmappedBytes = std::move(reading.unmappedBytes);
  run.weightFamilies = readerLines.weightFamilies->Names();
  return run;
}

PagesRead JoinPageRuns(std::vector<PageRun>& runs, std::vector<PageContent>& pages,
                       std::vector<Warning>& warnings, FontFamilyNumbers& families) {
  PagesRead outcome;
  for (PageRun& run : runs) {
    // The run's family numbers in the document's numbering.
    std::vector<int32_t> number(run.weightFamilies.size());
    bool same = true;
    for (size_t n = 0; n < number.size(); ++n) {
      number[n] = families.Number(run.weightFamilies[n]);
      same = same && number[n] == static_cast<int32_t>(n);
    }
    for (size_t k = 0; k < run.pages.size(); ++k) {
      PageRecord& page = run.pages[k];
      const int i = run.first + static_cast<int>(k);
      if (!same) {
        const auto renumber = [&number](TextRun& text) {
          if (text.weightFamily >= 0 && static_cast<size_t>(text.weightFamily) < number.size()) {
            text.weightFamily = number[static_cast<size_t>(text.weightFamily)];
          }
        };
        for (TextLine& line : page.content.lines) std::for_each(line.runs.begin(), line.runs.end(), renumber);
        std::for_each(page.content.styles.begin(), page.content.styles.end(), renumber);
      }
      warnings.insert(warnings.end(), page.warnings.begin(), page.warnings.end());
      if (page.loaded) {
        ++outcome.loaded;
        if (page.blank) outcome.blank.push_back(i + 1);
      } else if (outcome.firstMissing == 0) {
        outcome.firstMissing = i + 1;
      }
      if (page.content.scanned) ++outcome.scanned;
      pages[static_cast<size_t>(i)] = std::move(page.content);
    }
    for (const auto& [font, counts] : run.unmappedBytes) outcome.unmappedBytes[font].Add(counts);
    run = PageRun();  // its pages were moved; the rest goes now
  }
  return outcome;
}

PagesRead ReadAllPages(const PdfDocument& document, const Options& options,
                       const ProgressCallback& progress, const ImageEncoder& encoder,
                       std::vector<PageContent>& pages, std::vector<Warning>& warnings,
                       const PageLimits& limits) {
  auto families = std::make_shared<FontFamilyNumbers>();
  bool cancelled = false;
  std::vector<PageRun> runs;
  runs.push_back(ReadPageRun(document, options, progress, encoder, 0,
                             static_cast<int>(pages.size()), cancelled, limits, families));
  if (cancelled) {
    PagesRead outcome;
    outcome.cancelled = true;
    return outcome;
  }
  return JoinPageRuns(runs, pages, warnings, *families);
}

}  // namespace leaf
