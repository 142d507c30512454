#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Fails when the English catalogue misses texts of the program or keeps
# texts it no longer has: lupdate run on a copy must leave it unchanged.
#   check_catalogue.sh LUPDATE GUI_SOURCE_DIR CATALOGUE [lupdate options...]
set -euo pipefail
lupdate=$1 sources=$2 catalogue=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/current.ts"
"$lupdate" "$@" "$sources" -ts "$work/current.ts" >/dev/null
if ! diff -u "$catalogue" "$work/current.ts"; then
  echo "The catalogue is out of date: cmake --build BUILD --target leafpress_lupdate" >&2
  exit 1
fi
echo "catalogue current"
