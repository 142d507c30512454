#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Two more benchmark tables over the shared corpus, beside run_bench.sh:
#
# 1. Many files at once: every corpus PDF converted one after another (one
#    leafconv per file, as a shell loop would) against one batch of the same
#    files into a folder with --jobs 1 and --jobs 2. Each round runs the
#    three right after one another; the table shows the median wall time and
#    the median of each round's ratio to the serial time. Files that fail
#    (encrypted, broken) fail in every form alike.
# 2. Compression: for each corpus document that converts, the package size
#    stored and deflated, and the median conversion time of each.
#
#   bench/batch_bench.sh [-n RUNS] [--build DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --build) build=$(cd "$2" 2>/dev/null && pwd || echo "$2"); shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target leafconv >"$build/bench-build.log" 2>&1 ||
  { tail -n 40 "$build/bench-build.log" >&2; exit 1; }
leafconv=$build/cli/leafconv
corpus=$root/../shared/corpus
data=$build/bench-data/batch
rm -rf "$data"
mkdir -p "$data"
mapfile -t files < <(find "$corpus" -maxdepth 1 -name '*.pdf' | sort)
cat "${files[@]}" >/dev/null  # every run then reads the files from the page cache

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# Wall seconds of a command; its exit code does not matter (some files fail).
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", e - s }'
}
one_after_another() {
  local f
  for f in "${files[@]}"; do "$leafconv" "$f" "$data/serial/$(basename "${f%.pdf}").docx" || true; done
}

# Other work on the machine takes processors from --jobs 2 first: note it.
load=$(cut -d' ' -f1-3 /proc/loadavg)
serial=() jobs1=() jobs2=() ratio1=() ratio2=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$data/serial" "$data/jobs1" "$data/jobs2"
  mkdir -p "$data/serial"
  s=$(seconds one_after_another)
  j1=$(seconds "$leafconv" "${files[@]}" -o "$data/jobs1" --jobs 1)
  j2=$(seconds "$leafconv" "${files[@]}" -o "$data/jobs2" --jobs 2)
  serial+=("$s") jobs1+=("$j1") jobs2+=("$j2")
  ratio1+=("$(awk -v a="$j1" -v b="$s" 'BEGIN { printf "%.4f", a / b }')")
  ratio2+=("$(awk -v a="$j2" -v b="$s" 'BEGIN { printf "%.4f", a / b }')")
done
written=$(find "$data/jobs2" -name '*.docx' | wc -l)
printf '%s PDFs of the corpus (%s written), %s processors, load average before: %s\n' \
  "${#files[@]}" "$written" "$(nproc)" "$load"
printf '%-40s %8s %10s\n' form wall_s vs_serial
printf '%-40s %8.2f %10s\n' "one after another (a leafconv each)" "$(printf '%s\n' "${serial[@]}" | median)" 1.00
printf '%-40s %8.2f %10.2f\n' "batch -o DIR --jobs 1" "$(printf '%s\n' "${jobs1[@]}" | median)" \
  "$(printf '%s\n' "${ratio1[@]}" | median)"
printf '%-40s %8.2f %10.2f\n' "batch -o DIR --jobs 2" "$(printf '%s\n' "${jobs2[@]}" | median)" \
  "$(printf '%s\n' "${ratio2[@]}" | median)"
echo

printf '%-44s %10s %10s %6s %8s %8s %7s\n' file stored_KiB deflat_KiB size_r stored_s deflat_s time_r
totalStored=0 totalDeflated=0
for f in "${files[@]}"; do
  name=$(basename "$f")
  st=() dt=()
  ok=1
  for ((i = 0; i < runs; i++)); do
    rm -f "$data/stored.docx" "$data/deflated.docx"
    st+=("$(seconds "$leafconv" "$f" "$data/stored.docx" --no-compress)")
    dt+=("$(seconds "$leafconv" "$f" "$data/deflated.docx" --compress)")
    [ -s "$data/stored.docx" ] && [ -s "$data/deflated.docx" ] || { ok=0; break; }
  done
  [ $ok -eq 1 ] || continue
  ss=$(stat -c %s "$data/stored.docx")
  ds=$(stat -c %s "$data/deflated.docx")
  totalStored=$((totalStored + ss)) totalDeflated=$((totalDeflated + ds))
  sm=$(printf '%s\n' "${st[@]}" | median)
  dm=$(printf '%s\n' "${dt[@]}" | median)
  awk -v n="$name" -v ss="$ss" -v ds="$ds" -v sm="$sm" -v dm="$dm" \
    'BEGIN { printf "%-44s %10.1f %10.1f %6.2f %8.2f %8.2f %7.2f\n",
             n, ss / 1024, ds / 1024, ds / ss, sm, dm, (sm > 0 ? dm / sm : 0) }'
done
awk -v ss="$totalStored" -v ds="$totalDeflated" \
  'BEGIN { printf "%-44s %10.1f %10.1f %6.2f\n", "all of them", ss / 1024, ds / 1024, ds / ss }'
echo "runs per form and file: $runs (medians); build: $build"
rm -rf "$data"
