#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs one of them.
#
#   fuzz/run_fuzz.sh convert SECONDS   mutated PDFs through the whole conversion
#   fuzz/run_fuzz.sh layout SECONDS    generated page records through layout and markup
#   fuzz/run_fuzz.sh smoke [SECONDS]   each target for SECONDS (default 20), for CI
#
# The convert corpus starts from the real-PDF corpus (LEAF_CORPUS_DIR, else
# the shared one beside the repository) and a few generated
# fixture PDFs; what the fuzzer learns is kept in build-fuzz/fuzz-corpus/ for
# the next run. A crash, leak or broken invariant stops the run with exit
# status 1 and leaves the input in build-fuzz/fuzz-artifacts/.
# LEAF_FUZZ_BUILD overrides the build folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LEAF_FUZZ_BUILD:-$root/build-fuzz}

usage() { sed -n '2,15p' "$0" >&2; exit 2; }
[ $# -ge 1 ] || usage
case "$1" in
  convert|layout) targets=("$1"); seconds=${2:-}; smoke=0; [ -n "$seconds" ] || usage ;;
  smoke) targets=(convert layout); seconds=${2:-20}; smoke=1 ;;
  *) usage ;;
esac

[ -f "$root/.deps/pdfium/libpdfium.so" ] || "$root/scripts/fetch-pdfium.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEAF_FUZZ=ON -DLEAF_SANITIZE=ON -DLEAF_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
fi
if ! cmake --build "$build" -j2 --target fuzz_convert fuzz_layout make_fuzz_seeds \
    >"$build/fuzz-build.log" 2>&1; then
  tail -n 40 "$build/fuzz-build.log" >&2
  exit 1
fi

seeds=$build/fuzz-seeds/convert
if [ ! -d "$seeds" ]; then
  mkdir -p "$seeds.tmp"
  "$build/fuzz/make_fuzz_seeds" "$seeds.tmp"
  cp "${LEAF_CORPUS_DIR:-$root/../shared/corpus}"/*.pdf "$seeds.tmp"/ 2>/dev/null ||
    echo "note: no PDF corpus found; seeding from fixtures only" >&2
  mv "$seeds.tmp" "$seeds"
fi
# The smoke run starts from the small files only, with a fixed random seed,
# so that it is short and repeatable.
small=$build/fuzz-seeds/convert-small
if [ ! -d "$small" ]; then
  mkdir -p "$small.tmp"
  find "$seeds" -maxdepth 1 -name '*.pdf' -size -256k -exec cp {} "$small.tmp"/ \;
  mv "$small.tmp" "$small"
fi
mkdir -p "$build/fuzz-artifacts"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-")
  if [ $smoke -eq 1 ]; then
    corpus=$build/fuzz-corpus/smoke-$target
    rm -rf "$corpus"
    args+=(-seed=1)
  fi
  mkdir -p "$corpus"
  inputs=("$corpus")
  if [ "$target" = convert ]; then
    # Real PDFs are large; inputs are cut at 1 MiB (a cut file is a useful
    # mutation in itself) and a page of rendering may take a while.
    args+=(-max_len=1048576 -timeout=120 -rss_limit_mb=4096 -dict="$root/fuzz/pdf.dict")
    if [ $smoke -eq 1 ]; then inputs+=("$small"); else inputs+=("$seeds"); fi
  else
    args+=(-max_len=8192 -timeout=30)
  fi
  echo "== fuzz_$target for $seconds s" >&2
  log=$build/fuzz-$target.log
  if "$build/fuzz/fuzz_$target" "${args[@]}" "${inputs[@]}" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)|^#[0-9]+ +DONE' "$log" >&2 || true
  else
    status=1
    echo "fuzz_$target found a problem; the log is $log:" >&2
    grep -E 'ERROR|SUMMARY|invariant|Test unit written|runtime error' "$log" | head -n 20 >&2 || true
  fi
done
exit $status
