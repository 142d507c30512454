#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Picture benchmark: converts a generated scan-like PDF (every page one
# 300-dpi JPEG, no text layer) with leafconv and reports seconds per page and
# peak memory for page rasterising at 150 and 300 dpi and for embedded-image
# extraction (--no-scan).
#
# usage: bench/images_bench.sh [build-dir] [pages] [--gray]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
pages=${2:-24}
shade=${3:-}
leafconv="$build/cli/leafconv"
[ -x "$leafconv" ] || { echo "no leafconv in $build: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed for the peak memory" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pdf="$work/scan.pdf"
python3 "$root/bench/images_make_scan_pdf.py" "$pdf" --pages "$pages" --dpi 300 $shade
echo "input: $pages pages, $(($(stat -c %s "$pdf") / 1024)) KiB, 300-dpi ${shade:+grey }scans"
# Wall-clock seconds depend on what else the machine runs; CPU seconds
# (user + system) show the work itself.
printf '%-22s %8s %8s %10s %9s %9s %s\n' case "wall s" "wall/pg" "cpu s/pg" "peak MiB" \
  "docx MiB" summary

run() {
  local name=$1
  shift
  /usr/bin/time -v "$leafconv" "$pdf" "$work/out.docx" "$@" >"$work/out.txt" 2>"$work/time.txt"
  local wall cpu rss
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf '%-22s %8.2f %8.3f %10.3f %9.1f %9.1f %s\n' "$name" "$wall" \
    "$(awk -v w="$wall" -v p="$pages" 'BEGIN { print w / p }')" \
    "$(awk -v c="$cpu" -v p="$pages" 'BEGIN { print c / p }')" \
    "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" \
    "$(awk -v b="$(stat -c %s "$work/out.docx")" 'BEGIN { print b / 1048576 }')" \
    "$(cat "$work/out.txt")"
}

run "scanned --dpi 150" --dpi 150
run "scanned --dpi 300" --dpi 300
run "embedded (--no-scan)" --no-scan
