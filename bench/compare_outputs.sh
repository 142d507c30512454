#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks that two leafconv binaries write the same documents: converts every
# PDF of the shared corpus (and any extra PDFs named) with both, once with
# the default options and once with --no-images, and compares
# word/document.xml, word/styles.xml and the picture files member by member
# (ZIP timestamps differ per run, so archives are never compared whole).
# Failures must match too: same exit code. Prints one line per difference
# and ends with a summary; exits 1 when anything differs.
#
#   bench/compare_outputs.sh REFERENCE_LEAFCONV [CANDIDATE_LEAFCONV] [extra.pdf ...]
#
# CANDIDATE defaults to build/cli/leafconv. Keep a copy of the binary before
# an optimisation (cp build/cli/leafconv /tmp/leafconv-before) and compare
# after it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -ge 1 ] || { sed -n '2,14p' "$0"; exit 2; }
reference=$1
candidate=${2:-$root/build/cli/leafconv}
shift $(( $# >= 2 ? 2 : 1 ))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=("$root"/../shared/corpus/*.pdf "$@")

differences=0
compared=0
for pdf in "${files[@]}"; do
  for opts in "" "--no-images"; do
    read -r -a optv <<<"$opts"
    password=()
    case "$(basename "$pdf")" in encrypted-aes256-*) password=(--password open-sesame) ;; esac
    set +e
    "$reference" "$pdf" "$work/a.docx" "${optv[@]}" "${password[@]}" >/dev/null 2>&1; ra=$?
    "$candidate" "$pdf" "$work/b.docx" "${optv[@]}" "${password[@]}" >/dev/null 2>&1; rb=$?
    set -e
    compared=$((compared + 1))
    label="$(basename "$pdf") ${opts:-(defaults)}"
    if [ $ra -ne $rb ]; then
      echo "DIFFERS $label: exit $ra against $rb"; differences=$((differences + 1))
    elif [ $ra -eq 0 ]; then
      if ! python3 - "$work/a.docx" "$work/b.docx" <<'PY'
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
def members(z):
    return {n: z.read(n) for n in z.namelist()
            if n in ("word/document.xml", "word/styles.xml") or n.startswith("word/media/")}
ma, mb = members(a), members(b)
bad = sorted(n for n in set(ma) | set(mb) if ma.get(n) != mb.get(n))
if bad:
    print("  members differing:", " ".join(bad))
    sys.exit(1)
PY
      then
        echo "DIFFERS $label"; differences=$((differences + 1))
      fi
    fi
    rm -f "$work/a.docx" "$work/b.docx"
  done
done
echo "compared $compared conversions: $differences differ"
[ $differences -eq 0 ]
