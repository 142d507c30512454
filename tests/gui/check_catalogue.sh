#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Fails when a catalogue misses texts of the program or keeps texts it no
# longer has (lupdate run on a copy must leave it unchanged), and when a
# catalogue of another language than English leaves a text untranslated.
#   check_catalogue.sh LUPDATE GUI_SOURCE_DIR CATALOGUE... -- [lupdate options...]
# Each catalogue is named leafpress_<language>.ts.
set -euo pipefail
lupdate=$1 sources=$2
shift 2
catalogues=()
while [ "$1" != "--" ]; do catalogues+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in "${catalogues[@]}"; do
  name=$(basename "$catalogue" .ts)
  language=${name#leafpress_}
  cp "$catalogue" "$work/current.ts"
  "$lupdate" "$@" -target-language "$language" "$sources" -ts "$work/current.ts" >/dev/null
  if ! diff -u "$catalogue" "$work/current.ts"; then
    echo "$name is out of date: cmake --build BUILD --target leafpress_lupdate" >&2
    status=1
  fi
  if [ "$language" != en ] && grep -n 'type="unfinished"' "$catalogue" >&2; then
    echo "$name leaves the texts above untranslated" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "catalogues current"
exit $status
