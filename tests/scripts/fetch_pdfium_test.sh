#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The PDFium set-up refuses a tarball whose integrity does not match and
# installs nothing; a second run with the library present does nothing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'not the real package' | gzip > "$work/bad.tgz"
if LEAF_DEPS_DIR="$work/deps" LEAF_PDFIUM_TARBALL="$work/bad.tgz" \
    "$root/scripts/fetch-pdfium.sh" >"$work/out" 2>&1; then
  echo "FAIL: a tarball with the wrong integrity was accepted"; exit 1
fi
grep -q 'failed its integrity check' "$work/out" || { echo "FAIL: no clear message"; cat "$work/out"; exit 1; }
[ ! -e "$work/deps/pdfium/libpdfium.so" ] || { echo "FAIL: library installed anyway"; exit 1; }

# Already installed: the script only checks (no download, no output).
out=$("$root/scripts/fetch-pdfium.sh" 2>&1)
[ -z "$out" ] || { echo "FAIL: set-up repeated: $out"; exit 1; }
echo "1 passed, 0 failed"
