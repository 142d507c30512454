// SPDX-License-Identifier: BSD-3-Clause
// One OCR engine: reads the words and picture blocks of page images. An
// engine is used by one thread at a time; threads that read at once each
// have their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ocr/ocr_records.h"

namespace leaf {

class OcrEngine {
 public:
  // `languages` in the engine's "eng+deu" form.
  explicit OcrEngine(std::string languages);
  ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  // Reads one page image. The engine starts on the first call; languages
  // whose data is missing give kNoLanguageData for every page.
  OcrPage Read(const OcrImage& image);

  // Finds only the picture blocks of a page image, whose words are known
  // already: the engine's layout analysis, without reading.
  OcrPage FindPictures(const OcrImage& image);

 private:
  struct State;
  // Starts the engine on the first call; whether it is ready to work.
  bool Start();
  std::unique_ptr<State> state_;
};

}  // namespace leaf
