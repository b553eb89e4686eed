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
#   bench/run.sh --ab REV             # instead: this tree's library against commit REV's,
#                                     # in alternating turns (velth-ab), recorded as the run "ab"
#
# The build goes to build-bench/ (VELTH_BENCH_BUILD_DIR overrides it). Google
# Benchmark (Debian's libbenchmark-dev) is installed with apt-get if missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTH_BENCH_BUILD_DIR:-$root/build-bench}"
label="latest"
extra=()
ab=""
while [ $# -gt 0 ]; do
  case "$1" in
    --label) label="$2"; shift 2 ;;
    --ab) ab="$2"; label="ab"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) echo "usage: bench/run.sh [--label NAME | --ab REV] [-- velth-bench flags]" >&2; exit 2 ;;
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
cmake --build "$build" --target velth-bench velth-ab -j"$(nproc)"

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
if [ -n "$ab" ]; then
  # The library of commit REV, built from `git archive` in a temporary directory.
  old="$(mktemp -d)"
  trap 'rm -f "$table" "$section"; rm -rf "$old"' EXIT
  git archive "$ab" | tar -x -C "$old"
  cmake --no-warn-unused-cli -S "$old" -B "$old/build" -DCMAKE_BUILD_TYPE=Release -DVELTH_BUILD_TESTS=OFF \
    -DVELTH_BUILD_APPS=OFF -DVELTH_BUILD_REPORT=OFF -DVELTH_BUILD_BENCH=OFF -DVELTH_BUILD_BITCHECK=OFF >/dev/null
  cmake --build "$old/build" --target velth_math_tr1 -j"$(nproc)" >/dev/null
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
  python3 - "$old" "$ab_commit" >"$table" <<'PYEOF'
import math
import sys

d, commit = sys.argv[1:]


def best(prefix):
    out = {}
    order = []
    for t in (1, 2, 3):
        for line in open(f"{d}/{prefix}.{t}"):
            fn, ds, region, ns = line.rstrip("\n").split("\t")
            key = (fn, ds, region)
            if key not in out:
                order.append(key)
                out[key] = float(ns)
            out[key] = min(out[key], float(ns))
    return out, order


def fmt(v):
    return f"{v:.2f}" if v < 10 else f"{v:.1f}" if v < 1000 else f"{v:.0f}"


old, order = best("old")
new, _ = best("new")
print(f"Old: the library at {commit}; new: this tree's. Each timed by `velth-ab` (bench/ab.cpp) alone in")
print("its process, three turns each (each from a fresh copy of the file), alternating; per region the")
print("fastest of the 15 rounds of 2 ms.")
print()
print("| function | dataset | region | old ns/call | new ns/call | new/old |")
print("|---|---|---|---:|---:|---:|")
per = {}
fns = []
for key in order:
    if key not in new:
        continue
    r = new[key] / old[key]
    print(f"| `{key[0]}` | {key[1]} | `{key[2]}` | {fmt(old[key])} | {fmt(new[key])} | {r:.2f} |")
    if key[0] not in per:
        fns.append(key[0])
        per[key[0]] = []
    per[key[0]].append(math.log(r))
print()
print("| function | regions | geometric mean of new/old |")
print("|---|---:|---:|")
allr = []
for fn in fns:
    allr += per[fn]
    print(f"| `{fn}` | {len(per[fn])} | {math.exp(sum(per[fn]) / len(per[fn])):.2f} |")
print(f"| **all** | {len(allr)} | **{math.exp(sum(allr) / len(allr)):.2f}** |")
PYEOF
else
  "${pin[@]}" "$build/bench/velth-bench" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
    --benchmark_color=false --velth_out="$table" "${extra[@]}"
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
  echo "| compiler | $("$cxx" --version | head -1) |"
  flags="$(echo $(cache CMAKE_CXX_FLAGS) $(cache CMAKE_CXX_FLAGS_RELEASE))"
  echo "| flags | \`$flags -ffp-contract=off -fno-fast-math\`, C++17 (library, peer and harness alike) |"
  echo "| peer | libstdc++ of that compiler, instantiated in the benchmark binary |"
  echo "| library | libvelth_math_tr1 at $commit, shared, called through its exported symbols |"
  if [ -n "$ab" ]; then
    echo "| timing | velth-ab: wall clock, each build alone in its process, fastest of 3 x 5 rounds of 2 ms per region |"
  else
    echo "| Google Benchmark | $(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || echo unknown); --benchmark_min_time=$min_time, median of $repetitions repetitions, CPU time |"
  fi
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

With a "before" and an "after" run, a table comparing the two heads the
document. The account of what stays slower and why (between the notes
markers) is written by hand; each run keeps it. Each run also times the C
library's long double calls that the methods are built on.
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

# The hand-written account (between <!-- notes --> and <!-- end notes -->) is
# kept as it is.
notes = ""
if os.path.exists(doc):
    m = re.search(r"<!-- notes -->\n.*?<!-- end notes -->\n", open(doc).read(), re.S)
    if m:
        notes = m.group(0)


def region_rows(body):
    """(function, dataset, region) -> (library ns, ratio or None)."""
    rows = {}
    for line in body.splitlines():
        c = [x.strip() for x in line.split("|")]
        if len(c) > 9 and c[1].startswith("`velth_") and c[3].startswith("`"):
            lib = float(c[5]) if c[5] not in ("—", "") else None
            ratio = float(c[7]) if c[7] not in ("—", "") else None
            rows[(c[1].strip("`"), c[2], c[3].strip("`"))] = (lib, ratio)
    return rows


def geo(values):
    import math
    return math.exp(sum(math.log(v) for v in values) / len(values)) if values else None


def fmt(r):
    return "—" if r is None else (f"{r:.2g}" if r < 0.1 else f"{r:.2f}")


# With a "before" and an "after" run, the comparison of the two, per function
# over the regions timed in both: the geometric mean of library/peer in each
# run and of the library's own time after/before.
comparison = ""
if "before" in bodies and "after" in bodies:
    b, a = region_rows(bodies["before"]), region_rows(bodies["after"])
    functions = []
    for key in b:
        if key[0] not in functions:
            functions.append(key[0])
    lines = ["<!-- comparison -->", "## Before and after", "",
             "Per function, over the regions timed in both runs: the geometric mean of library/peer "
             "before and after, and of the library's own time after/before (below 1: faster). "
             "Generated from the two runs below.", "",
             "| function | regions | library/peer before | library/peer after | library time after/before |",
             "|---|---:|---:|---:|---:|"]
    all_b, all_a, all_t = [], [], []
    for fn in functions:
        keys = [k for k in b if k[0] == fn and k in a]
        rb = [b[k][1] for k in keys if b[k][1] and a[k][1]]
        ra = [a[k][1] for k in keys if b[k][1] and a[k][1]]
        t = [a[k][0] / b[k][0] for k in keys if a[k][0] and b[k][0]]
        all_b += rb
        all_a += ra
        all_t += t
        lines.append(f"| `{fn}` | {len(keys)} | {fmt(geo(rb))} | {fmt(geo(ra))} | {fmt(geo(t))} |")
    lines.append(f"| **all** | {len(all_t)} | **{fmt(geo(all_b))}** | **{fmt(geo(all_a))}** | **{fmt(geo(all_t))}** |")
    lines += ["", "<!-- end comparison -->", ""]
    comparison = "\n".join(lines)

with open(doc, "w") as f:
    f.write(intro)
    if comparison:
        f.write("\n" + comparison)
    if notes:
        f.write("\n" + notes)
    for name in sections:
        f.write("\n" + bodies[name])
print(f"wrote {doc} (run \"{label}\")")
EOF
