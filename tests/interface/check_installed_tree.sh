#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a small C program
# and a small C++ program (the overloads of <velth/special_math.hpp>) against
# it twice: through pkg-config, and through find_package in CMake. A fifth
# argument, the sanitizer flags of a sanitized build, goes to the clients'
# compile and link; the sixth is the C++ compiler.
set -euo pipefail
build_dir=$1 prefix=$2 cc=$3 cmake=$4 client_flags=${5:-} cxx=${6:-c++}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$prefix" "$prefix.work"
mkdir -p "$prefix.work"
"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null

libdir=$(dirname "$(find "$prefix" -name 'libvelth_math_tr1.so' | head -n 1)")
[ -f "$prefix/include/velth_math_tr1.h" ] || { echo "header not installed"; exit 1; }
[ -f "$prefix/include/velth/special_math.hpp" ] || { echo "C++ header not installed"; exit 1; }
[ -L "$libdir/libvelth_math_tr1.so" ] || { echo "libvelth_math_tr1.so is not the versioned symlink"; exit 1; }
soname=$(objdump -p "$libdir/libvelth_math_tr1.so" | awk '$1 == "SONAME" {print $2}')
[[ $soname == libvelth_math_tr1.so.[0-9]* ]] || { echo "unexpected soname '$soname'"; exit 1; }

# 1. pkg-config
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cc" -std=c99 -Wall -Wextra -Werror $client_flags -o "$prefix.work/with_pkgconfig" "$here/installed_client.c" \
  $(pkg-config --cflags --libs velth_math_tr1) -lm
LD_LIBRARY_PATH="$libdir" "$prefix.work/with_pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++17 -Wall -Wextra -Werror $client_flags -o "$prefix.work/cxx_with_pkgconfig" \
  "$here/installed_client.cpp" $(pkg-config --cflags --libs velth_math_tr1)
LD_LIBRARY_PATH="$libdir" "$prefix.work/cxx_with_pkgconfig"

# 2. find_package
mkdir -p "$prefix.work/cmake-client"
cat > "$prefix.work/cmake-client/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(client C CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(velth_math_tr1 REQUIRED)
add_executable(client "$here/installed_client.c")
target_link_libraries(client PRIVATE velth_math_tr1::velth_math_tr1 m)
add_executable(cxx_client "$here/installed_client.cpp")
target_link_libraries(cxx_client PRIVATE velth_math_tr1::velth_math_tr1)
CMAKE
"$cmake" -S "$prefix.work/cmake-client" -B "$prefix.work/cmake-client/build" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$client_flags" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$client_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$client_flags" >/dev/null
"$cmake" --build "$prefix.work/cmake-client/build" >/dev/null
"$prefix.work/cmake-client/build/client"
"$prefix.work/cmake-client/build/cxx_client"
echo "installed tree works through pkg-config and find_package, from C and C++"
