// SPDX-License-Identifier: BSD-3-Clause
// The events a batch worker posts to the main dialog. The numbers continue
// the application-message range of the desktop this program first ran on
// (0x8000 + 1 to + 5), so logs and tests read the same on every platform.
#pragma once

#include <QEvent>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/pipeline/options.h"
#include "gui/batch_control.h"

namespace leafpress {

constexpr int WM_APP = 0x8000;
constexpr QEvent::Type WM_JOB_STARTED = static_cast<QEvent::Type>(WM_APP + 1);
constexpr QEvent::Type WM_JOB_PROGRESS = static_cast<QEvent::Type>(WM_APP + 2);
constexpr QEvent::Type WM_JOB_FINISHED = static_cast<QEvent::Type>(WM_APP + 3);
constexpr QEvent::Type WM_BATCH_FINISHED = static_cast<QEvent::Type>(WM_APP + 4);
constexpr QEvent::Type WM_PASSWORD_REQUEST = static_cast<QEvent::Type>(WM_APP + 5);

// Page number in the low 16 bits, page count in the high 16 bits, each cut
// to its low 16 bits.
inline uint32_t PackProgress(int page, int count) {
  return (static_cast<uint32_t>(page) & 0xFFFFu) | ((static_cast<uint32_t>(count) & 0xFFFFu) << 16);
}
inline int ProgressPage(uint32_t packed) { return static_cast<int>(packed & 0xFFFFu); }
inline int ProgressCount(uint32_t packed) { return static_cast<int>(packed >> 16); }

// One message from the worker: the job's row index and one number.
class CWorkerEvent : public QEvent {
 public:
  CWorkerEvent(QEvent::Type type, size_t index, uint32_t value = 0)
      : QEvent(type), index(index), value(value) {}
  const size_t index;
  const uint32_t value;
};

// The result of one job. The event owns its heap copy of the result, so it
// is freed whether the dialog handles the event or the event is dropped.
class CJobFinishedEvent : public CWorkerEvent {
 public:
  CJobFinishedEvent(size_t index, std::unique_ptr<leaf::ConvertResult> result)
      : CWorkerEvent(WM_JOB_FINISHED, index), result(std::move(result)) {}
  std::unique_ptr<leaf::ConvertResult> result;
};

// A password request: the ticket the dialog answers, now or once the
// questions before it are answered. The worker goes on meanwhile.
class CPasswordRequestEvent : public QEvent {
 public:
  explicit CPasswordRequestEvent(CPasswordTicket ticket)
      : QEvent(WM_PASSWORD_REQUEST), ticket(std::move(ticket)) {}
  CPasswordTicket ticket;
};

}  // namespace leafpress
