#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Every function and object libleafpress.so defines for others is in the
# namespace leafpress (or is the type information of its exceptions): the
# core's and the libraries' symbols linked into it stay hidden.
#   exported_symbols_test.sh LIBRARY
set -euo pipefail
library=$1
exported=$(nm -D --defined-only --demangle "$library" | awk '$2 ~ /^[TDBRVW]$/ { $1 = ""; $2 = ""; print substr($0, 3) }')
[ -n "$exported" ] || { echo "FAIL: nothing exported"; exit 1; }
# (The linker's own markers of the data's end are in every library.)
strays=$(grep -v -E -e '^((typeinfo( name)?|vtable) for )?leafpress::' -e '^(__bss_start|_edata|_end)$' \
  <<<"$exported" || true)
if [ -n "$strays" ]; then
  echo "FAIL: exported outside the public interface:"
  echo "$strays"
  exit 1
fi
echo "$(wc -l <<<"$exported") symbols, all of the public interface: passed"
