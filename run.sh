#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Sets everything up (packages, PDFium, build) and runs leafconv with the
# given arguments, e.g. ./run.sh examples/sample.pdf
# ./run.sh --gui [files...] starts the Leafpress desktop program (leafpress) instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/setup.sh" "$root/build"
if [ "${1:-}" = "--gui" ]; then
  shift
  exec "$root/build/gui/leafpress" "$@"
fi
exec "$root/build/cli/leafconv" "$@"
