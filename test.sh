#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Sets everything up and runs every test: once in the normal build, once
# with AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each
# fuzzer, and the threads' tests under ThreadSanitizer. Each step prints how
# long it took, so a slow step shows in a CI log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

started=$SECONDS
step() { echo "== $1 done after $((SECONDS - started)) s" >&2; }

"$root/scripts/setup.sh" "$root/build"
step "set-up and normal build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")
step "normal tests"

"$root/scripts/setup.sh" "$root/build-asan" -DLEAF_SANITIZE=ON
step "sanitizer build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The end-to-end tests (label e2e) ran in the normal build: they add nothing
# about memory here.
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" -LE e2e)
step "sanitizer tests"

# A short run of each fuzzer in its own clang build (fuzz/run_fuzz.sh).
"$root/fuzz/run_fuzz.sh" smoke
step "fuzz smoke run"

# The desktop program's tests and the conversions that run both of the
# pipeline's threads, once more under ThreadSanitizer.
if [ -f "$root/build/gui/leafpress" ]; then
  cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAF_TSAN=ON >/dev/null
  if ! cmake --build "$root/build-tsan" -j"$jobs" --target leafpress_gui_tests leaf_thread_tests \
      >"$root/build-tsan/build.log" 2>&1; then
    tail -n 60 "$root/build-tsan/build.log" >&2
    echo "Build failed; the whole log is in $root/build-tsan/build.log" >&2
    exit 1
  fi
  (cd "$root/build-tsan" && ctest --output-on-failure -j"$jobs" -L gui)
  TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "$root/build-tsan/tests/leaf_thread_tests"
  step "thread sanitizer build and tests"
fi
