#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The manual pages render without a single warning, and leafconv.1 describes
# every option that leafconv's usage text lists.
#   manual_pages_test.sh SOURCE_DIR LEAFCONV
set -euo pipefail
source=$1
leafconv=$2
failed=0
for page in "$source"/docs/man/*.1; do
  warnings=$(groff -ww -z -man "$page" 2>&1) || true
  if [ -n "$warnings" ]; then
    echo "FAIL: $(basename "$page") has warnings:"; echo "$warnings"; failed=1
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || { echo "FAIL: man -l $(basename "$page"):"; echo "$warnings"; failed=1; }
  fi
done
# Options in the usage text, each in the OPTIONS section in roff's spelling
# (\- for -).
options_section=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$source/docs/man/leafconv.1")
while IFS= read -r option; do
  pattern="${option//-/\\\\-}( |\"|,|\$)"  # --dpi: \\-\\-dpi, and not a longer name
  grep -qE -- "$pattern" <<<"$options_section" ||
    { echo "FAIL: leafconv.1 does not describe $option"; failed=1; }
done < <("$leafconv" --help 2>&1 | grep -oE '^ +(-[A-Za-z], )?--[a-z-]+' | grep -oE -- '--?[A-Za-z-]+')
[ "$failed" -eq 0 ] && echo "manual pages: passed"
exit "$failed"
