#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the Debian packages the project needs, only those missing, and
# says which. (groff-base checks the manual pages; dpkg-dev and file let
# CPack build the Debian package and compute its dependencies; lintian
# checks the package.)
set -euo pipefail
packages=(
  build-essential cmake pkg-config git ca-certificates openssl
  python3 unzip
  # the Python module of the library
  python3-dev pybind11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libturbojpeg0-dev libspng-dev zlib1g-dev
  libxml2-dev libzip-dev
  libicu-dev
  # reading scanned pages: the OCR library, English, and script detection
  libtesseract-dev tesseract-ocr-eng tesseract-ocr-osd
  qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n qt6-svg-dev
  desktop-file-utils appstream
  qpdf poppler-utils poppler-data
  # fonts the tests embed in their Arabic, Hebrew and vertical CJK PDFs
  fonts-dejavu-core fonts-noto-cjk
  clang libclang-rt-14-dev
  time
  groff-base dpkg-dev file lintian
)
missing=()
# npm fetches PDFium; a machine may have Node.js from elsewhere than Debian.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
