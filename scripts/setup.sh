#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what the build needs (Debian packages, the pinned PDFium library)
# and builds the project. Safe to run again: each step only checks when its
# result is already there.
#   scripts/setup.sh [BUILD_DIR [extra cmake args...]]
# With -DLEAF_PDFIUM_LIBRARY=/path/libpdfium.so (a PDFium already on the
# machine) nothing is downloaded. Root needs no sudo; others get it for apt.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
shift || true

"$root/scripts/install-packages.sh"
own_pdfium=false
for arg in "$@"; do
  case $arg in -DLEAF_PDFIUM_LIBRARY=?* | -DLEAF_PDFIUM_LIBRARY:FILEPATH=?*) own_pdfium=true ;; esac
done
if [ -f "$build/CMakeCache.txt" ] && grep -q '^LEAF_PDFIUM_LIBRARY:FILEPATH=.' "$build/CMakeCache.txt"; then
  own_pdfium=true
fi
$own_pdfium || "$root/scripts/fetch-pdfium.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "Configuring the build in $build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
if ! cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log" >&2
  echo "Build failed; the whole log is in $build/build.log" >&2
  exit 1
fi
