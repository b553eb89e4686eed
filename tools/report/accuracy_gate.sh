#!/usr/bin/env bash
# The accuracy gate of a change that alters result bits: measures every
# exported function on its reference data (as docs/accuracy.md does) and
# compares each dataset, measure and region with tools/report/accuracy_baseline.tsv.
# Fails when any region's max or p99 is worse than the baseline's by more than
# 0.01 ulp (1% where the baseline figure is above 100 ulps); lists the regions
# that improved.
#
#   tools/report/accuracy_gate.sh            # compare this tree with the baseline
#   tools/report/accuracy_gate.sh --record   # rewrite the baseline from this tree
#
# A change that improves regions may re-record the baseline; a change that
# makes one worse may not (say so in its issue instead).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELTH_REPORT_BUILD_DIR:-$root/build-report}"
baseline="$root/tools/report/accuracy_baseline.tsv"
cd "$root"
tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_REPORT=ON \
  -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velth-accuracy-report -j"$(nproc)" >/dev/null
tool="$build/tools/report/velth-accuracy-report"
case "${1:-}" in
  --record) "$tool" --data tests/data --summary "$baseline" 2>/dev/null; echo "recorded $baseline" ;;
  "") "$tool" --data tests/data --gate "$baseline" 2>/dev/null ;;
  *) echo "usage: tools/report/accuracy_gate.sh [--record]" >&2; exit 2 ;;
esac
