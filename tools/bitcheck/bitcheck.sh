#!/usr/bin/env bash
# Checks that the library's results are bit for bit those recorded in
# tools/bitcheck/baseline.txt: every exported function on every point of the
# reference data and on a fixed adversarial set, result bits and errno
# (tools/bitcheck/bitcheck.cpp says what is evaluated).
#
#   tools/bitcheck/bitcheck.sh                 # build, fingerprint, compare with baseline.txt
#   tools/bitcheck/bitcheck.sh --record        # rewrite baseline.txt from this tree
#   tools/bitcheck/bitcheck.sh --against REV   # also build the library of commit REV and
#                                              # print each function's first differing point
#
# Builds in Release in build-bitcheck/ (VELTH_BITCHECK_BUILD_DIR overrides it);
# --against builds REV from `git archive` in a temporary directory. Exit
# status 0 when the fingerprint matches (or was recorded), 1 when it differs.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELTH_BITCHECK_BUILD_DIR:-$root/build-bitcheck}"
baseline="$root/tools/bitcheck/baseline.txt"
record=0
against=""
while [ $# -gt 0 ]; do
  case "$1" in
    --record) record=1; shift ;;
    --against) against="$2"; shift 2 ;;
    *) echo "usage: tools/bitcheck/bitcheck.sh [--record] [--against REV]" >&2; exit 2 ;;
  esac
done
cd "$root"
tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF \
  -DVELTH_BUILD_REPORT=OFF -DVELTH_BUILD_BENCH=OFF -DVELTH_BUILD_BITCHECK=ON >/dev/null
cmake --build "$build" --target velth-bitcheck -j"$(nproc)" >/dev/null
tool="$build/tools/bitcheck/velth-bitcheck"

if [ "$record" -eq 1 ]; then
  "$tool" digest "$baseline"
  echo "recorded $baseline"
  cat "$baseline"
  exit 0
fi

now="$(mktemp)"
trap 'rm -f "$now"' EXIT
"$tool" digest "$now"
status=0
if diff -u "$baseline" "$now"; then
  echo "bitcheck: all $(wc -l <"$now") functions identical to baseline.txt"
else
  echo "bitcheck: the fingerprint differs from baseline.txt (lines above)"
  status=1
fi

if [ -n "$against" ]; then
  old="$(mktemp -d)"
  trap 'rm -f "$now"; rm -rf "$old"' EXIT
  git archive "$against" | tar -x -C "$old"
  cmake --no-warn-unused-cli -S "$old" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF \
    -DVELTH_BUILD_REPORT=OFF -DVELTH_BUILD_BENCH=OFF -DVELTH_BUILD_BITCHECK=OFF >/dev/null
  cmake --build "$old/build" --target velth_math_tr1 -j"$(nproc)" >/dev/null
  lib="$(ls "$old"/build/libvelth_math_tr1.so.*.* | head -1)"
  # The functions of the older header, on this tree's data and adversarial set.
  "$tool" --library "$lib" --header "$old/include/velth_math_tr1.h" dump "$old/records.txt"
  echo "against $against:"
  "$tool" --header "$old/include/velth_math_tr1.h" compare "$old/records.txt" || status=1
fi
exit "$status"
