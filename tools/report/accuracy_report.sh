#!/usr/bin/env bash
# Regenerates docs/accuracy.md and docs/plots/<function>.png from the committed
# reference data (tests/data/*.tsv): builds the measurement program
# (tools/report/report.cpp) in Release, runs it, and draws the plots with
# Debian's python3-matplotlib (installed here with apt-get when missing).
#
#   tools/report/accuracy_report.sh            # build dir: build-report/
#   VELTH_REPORT_BUILD_DIR=/tmp/b tools/report/accuracy_report.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELTH_REPORT_BUILD_DIR:-$root/build-report}"
cd "$root"

tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_REPORT=ON \
  -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velth-accuracy-report -j"$(nproc)"

if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
  echo "installing: python3-matplotlib"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq python3-matplotlib
fi

points="$(mktemp -d)"
trap 'rm -rf "$points"' EXIT
"$build/tools/report/velth-accuracy-report" --data tests/data --out docs/accuracy.md --points "$points"
mkdir -p docs/plots
rm -f docs/plots/*.png
/usr/bin/python3 tools/report/plot.py "$points" docs/plots
echo "wrote docs/accuracy.md and docs/plots/"
