// SPDX-License-Identifier: BSD-3-Clause
// The output file is written as outputPath + ".partial" and moved onto
// outputPath only when complete, so an existing document is never left
// half-written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/docx/zip_writer.h"
#include "core/model/conversion_error.h"

namespace leaf {

// The partial file, written as the package is made. Removed again unless
// committed.
class PartialOutput final : public ZipSink {
 public:
  // `replace`: whether a file already at outputPath is replaced or kept.
  PartialOutput(std::filesystem::path outputPath, bool replace);
  ~PartialOutput() override;
  PartialOutput(const PartialOutput&) = delete;
  PartialOutput& operator=(const PartialOutput&) = delete;

  // Creates the partial file as a new file (a stale one from an interrupted
  // run is removed first, and a link there is never followed); false with
  // the error, which carries the system's reason, when it cannot.
  bool Open(ConversionError& error);
  void Write(const uint8_t* data, size_t length) override;
  void Patch(uint64_t offset, const uint8_t* data, size_t length) override;
  // Flushes the file to the disk and moves it onto the output path; false with
  // the error (and no partial file left) when any step failed, a write
  // before included. Without `replace`, an output that exists by then is
  // kept: false with keptExisting() and no error.
  bool Commit(ConversionError& error);
  bool keptExisting() const { return keptExisting_; }

 private:
  void NoteFailure();

  std::filesystem::path outputPath_;
  std::filesystem::path partial_;
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  int error_ = 0;  // errno of the first failed write; 0 while all went well
  bool replace_ = true;
  bool keptExisting_ = false;
};

}  // namespace leaf
