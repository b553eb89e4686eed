#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them, and records the run in
# docs/performance.md with the machine it ran on. Each run has a label; a run
# replaces the section of the same label and keeps the others, so the document
# can hold, say, "before" and "after" side by side (and then a table comparing
# them heads the document; a hand-written <!-- notes --> block is kept).
#
#   bench/run.sh                      # label "latest"
#   bench/run.sh --label before       # any label: letters, digits, - and _
#   bench/run.sh -- --benchmark_filter=velth_hermite/   # extra flags for velth-bench
#   bench/run.sh --no-gsl             # std:: as the only peer (GSL neither installed nor built in)
#   bench/run.sh --no-kernels         # leave out velth-bench-kernels
#   bench/run.sh --ab REV             # instead: this tree's library against commit REV's,
#                                     # in alternating turns (velth-ab), recorded as the run "ab"
#   bench/run.sh --drop LABEL         # only remove the run LABEL from the document
#
# velth-bench times every exported function against two black-box peers, the
# compiler's std:: functions and GSL (bench/gsl_peers.hpp). Where the kernel
# benchmarks exist (bench/kernels/*.cpp, the program velth-bench-kernels) they
# run too, and the run gets a section "Elementary kernels". The document is
# written by bench/perfdoc.py.
#
# The build goes to build-bench/ (VELTH_BENCH_BUILD_DIR overrides it). Google
# Benchmark (Debian's libbenchmark-dev) and GSL (libgsl-dev) are installed by
# bench/setup.sh with apt-get where missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTH_BENCH_BUILD_DIR:-$root/build-bench}"
label="latest"
extra=()
ab=""
gsl=1
kernels=1
drop=""
while [ $# -gt 0 ]; do
  case "$1" in
    --label) label="$2"; shift 2 ;;
    --ab) ab="$2"; label="ab"; shift 2 ;;
    --no-gsl) gsl=0; shift ;;
    --no-kernels) kernels=0; shift ;;
    --drop) drop="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: bench/run.sh [--label NAME | --ab REV | --drop NAME] [--no-gsl] [--no-kernels] [-- velth-bench flags]" >&2
       exit 2 ;;
  esac
done
[[ "$label" =~ ^[A-Za-z0-9_-]+$ ]] || { echo "bad label '$label'" >&2; exit 2; }
cd "$root"
doc="docs/performance.md"
mkdir -p docs

if [ -n "$drop" ]; then
  [[ "$drop" =~ ^[A-Za-z0-9_-]+$ ]] || { echo "bad label '$drop'" >&2; exit 2; }
  exec python3 bench/perfdoc.py drop "$doc" "$drop"
fi

tools/setup.sh
if [ "$gsl" = 1 ]; then bench/setup.sh; else bench/setup.sh --no-gsl; fi
gsl_cmake=ON
[ "$gsl" = 1 ] || gsl_cmake=OFF
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_BENCH=ON -DVELTH_BENCH_GSL="$gsl_cmake" \
  -DVELTH_BUILD_TESTS=OFF -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_REPORT=OFF >/dev/null
targets=(velth-bench velth-ab)
have_kernels=0
if [ "$kernels" = 1 ] && [ -z "$ab" ] && compgen -G "bench/kernels/*.cpp" >/dev/null; then
  targets+=(velth-bench-kernels)
  have_kernels=1
fi
cmake --build "$build" --target "${targets[@]}" -j6

# Many short repetitions in random order (the repetitions of each benchmark
# spread over the whole run), and the lower quartile of each (velth-bench's
# default): other work on the shared machine only slows repetitions down, and
# a burst of it moves few of any benchmark's. Measured on this machine under
# a load of 20: one region's ratio library/peer differed between two runs by
# 3% at the median region and 6% at the 90th percentile this way, against 4%
# and 13% for the median of the same repetitions, and 9% and 34% for the
# median of 9 repetitions of 0.05 s.
min_time=0.02
repetitions=25
bench_flags=(--benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions"
  --benchmark_enable_random_interleaving=true --benchmark_color=false)

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
table="$tmp/table.md"
section="$tmp/section.md"
# One core for the whole run, where taskset exists: no migrations mid-run.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')")
fi
if [ -n "$ab" ]; then
  # The library of commit REV, built from `git archive` in a temporary directory.
  old="$tmp/old"
  mkdir -p "$old"
  git archive "$ab" | tar -x -C "$old"
  cmake --no-warn-unused-cli -S "$old" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_TESTS=OFF \
    -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_REPORT=OFF -DVELTH_BUILD_BENCH=OFF -DVELTH_BUILD_BITCHECK=OFF >/dev/null
  cmake --build "$old/build" --target velth_math_tr1 -j6 >/dev/null
  old_lib="$(ls "$old"/build/libvelth_math_tr1.so.*.* | head -1)"
  new_lib="$(ls "$build"/libvelth_math_tr1.so.*.* | head -1)"
  ab_commit="$(git rev-parse --short "$ab")"
  # Three turns of each build, alternating; each region keeps its fastest.
  # Each turn loads a fresh copy of the file: the same bytes run up to twice
  # as slow in some regions from one copy as from another (where the pages
  # land), which the fastest of three copies mostly irons out.
  for turn in 1 2 3; do
    cp "$old_lib" "$old/old.$turn.so"
    cp "$new_lib" "$old/new.$turn.so"
    "${pin[@]}" "$build/bench/velth-ab" "$old/old.$turn.so" >"$old/old.$turn"
    "${pin[@]}" "$build/bench/velth-ab" "$old/new.$turn.so" >"$old/new.$turn"
  done
  python3 bench/perfdoc.py ab "$old" "$ab_commit" >"$table"
else
  "${pin[@]}" "$build/bench/velth-bench" "${bench_flags[@]}" --velth_out="$table" "${extra[@]}"
  if [ "$have_kernels" = 1 ]; then
    "${pin[@]}" "$build/bench/kernels/velth-bench-kernels" "${bench_flags[@]}" \
      --benchmark_out="$tmp/kernels.json" --benchmark_out_format=json
    python3 bench/perfdoc.py kernels "$tmp/kernels.json" >>"$table"
  fi
fi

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
  echo "| load | $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the end of the run, from all work on the machine |"
  echo "| compiler | $("$cxx" --version | head -1) |"
  flags="$(echo $(cache CMAKE_CXX_FLAGS) $(cache CMAKE_CXX_FLAGS_RELEASE))"
  echo "| flags | \`$flags -ffp-contract=off -fno-fast-math\`, C++17 (library, \`std::\` peer and harness alike) |"
  if [ -z "$ab" ]; then
    gsl_peer="not built in (bench/setup.sh installs it)"
    gsl_version="$(sed -n 's/^Peers: .* and GSL \(.*\)\.$/\1/p' "$table" | head -1)"
    if [ -n "$gsl_version" ]; then
      gsl_peer="GSL $gsl_version (Debian's libgsl-dev $(dpkg-query -W -f '${Version}' libgsl-dev 2>/dev/null || echo unknown)), shared, GSL_PREC_DOUBLE"
    fi
    echo "| peers | \`std::\`: libstdc++ of that compiler, instantiated in the benchmark binary; $gsl_peer |"
  fi
  if [ -n "$ab" ]; then
    echo "| library | libvelth_math_tr1 at $commit (new) and $ab_commit (old), shared, loaded with dlopen |"
  else
    echo "| library | libvelth_math_tr1 at $commit, shared, called through its exported symbols |"
  fi
  if [ -n "$ab" ]; then
    echo "| timing | velth-ab: wall clock, each build alone in its process, fastest of 3 x 5 rounds of 2 ms per region |"
  else
    echo "| Google Benchmark | $(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || echo unknown); --benchmark_min_time=$min_time, $repetitions repetitions in random order over the run (--benchmark_enable_random_interleaving), the lower quartile of each, CPU time |"
  fi
  echo
  grep -v '^Peers: ' "$table" | sed '1{/^$/d}'
  echo
  echo "<!-- end run: $label -->"
} >"$section"

python3 bench/perfdoc.py write "$doc" "$label" "$section"
