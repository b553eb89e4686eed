#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them, and records the run in
# docs/performance.md with the machine it ran on. Each run has a label; a run
# replaces the section of the same label and keeps the others, so the document
# can hold, say, "before" and "after" side by side.
#
#   bench/run.sh                      # label "latest"
#   bench/run.sh --label before       # any label: letters, digits, - and _
#   bench/run.sh -- --benchmark_filter=velth_hermite/   # extra flags for velth-bench
#
# The build goes to build-bench/ (VELTH_BENCH_BUILD_DIR overrides it). Google
# Benchmark (Debian's libbenchmark-dev) is installed with apt-get if missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTH_BENCH_BUILD_DIR:-$root/build-bench}"
label="latest"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --label) label="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: bench/run.sh [--label NAME] [-- velth-bench flags]" >&2; exit 2 ;;
  esac
done
[[ "$label" =~ ^[A-Za-z0-9_-]+$ ]] || { echo "bad label '$label'" >&2; exit 2; }
cd "$root"

tools/setup.sh
if [ ! -e /usr/include/benchmark/benchmark.h ]; then
  echo "installing: libbenchmark-dev"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq libbenchmark-dev
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_BENCH=ON \
  -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_REPORT=OFF >/dev/null
cmake --build "$build" --target velth-bench -j"$(nproc)"

min_time=0.2
repetitions=3
table="$(mktemp)"
section="$(mktemp)"
trap 'rm -f "$table" "$section"' EXIT
# One core for the whole run, where taskset exists: no migrations mid-run.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')")
fi
"${pin[@]}" "$build/bench/velth-bench" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
  --benchmark_color=false --velth_out="$table" "${extra[@]}"

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cxx="$(cache CMAKE_CXX_COMPILER)"
cpu="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
hypervisor="$(lscpu 2>/dev/null | sed -n 's/^Hypervisor vendor:[[:space:]]*//p')"
commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
git diff --quiet HEAD 2>/dev/null || commit="$commit plus uncommitted changes"
{
  echo "<!-- run: $label -->"
  echo "## Run \"$label\""
  echo
  echo "| | |"
  echo "|---|---|"
  echo "| date | $(date -u +%Y-%m-%d) |"
  echo "| CPU | $cpu${hypervisor:+ (virtual machine, $hypervisor)} |"
  echo "| cores | $(nproc) online; the benchmarks run on one${pin[*]:+ (pinned: ${pin[*]})} |"
  echo "| compiler | $("$cxx" --version | head -1) |"
  flags="$(echo $(cache CMAKE_CXX_FLAGS) $(cache CMAKE_CXX_FLAGS_RELEASE))"
  echo "| flags | \`$flags -ffp-contract=off -fno-fast-math\`, C++17 (library, peer and harness alike) |"
  echo "| peer | libstdc++ of that compiler, instantiated in the benchmark binary |"
  echo "| library | libvelth_math_tr1 at $commit, shared, called through its exported symbols |"
  echo "| Google Benchmark | $(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || echo unknown); --benchmark_min_time=$min_time, median of $repetitions repetitions, CPU time |"
  echo
  cat "$table"
  echo
  echo "<!-- end run: $label -->"
} >"$section"

doc="docs/performance.md"
mkdir -p docs
python3 - "$doc" "$label" "$section" <<'EOF'
import os
import re
import sys

doc, label, section_file = sys.argv[1:]
section = open(section_file).read().rstrip("\n") + "\n"
intro = """# Performance

Recorded by `bench/run.sh` (see the README); do not edit by hand.

Each exported function is timed region by region on fixed arguments from its
reference datasets (`tests/data/*.tsv`, the regions of `docs/accuracy.md`): up
to 64 points per region, evenly spaced in file order, called one after the
other in a loop (a throughput figure: independent calls may overlap in the
processor). The compiler's C++17 `std::` function is timed on the same
arguments in the same binary, through the same kind of function pointer, so
**library/peer** below 1 means this library is faster. Points where the peer
throws are left out of both timings and counted in the note; where it throws
at every point the library is timed alone. The geometric means are over the
regions that have a ratio.

Timings on a shared virtual machine vary by some 10% from run to run.
"""
sections = []
if os.path.exists(doc):
    text = open(doc).read()
    sections = re.findall(r"<!-- run: ([A-Za-z0-9_-]+) -->\n.*?<!-- end run: \1 -->\n", text, re.S)
    bodies = {m.group(1): m.group(0) for m in
              re.finditer(r"<!-- run: ([A-Za-z0-9_-]+) -->\n.*?<!-- end run: \1 -->\n", text, re.S)}
else:
    bodies = {}
if label not in bodies:
    sections.append(label)
bodies[label] = section
with open(doc, "w") as f:
    f.write(intro)
    for name in sections:
        f.write("\n" + bodies[name])
print(f"wrote {doc} (run \"{label}\")")
EOF
