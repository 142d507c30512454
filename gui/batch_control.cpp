// SPDX-License-Identifier: BSD-3-Clause
#include "gui/batch_control.h"

namespace leafpress {

// Every member locks the one mutex. Dialog-side setters change state and wake all waiters on the
// single condition variable, whose predicates let the worker wait for Stop together with an
// unpause or an answer. Answers queue first in, first out. A CPasswordTicket sends one answer and
// then clears its pointer, so later calls do nothing.
void CBatchControl::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  stop_ = true;
  changed_.notify_all();
}

void CBatchControl::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
  changed_.notify_all();
}

void CBatchControl::Answer(PasswordAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(std::move(answer));
  changed_.notify_all();
}

bool CBatchControl::StopRequested() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

bool CBatchControl::WaitWhilePaused() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || !paused_; });
  return !stop_;
}

std::optional<CBatchControl::PasswordAnswer> CBatchControl::TakeAnswer() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (answers_.empty()) return std::nullopt;
  PasswordAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<CBatchControl::PasswordAnswer> CBatchControl::WaitForAnswer() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || !answers_.empty(); });
  // Stop wins even when answers are queued, whereas TakeAnswer still hands out queued answers
  // after Stop.
  if (stop_) return std::nullopt;
  PasswordAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

CPasswordTicket& CPasswordTicket::operator=(CPasswordTicket&& other) noexcept {
  if (this != &other) {
    // The ticket being overwritten answers skip first, so its own prompt is not left waiting.
    Skip();
    control_ = std::move(other.control_);
    index_ = other.index_;
    attempt_ = other.attempt_;
  }
  return *this;
}

void CPasswordTicket::Enter(const std::string& password) {
  if (!control_) return;
  control_->Answer({index_, true, password});
  control_.reset();
}

void CPasswordTicket::Skip() {
  if (!control_) return;
  control_->Answer({index_, false, {}});
  control_.reset();
}

}  // namespace leafpress
