// SPDX-License-Identifier: BSD-3-Clause
// What the dialog and its batch worker share while a batch runs: Stop, a
// pause while the dialog asks the user something, and the answers to the
// worker's password requests. One mutex guards all of it, so the worker can
// wait for any of them at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace leafpress {

class CBatchControl {
 public:
  // The user's answer to one password prompt.
  struct PasswordAnswer {
    size_t index = 0;      // the file's row
    bool entered = false;  // false: the file is skipped
    std::string password;
  };

  // Dialog side.
  void Stop();
  void SetPaused(bool paused);
  void Answer(PasswordAnswer answer);

  bool StopRequested() const;

  // Worker side. Blocks while paused; false once Stop was requested.
  bool WaitWhilePaused();
  // An answer that has come in, if any.
  std::optional<PasswordAnswer> TakeAnswer();
  // Blocks until an answer comes in; nothing once Stop was requested.
  std::optional<PasswordAnswer> WaitForAnswer();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool paused_ = false;
  std::deque<PasswordAnswer> answers_;
};

// One outstanding password prompt, from the worker's request until the
// user answers. It travels in an event and may wait in the dialog's queue;
// however it ends, the worker hears of it: destroyed unanswered (dropped
// after Stop, or with its event undelivered), it answers "skip".
class CPasswordTicket {
 public:
  CPasswordTicket(std::shared_ptr<CBatchControl> control, size_t index, int32_t attempt)
      : control_(std::move(control)), index_(index), attempt_(attempt) {}
  CPasswordTicket(CPasswordTicket&& other) noexcept = default;
  CPasswordTicket& operator=(CPasswordTicket&& other) noexcept;
  CPasswordTicket(const CPasswordTicket&) = delete;
  CPasswordTicket& operator=(const CPasswordTicket&) = delete;
  ~CPasswordTicket() { Skip(); }

  size_t index() const { return index_; }
  int32_t attempt() const { return attempt_; }  // 0 for the first prompt of a file

  void Enter(const std::string& password);
  void Skip();

 private:
  std::shared_ptr<CBatchControl> control_;  // empty once answered or moved from
  size_t index_ = 0;
  int32_t attempt_ = 0;
};

}  // namespace leafpress
