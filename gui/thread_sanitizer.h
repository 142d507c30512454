// SPDX-License-Identifier: BSD-3-Clause
// Tells ThreadSanitizer about the one hand-over it cannot see by itself: the
// distribution's Qt is not built with the sanitizer and its event queue
// synchronises through futexes, so an event posted by the worker would look
// unsynchronised with the dialog's reading of it. Posting releases the event,
// handling acquires it: exactly the ordering Qt's queue guarantees. Without
// the sanitizer these compile to nothing.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define LEAF_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LEAF_THREAD_SANITIZER 1
#endif
#endif

#ifdef LEAF_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace leafpress {

inline void SanitizerRelease([[maybe_unused]] void* address) {
#ifdef LEAF_THREAD_SANITIZER
  __tsan_release(address);
#endif
}

inline void SanitizerAcquire([[maybe_unused]] void* address) {
#ifdef LEAF_THREAD_SANITIZER
  __tsan_acquire(address);
#endif
}

}  // namespace leafpress
