// SPDX-License-Identifier: BSD-3-Clause
#include "core/pipeline/deflate_thread.h"

#include <utility>

namespace leaf {

// thread_ is the last member, so the queue, mutex and deflater exist before Run starts.
DeflateThread::DeflateThread() : thread_([this] { Run(); }) {}

DeflateThread::~DeflateThread() {
  // After Finish the thread is already joined and this returns; otherwise dropped_ makes Run quit
  // with pieces still queued.
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped_ = true;
    ended_ = true;
  }
  ready_.notify_one();
  thread_.join();
}

void DeflateThread::Append(std::string piece) {
  if (piece.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(piece));
  }
  ready_.notify_one();
}

const PieceDeflater& DeflateThread::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  ready_.notify_one();
  thread_.join();
  if (error_) std::rethrow_exception(error_);
  // Only after the join does this thread touch deflater_, so the two threads never share it.
  deflater_.Finish();
  return deflater_;
}

void DeflateThread::Run() {
  try {
    for (;;) {
      std::string piece;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return ended_ || !pieces_.empty(); });
        // With ended_ set but not dropped_, queued pieces are still drained before returning.
        if (dropped_ || pieces_.empty()) return;
        piece = std::move(pieces_.front());
        pieces_.pop_front();
      }
      // Deflated outside the lock, so Append never waits on compression.
      deflater_.Append(piece);
    }
  } catch (...) {
    error_ = std::current_exception();
  }
}

}  // namespace leaf
