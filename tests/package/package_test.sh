#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian package with CPack and checks its control data and its
# files; the packaged leafconv, unpacked, converts the sample. With lintian
# installed, the package must draw no error or warning from it (those
# packaging/lintian-overrides explains excepted); without, that check is
# skipped with a notice.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1
fi
debs=("$work"/out/leafpress_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls -R "$work/out"; echo "FAIL: no leafpress_VERSION_ARCH.deb"; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

# Control data.
dpkg-deb --info "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = leafpress ] || fail "Package: $(field Package)"
[ "$(field Section)" = text ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
grep -q '^  Leafpress turns PDF documents' "$work/info" || fail "no long description"
depends=$(field Depends)
needed=(libc6 libstdc++6 libturbojpeg0 libspng0)
if grep -q '^bin/leafpress$' "$build/install-files.txt"; then needed+=(libqt6widgets6 libqt6core6); fi
for package in "${needed[@]}"; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
done
[[ "$depends" != *pdfium* ]] || fail "Depends names the private PDFium: $depends"

# Files: everything the install rules promise, under /usr, with Debian's modes.
dpkg-deb --contents "$deb" >"$work/contents"
awk '{print $6}' "$work/contents" | sed 's#^\./#/#' >"$work/files"
while IFS= read -r file; do
  grep -qx "/usr/$file" "$work/files" || fail "the package lacks /usr/$file"
done <"$build/install-files.txt"
grep -v -e '^/usr/' -e '^/$' "$work/files" && fail "files outside /usr"
mode() { awk -v f="./$1" '$6 == f {print $1}' "$work/contents"; }
[ "$(mode usr/bin/leafconv)" = "-rwxr-xr-x" ] || fail "usr/bin/leafconv is $(mode usr/bin/leafconv)"
[ "$(mode usr/lib/leafpress/libpdfium.so)" = "-rw-r--r--" ] || fail "libpdfium.so is $(mode usr/lib/leafpress/libpdfium.so)"

# Stripped as Debian strips: the package's copies only, the build tree's keep their symbols.
for file in usr/bin/leafconv usr/lib/leafpress/libpdfium.so; do
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./$file" >"$work/elf"
  file "$work/elf" | grep -q ', stripped' || fail "$file is not stripped"
  readelf -S "$work/elf" | grep -q ' \.comment ' && fail "$file keeps its .comment section"
done
file -L "$build/cli/leafconv" | grep -q 'not stripped' || fail "the build tree's leafconv lost its symbols"
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | grep -E 'postinst|postrm')" ] ||
  fail "the package has maintainer scripts"

if command -v lintian >/dev/null 2>&1; then
  # Errors and warnings fail the test (as does lintian failing to run);
  # information and pedantic notes are only shown.
  lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian reports errors or warnings"
  cat "$work/lintian"
else
  echo "NOTICE: lintian is not installed; the package is not checked with it"
fi

# The packaged program works from where the package puts it.
dpkg-deb -x "$deb" "$work/root"
cp "$source/examples/sample.pdf" "$work/sample.pdf"
env -u LD_LIBRARY_PATH "$work/root/usr/bin/leafconv" "$work/sample.pdf" >/dev/null 2>"$work/err" ||
  fail "the packaged leafconv failed: $(cat "$work/err")"
python3 "$source/tests/tools/check_docx.py" "$work/sample.docx" || fail "its document is not valid"

if [ "$failed" -ne 0 ]; then
  cat "$work/info" "$work/contents"
  exit 1
fi
echo "Depends: $depends"
echo "package checked: passed"
