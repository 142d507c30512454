#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks the desktop integration files with the desktop's own validators:
#   check_desktop_files.sh DATA_DIR
set -euo pipefail
data=$1
desktop-file-validate "$data/leafpress.desktop"
appstreamcli validate --no-net "$data/io.github.leafpress.Leafpress.metainfo.xml"
echo "desktop entry and AppStream data valid"
