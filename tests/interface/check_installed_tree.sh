#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a small C program
# against it twice: through pkg-config, and through find_package in CMake.
# A fifth argument, the sanitizer flags of a sanitized build, goes to the
# client's compile and link.
set -euo pipefail
build_dir=$1 prefix=$2 cc=$3 cmake=$4 client_flags=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$prefix" "$prefix.work"
mkdir -p "$prefix.work"
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null

libdir=$(dirname "$(find "$prefix" -name 'libvelth_math_tr1.so' | head -n 1)")
[ -f "$prefix/include/velth_math_tr1.h" ] || { echo "header not installed"; exit 1; }
[ -L "$libdir/libvelth_math_tr1.so" ] || { echo "libvelth_math_tr1.so is not the versioned symlink"; exit 1; }
soname=$(objdump -p "$libdir/libvelth_math_tr1.so" | awk '$1 == "SONAME" {print $2}')
[[ $soname == libvelth_math_tr1.so.[0-9]* ]] || { echo "unexpected soname '$soname'"; exit 1; }

# 1. pkg-config
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cc" -std=c99 -Wall -Wextra -Werror $client_flags -o "$prefix.work/with_pkgconfig" "$here/installed_client.c" \
  $(pkg-config --cflags --libs velth_math_tr1) -lm
LD_LIBRARY_PATH="$libdir" "$prefix.work/with_pkgconfig"

# 2. find_package
mkdir -p "$prefix.work/cmake-client"
cat > "$prefix.work/cmake-client/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(client C)
find_package(velth_math_tr1 REQUIRED)
add_executable(client "$here/installed_client.c")
target_link_libraries(client PRIVATE velth_math_tr1::velth_math_tr1 m)
CMAKE
"$cmake" -S "$prefix.work/cmake-client" -B "$prefix.work/cmake-client/build" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$client_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$client_flags" >/dev/null
"$cmake" --build "$prefix.work/cmake-client/build" >/dev/null
"$prefix.work/cmake-client/build/client"
echo "installed tree works through pkg-config and find_package"
