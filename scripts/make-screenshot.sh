#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Remakes docs/leafpress-main.png: the Leafpress dialog after it converted a
# few PDFs of the shared corpus (one of them protected, one broken), drawn by
# the program itself on the offscreen platform.
#   scripts/make-screenshot.sh [OUTPUT_PNG]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/docs/leafpress-main.png}
corpus=${LEAF_CORPUS:-$root/../shared/corpus}

if [ -f "$root/build/CMakeCache.txt" ]; then
  cmake --build "$root/build" -j2 --target leafpress >/dev/null
else
  "$root/scripts/setup.sh" "$root/build"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/PDFs"
for name in paper-two-column-acm-sigconf.pdf recipes-half-letter-photos-lists.pdf \
            newspaper-multicolumn-photos-distiller.pdf scan-book-page-colour-jpeg.pdf \
            encrypted-aes256-user-password.pdf broken-not-a-pdf-header-only.pdf; do
  cp "$corpus/$name" "$work/PDFs/"
done
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$root/build/gui/leafpress" --screenshot "$out" "$work/PDFs"
echo "Wrote $out"
