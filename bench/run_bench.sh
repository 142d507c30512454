#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Benchmarks leafconv against the floor program (PDFium's own work alone) on
# the largest text-heavy PDFs of the shared corpus (text only), on
# image-heavy ones (with pictures), on a generated text PDF of 2,000 pages
# and the same file cut to 200 and 300 pages, and on a generated page of
# 20,000 characters each on a baseline of its own. Prints one table row per
# file with the median wall time of several runs of each program, the
# median of each round's ratio of the two (wall time, and CPU time: user plus
# system), leafconv's pages per second and both programs' median peak
# memory, then the 2000/200 time ratios. A round runs the programs one
# right after the other, so a round's ratio holds when the machine's speed
# drifts between rounds.
#
#   bench/run_bench.sh [-n RUNS] [--quick] [--only REGEX] [--build DIR] [--reference LEAFCONV]
#                      [--leaf-options "OPTS"] [--reference-options "OPTS"]
#
#   -n RUNS     runs per program and file (default 3); the median is shown
#   --quick     one run each, and the largest corpus file left out
#   --only REGEX  only the files whose names match (grep -E), e.g. 'octave|text-2000'
#   --build DIR the RelWithDebInfo build folder to use (default build/); it is
#               configured when new, and leafconv and floor are brought up to date
#   --reference LEAFCONV  also times another leafconv (say, a copy from before a
#               change) in the same rounds, for a fair before-and-after table
#   --leaf-options "OPTS"  extra options for leafconv (and the reference) on
#               every row, say "--tables" for the cost of an option; floor
#               runs as before
#   --reference-options "OPTS"  the reference's extra options instead: with
#               --reference build/cli/leafconv --reference-options "" and
#               --leaf-options "--tables", an option's cost in the same rounds
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
runs=3
quick=0
only=""
reference=""
leafOptions=()
referenceOptions=()
ownReferenceOptions=0
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --quick) quick=1; runs=1; shift ;;
    --only) only=$2; shift 2 ;;
    --build) build=$(cd "$2" 2>/dev/null && pwd || echo "$2"); shift 2 ;;
    --reference) reference=$(realpath "$2"); shift 2 ;;
    --leaf-options) read -r -a leafOptions <<<"$2"; shift 2 ;;
    --reference-options) read -r -a referenceOptions <<<"$2"; ownReferenceOptions=1; shift 2 ;;
    -h|--help) sed -n '2,30p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[ $ownReferenceOptions -eq 1 ] || referenceOptions=("${leafOptions[@]}")

for tool in qpdf pdfinfo python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-packages.sh" >&2; exit 1; }
done
[ -f "$root/.deps/pdfium/libpdfium.so" ] || "$root/scripts/fetch-pdfium.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target leafconv floor >"$build/bench-build.log" 2>&1 ||
  { tail -n 40 "$build/bench-build.log" >&2; exit 1; }
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$type" != "RelWithDebInfo" ]; then
  echo "warning: $build is a '$type' build, not RelWithDebInfo; figures are not comparable" >&2
fi
if grep -q '^LEAF_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "warning: $build is a sanitizer build; figures are not comparable" >&2
fi
leafconv=$build/cli/leafconv
floor=$build/bench/floor
corpus=$root/../shared/corpus
data=$build/bench-data
mkdir -p "$data"

# The generated text document and its cuts, made once per build folder.
text2000=$data/text-2000.pdf
if [ ! -s "$text2000" ] || [ "$root/bench/make_text_pdf.py" -nt "$text2000" ]; then
  python3 "$root/bench/make_text_pdf.py" 2000 "$text2000.tmp" && mv "$text2000.tmp" "$text2000"
  rm -f "$data/text-200.pdf" "$data/text-300.pdf"
fi
for n in 200 300; do
  [ -s "$data/text-$n.pdf" ] || qpdf "$text2000" --pages . "1-$n" -- "$data/text-$n.pdf"
done
# One page of 20,000 characters, each on a baseline of its own.
baselines=$data/baselines-20000.pdf
if [ ! -s "$baselines" ] || [ "$root/bench/make_baselines_pdf.py" -nt "$baselines" ]; then
  python3 "$root/bench/make_baselines_pdf.py" "$baselines.tmp" && mv "$baselines.tmp" "$baselines"
fi

# "label|file|options" rows: text documents without pictures, image-heavy
# ones with them.
cases=()
[ $quick -eq 1 ] || cases+=("corpus|$corpus/book-octave-manual-large.pdf|--no-images")
cases+=(
  "corpus|$corpus/manual-asymptote-vector-diagrams.pdf|--no-images"
  "corpus|$corpus/odd-russian-type3-garbled-text.pdf|--no-images"
  "corpus|$corpus/manual-reportlab-userguide-a4.pdf|--no-images"
  "corpus|$corpus/cyrillic-sphinx-manual-ru.pdf|--no-images"
  "corpus|$corpus/essay-lilypond-music-engraving.pdf|"
  "corpus|$corpus/scan-mixed-page-sizes.pdf|"
  "generated|$data/text-200.pdf|--no-images"
  "generated|$data/text-300.pdf|--no-images"
  "generated|$text2000|--no-images"
  "generated|$baselines|--no-images"
)

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs one command once; prints "seconds peak-KiB cpu-seconds", or "fail"
# when it fails.
measure() {
  local start end rss cpu
  start=$EPOCHREALTIME
  if ! /usr/bin/time -f '%M %U %S' -o "$data/time.out" "$@" >/dev/null 2>"$data/stderr.out"; then
    echo fail
    return
  fi
  end=$EPOCHREALTIME
  read -r rss cpu <<<"$(tail -n 1 "$data/time.out" | awk '{ print $1, $2 + $3 }')"
  awk -v s="$start" -v e="$end" -v r="$rss" -v c="$cpu" 'BEGIN { printf "%.3f %d %.3f\n", e - s, r, c }'
}

# The ratio of two runs of one round: "wall-ratio cpu-ratio".
round_ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " ");
    printf "%.4f %.4f\n", (y[1] > 0 ? x[1] / y[1] : 0), (y[3] > 0 ? x[3] / y[3] : 0) }'
}

declare -A wall
printf '%-42s %6s %-11s %10s %9s %6s %6s %8s %10s %9s' \
  file pages options leafconv_s floor_s ratio cpu_r pages/s leaf_MiB floor_MiB
[ -z "$reference" ] || printf ' %9s %9s %8s' ref_s ref_ratio ref_MiB
printf '\n'
for row in "${cases[@]}"; do
  IFS='|' read -r _ file opts <<<"$row"
  name=$(basename "$file")
  if [ -n "$only" ] && ! grep -qE "$only" <<<"$name"; then continue; fi
  pages=$(pdfinfo "$file" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  read -r -a optv <<<"$opts"
  leafTimes=() leafRss=() floorTimes=() floorRss=() refTimes=() refRss=() failed=""
  wallRatios=() cpuRatios=() refRatios=()
  cat "$file" >/dev/null  # every run then reads the file from the page cache
  for ((i = 0; i < runs; i++)); do
    rm -f "$data/out.docx"
    leaf=$(measure "$leafconv" "$file" "$data/out.docx" "${optv[@]}" "${leafOptions[@]}")
    [ "$leaf" = fail ] && failed="leafconv: $(tail -n 1 "$data/stderr.out")" && break
    read -r t r _ <<<"$leaf"
    leafTimes+=("$t") leafRss+=("$r")
    flo=$(measure "$floor" "$file" "${optv[@]}")
    [ "$flo" = fail ] && failed="floor: $(tail -n 1 "$data/stderr.out")" && break
    read -r t r _ <<<"$flo"
    floorTimes+=("$t") floorRss+=("$r")
    read -r w c <<<"$(round_ratio "$leaf" "$flo")"
    wallRatios+=("$w") cpuRatios+=("$c")
    if [ -n "$reference" ]; then
      rm -f "$data/out.docx"
      ref=$(measure "$reference" "$file" "$data/out.docx" "${optv[@]}" "${referenceOptions[@]}")
      [ "$ref" = fail ] && failed="reference: $(tail -n 1 "$data/stderr.out")" && break
      read -r t r _ <<<"$ref"
      refTimes+=("$t") refRss+=("$r")
      read -r w _ <<<"$(round_ratio "$ref" "$flo")"
      refRatios+=("$w")
    fi
  done
  rm -f "$data/out.docx"
  if [ -n "$failed" ]; then
    printf '%-42s %6s %-11s %s\n' "$name" "$pages" "${opts:-images}" "$failed"
    continue
  fi
  lt=$(printf '%s\n' "${leafTimes[@]}" | median)
  ft=$(printf '%s\n' "${floorTimes[@]}" | median)
  lr=$(printf '%s\n' "${leafRss[@]}" | median)
  fr=$(printf '%s\n' "${floorRss[@]}" | median)
  wr=$(printf '%s\n' "${wallRatios[@]}" | median)
  cr=$(printf '%s\n' "${cpuRatios[@]}" | median)
  wall[$name/leafconv]=$lt
  wall[$name/floor]=$ft
  awk -v n="$name" -v p="$pages" -v o="${opts:-images}" -v lt="$lt" -v ft="$ft" -v lr="$lr" -v fr="$fr" \
      -v wr="$wr" -v cr="$cr" \
    'BEGIN { printf "%-42s %6d %-11s %10.2f %9.2f %6.2f %6.2f %8.1f %10.1f %9.1f",
             n, p, o, lt, ft, wr, cr, (lt > 0 ? p / lt : 0), lr / 1024, fr / 1024 }'
  if [ -n "$reference" ]; then
    rt=$(printf '%s\n' "${refTimes[@]}" | median)
    rr=$(printf '%s\n' "${refRss[@]}" | median)
    rw=$(printf '%s\n' "${refRatios[@]}" | median)
    wall[$name/reference]=$rt
    awk -v rt="$rt" -v rw="$rw" -v rr="$rr" \
      'BEGIN { printf " %9.2f %9.2f %8.1f", rt, rw, rr / 1024 }'
  fi
  printf '\n'
done

# Linear cost: in each round one program converts the 200-page and the
# 2,000-page cut back to back, and the median of the rounds' time ratios is
# shown (the rows above time the two files at different moments).
# linear_ratio PROGRAM [OUTPUT]: OUTPUT is given to leafconv, not to floor.
linear_ratio() {
  local prog=$1 short long w ratios=()
  local out=("${@:2}")
  for ((i = 0; i < runs; i++)); do
    rm -f "$data/out.docx"
    short=$(measure "$prog" "$data/text-200.pdf" "${out[@]}" --no-images)
    rm -f "$data/out.docx"
    long=$(measure "$prog" "$text2000" "${out[@]}" --no-images)
    if [ "$short" = fail ] || [ "$long" = fail ]; then echo fail; return; fi
    read -r w _ <<<"$(round_ratio "$long" "$short")"
    ratios+=("$w")
  done
  rm -f "$data/out.docx"
  printf '%s\n' "${ratios[@]}" | median | awk '{ printf "%.2f", $1 }'
}
if [ -n "${wall[text-2000.pdf/leafconv]:-}" ]; then
  printf 'time ratio 2000/200 pages (linear cost: at most 11): leafconv %s, floor %s' \
    "$(linear_ratio "$leafconv" "$data/out.docx")" "$(linear_ratio "$floor")"
  [ -z "$reference" ] || printf ', reference %s' "$(linear_ratio "$reference" "$data/out.docx")"
  printf '\n'
fi
echo "runs per program and file: $runs (medians; ratio and cpu_r: medians of each round's wall and CPU-time ratios); build: $build${reference:+; reference: $reference}${leafOptions[*]:+; leafconv options: ${leafOptions[*]}}${reference:+${referenceOptions[*]:+; reference options: ${referenceOptions[*]}}}"
