#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# OCR benchmark: seconds per scanned page for leafconv reading scans (all
# cores, one engine per worker thread) against the tesseract command reading
# the same pages' images one by one, at the same 300 dpi. Also leafconv
# with --no-ocr, the page pictures alone, for what reading adds.
#
# The scans are those given, else the corpus's (../shared/corpus/scan-*.pdf).
# The tesseract command is installed here for the comparison only.
#
# usage: bench/ocr_bench.sh [build-dir] [scan.pdf ...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
shift || true
leafconv="$build/cli/leafconv"
[ -x "$leafconv" ] || { echo "no leafconv in $build: build first" >&2; exit 1; }
if ! command -v tesseract >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    tesseract-ocr >/dev/null
fi
command -v pdftoppm >/dev/null || { echo "pdftoppm (poppler-utils) is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scans=("$@")
if [ ${#scans[@]} -eq 0 ]; then
  for f in "$root"/../shared/corpus/scan-*.pdf; do [ -f "$f" ] && scans+=("$f"); done
fi
if [ ${#scans[@]} -eq 0 ]; then
  echo "no scans: give scan PDFs, or keep ../shared/corpus beside the tree" >&2
  exit 1
fi

seconds() { # command... -> wall seconds
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}

printf '%-40s %5s %12s %12s %12s\n' file pages "leafconv/pg" "no-ocr/pg" "tesseract/pg"
for pdf in "${scans[@]}"; do
  pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  [ -n "$pages" ] && [ "$pages" -gt 0 ] || continue
  ocr=$(seconds "$leafconv" "$pdf" "$work/out.docx")
  plain=$(seconds "$leafconv" --no-ocr "$pdf" "$work/plain.docx")
  rm -f "$work"/page*.png
  pdftoppm -r 300 -png "$pdf" "$work/page"
  start=$(date +%s.%N)
  for image in "$work"/page*.png; do tesseract "$image" "$work/text" >/dev/null 2>&1 || true; done
  end=$(date +%s.%N)
  cli=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
  awk -v f="$(basename "$pdf")" -v p="$pages" -v a="$ocr" -v b="$plain" -v c="$cli" \
    'BEGIN { printf "%-40s %5d %12.2f %12.2f %12.2f\n", f, p, a / p, b / p, c / p }'
done
echo "leafconv reads on $(nproc) cores; the tesseract column is one page at a time" \
     "(its own threads as it starts them), rendering by pdftoppm not counted."
