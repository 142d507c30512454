// SPDX-License-Identifier: BSD-3-Clause
// A member deflated on a thread of its own while it is written: the document
// part's markup is handed over page by page as the writer settles it, so on
// two cores compressing the package's largest member costs no time.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "core/docx/zip_deflate.h"

namespace leaf {

class DeflateThread {
 public:
  DeflateThread();
  // Stops the thread, dropping what it was not done with.
  ~DeflateThread();
  DeflateThread(const DeflateThread&) = delete;
  DeflateThread& operator=(const DeflateThread&) = delete;

  // Hands the next piece of the member over.
  void Append(std::string piece);
  // Waits for every piece to be deflated and ends the member; rethrows what
  // the thread threw (std::bad_alloc).
  const PieceDeflater& Finish();

 private:
  void Run();

  PieceDeflater deflater_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> pieces_;
  bool ended_ = false;    // no piece follows
  bool dropped_ = false;  // the owner gave up on the member
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace leaf
