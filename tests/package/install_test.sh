#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the build into a temporary prefix under DESTDIR and runs the
# installed leafconv (not the build tree's) on the sample: it must find its
# private libpdfium.so through its own rpath, wherever the tree lies.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/leafpress-test
failed=0
fail() { echo "FAIL: $*"; failed=1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
root="$work/stage$prefix"

# Every file the install rules promise (cmake/Install.cmake writes the list),
# and the ones no install may lack whatever that list says.
while IFS= read -r file; do
  [ -e "$root/$file" ] || fail "missing $file"
done < <(cat "$build/install-files.txt"; printf '%s\n' bin/leafconv lib/leafpress/libpdfium.so \
  share/man/man1/leafconv.1.gz share/doc/leafpress/LICENSE share/doc/leafpress/licenses/PDFium.txt)
[ "$(stat -c %a "$root/lib/leafpress/libpdfium.so")" = 644 ] || fail "libpdfium.so is not mode 644"
zcat "$root/share/man/man1/leafconv.1.gz" | cmp -s - "$source/docs/man/leafconv.1" ||
  fail "the installed manual page differs from docs/man/leafconv.1"

# The program looks for PDFium beside itself only.
runpath=$(readelf -d "$root/bin/leafconv" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN/../lib/leafpress' ] || fail "leafconv's RUNPATH is '$runpath'"
resolved=$(env -u LD_LIBRARY_PATH ldd "$root/bin/leafconv" | sed -n 's/.*libpdfium.so => \([^ ]*\).*/\1/p')
[ "$(readlink -f "$resolved")" = "$(readlink -f "$root/lib/leafpress/libpdfium.so")" ] ||
  fail "leafconv loads libpdfium.so from '$resolved'"

# The installed program converts the sample, from a file and from a pipe.
cd "$work"
cp "$source/examples/sample.pdf" sample.pdf
if env -u LD_LIBRARY_PATH "$root/bin/leafconv" sample.pdf >out.txt 2>err.txt; then
  grep -q '^2 pages -> ' out.txt || fail "no summary: $(cat out.txt)"
  python3 "$source/tests/tools/check_docx.py" sample.docx || fail "sample.docx is not a valid package"
else
  fail "installed leafconv failed: $(cat err.txt)"
fi
env -u LD_LIBRARY_PATH "$root/bin/leafconv" - - <sample.pdf >piped.docx 2>/dev/null || fail "leafconv - - failed"
python3 "$source/tests/tools/check_docx.py" piped.docx || fail "piped.docx is not a valid package"
"$root/bin/leafconv" --version | grep -q '^leafconv ' || fail "no version"

if [ "$failed" -ne 0 ]; then
  echo "Installed tree:"; (cd "$root" && find . -type f | sort)
  exit 1
fi
echo "installed into $prefix and converted the sample: passed"
