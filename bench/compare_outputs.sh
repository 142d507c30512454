#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks that two leafconv binaries write the same packages: converts every
# PDF of the shared corpus (and any extra PDFs named) with both, with the
# default options (tables, structure and compression on), --no-images,
# --no-tables, --no-structure, --no-compress, --columns, the three off
# switches together, and --columns with --keep-headers, and
# compares the packages byte for byte. The only bytes allowed to differ are
# the members' modification times (the clock moves between two runs), which
# are zeroed in both packages first. The exit code and what leafconv prints
# must match too. Prints one line per difference and ends with a summary;
# exits 1 when anything differs.
#
#   bench/compare_outputs.sh REFERENCE_LEAFCONV [CANDIDATE_LEAFCONV] [extra.pdf ...]
#
# CANDIDATE defaults to build/cli/leafconv. Keep a copy of the build before a
# change (cp -a build /tmp/build-before) and compare after it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 1 ] || { sed -n '2,16p' "$0"; exit 2; }
reference=$1
candidate=${2:-$root/build/cli/leafconv}
shift $(( $# >= 2 ? 2 : 1 ))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=("$root"/../shared/corpus/*.pdf "$@")
option_sets=("" "--no-images" "--no-tables" "--no-structure" "--no-compress" "--columns"
             "--no-tables --no-structure --no-compress" "--columns --keep-headers")

# Runs one binary into $work/out.docx (the same name for both, so that any
# message naming it matches) and keeps its package, messages and exit code
# under the given prefix.
convert() {
  local binary=$1 prefix=$2 pdf=$3
  shift 3
  set +e
  "$binary" "$pdf" "$work/out.docx" "$@" >"$work/$prefix.out" 2>&1
  echo $? >"$work/$prefix.rc"
  set -e
  if [ -f "$work/out.docx" ]; then mv "$work/out.docx" "$work/$prefix.docx"; fi
}

differences=0
compared=0
for pdf in "${files[@]}"; do
  for opts in "${option_sets[@]}"; do
    read -r -a optv <<<"$opts"
    password=()
    case "$(basename "$pdf")" in encrypted-aes256-*) password=(--password open-sesame) ;; esac
    rm -f "$work"/a.* "$work"/b.*
    convert "$reference" a "$pdf" "${optv[@]}" "${password[@]}"
    convert "$candidate" b "$pdf" "${optv[@]}" "${password[@]}"
    compared=$((compared + 1))
    label="$(basename "$pdf") ${opts:-(defaults)}"
    if ! cmp -s "$work/a.rc" "$work/b.rc"; then
      echo "DIFFERS $label: exit $(cat "$work/a.rc") against $(cat "$work/b.rc")"
      differences=$((differences + 1))
    elif ! cmp -s "$work/a.out" "$work/b.out"; then
      echo "DIFFERS $label: messages"
      # diff exits 1 on a difference: under pipefail that must not end the run.
      { diff "$work/a.out" "$work/b.out" || true; } | head -n 6 | sed 's/^/  /'
      differences=$((differences + 1))
    elif [ -f "$work/a.docx" ] || [ -f "$work/b.docx" ]; then
      if ! python3 - "$work/a.docx" "$work/b.docx" <<'PY'
import os, struct, sys

def without_times(path):
    """The package's bytes with every member's DOS time and date zeroed,
    in the central directory and in the local headers it points to."""
    if not os.path.exists(path):
        return None
    data = bytearray(open(path, "rb").read())
    end = data.rfind(b"PK\x05\x06")
    if end < 0:
        return bytes(data)
    entries, _, directory = struct.unpack_from("<HII", data, end + 10)
    at = directory
    for _ in range(entries):
        if data[at:at + 4] != b"PK\x01\x02":
            break
        data[at + 12:at + 16] = bytes(4)
        names, extra, comment = struct.unpack_from("<HHH", data, at + 28)
        local = struct.unpack_from("<I", data, at + 42)[0]
        if data[local:local + 4] == b"PK\x03\x04":
            data[local + 10:local + 14] = bytes(4)
        at += 46 + names + extra + comment
    return bytes(data)

a, b = (without_times(p) for p in sys.argv[1:3])
if a != b:
    if a is None or b is None:
        print("  only one binary wrote a package")
    else:
        first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
        print(f"  {len(a)} against {len(b)} bytes, first difference at byte {first}")
    sys.exit(1)
PY
      then
        echo "DIFFERS $label"
        differences=$((differences + 1))
      fi
    fi
  done
done
echo "compared $compared conversions: $differences differ"
[ $differences -eq 0 ]
