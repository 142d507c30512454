#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the build into a temporary prefix and builds a program of
# someone else's against the installed library twice: with CMake's
# find_package(Leafpress) and with pkg-config. Each converts the sample, as
# does the installed Python module. Nothing of the build tree is used.
#   install_consumer_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
while IFS= read -r file; do
  [ -e "$prefix/$file" ] || fail "missing $file"
done <"$build/install-library-files.txt"
soname=$(readelf -d "$prefix"/lib*/libleafpress.so | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ "$soname" =~ ^libleafpress\.so\.[0-9]+$ ]] || fail "the library's soname is '$soname'"

mkdir "$work/consumer"
cat >"$work/consumer/main.cpp" <<'CPP'
#include <leafpress/leafpress.h>
#include <iostream>
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    const leafpress::Result result =
        leafpress::Convert(leafpress::Input::File(argv[1]), leafpress::Output::File(argv[2]));
    std::cout << LEAFPRESS_VERSION << " " << result.pages << " pages\n";
  } catch (const leafpress::ConversionError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
CPP
cat >"$work/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(Consumer LANGUAGES CXX)
find_package(Leafpress 0.1 REQUIRED)
add_executable(consumer main.cpp)
target_link_libraries(consumer PRIVATE Leafpress::leafpress)
CMAKE
cp "$source/examples/sample.pdf" "$work/sample.pdf"
run() {  # run NAME PROGRAM: the program converts the sample
  local out="$work/$1.docx"
  if env -u LD_LIBRARY_PATH "$2" "$work/sample.pdf" "$out" >"$work/$1.out" 2>&1; then
    grep -q ' 2 pages$' "$work/$1.out" || fail "$1: $(cat "$work/$1.out")"
    python3 "$source/tests/tools/check_docx.py" "$out" || fail "$1: not a valid package"
  else
    fail "$1 failed: $(cat "$work/$1.out")"
  fi
}

if cmake -S "$work/consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 &&
   cmake --build "$work/consumer-build" >>"$work/cmake.log" 2>&1; then
  run cmake "$work/consumer-build/consumer"
else
  cat "$work/cmake.log"; fail "the find_package consumer did not build"
fi

pc_path=$(dirname "$prefix"/lib*/pkgconfig/leafpress.pc)
if flags=$(PKG_CONFIG_PATH="$pc_path" pkg-config --cflags --libs leafpress) &&
   # The installed library's own runpath finds PDFium when it runs; at link
   # time the linker is told where, as for any library with private ones.
   c++ -std=c++17 "$work/consumer/main.cpp" -o "$work/pc-consumer" $flags \
       -Wl,-rpath,"$(dirname "$prefix"/lib*/libleafpress.so)" -Wl,-rpath-link,"$prefix/lib/leafpress" \
       2>"$work/pc.log"; then
  run pkg-config "$work/pc-consumer"
else
  cat "$work/pc.log"; fail "the pkg-config consumer did not build"
fi

if grep -q '^lib/python3/' "$build/install-library-files.txt"; then
  if env -u LD_LIBRARY_PATH PYTHONPATH="$prefix/lib/python3/dist-packages" python3 -c '
import sys, leafpress
result = leafpress.convert(sys.argv[1], sys.argv[2])
assert result.pages == 2, result
assert leafpress.__file__.startswith(sys.argv[3]), leafpress.__file__
' "$work/sample.pdf" "$work/python.docx" "$prefix" 2>"$work/python.log"; then
    python3 "$source/tests/tools/check_docx.py" "$work/python.docx" || fail "python: not a valid package"
  else
    fail "the installed Python module failed: $(cat "$work/python.log")"
  fi
fi

if [ "$failed" -ne 0 ]; then
  echo "Installed tree:"; (cd "$prefix" && find . -type f | sort)
  exit 1
fi
echo "built against the installed library with find_package and pkg-config: passed"
