#!/usr/bin/env python3
"""Writes docs/performance.md for bench/run.sh.

  perfdoc.py write DOC LABEL SECTION   put the run SECTION (a file) in DOC under LABEL
  perfdoc.py drop DOC LABEL            remove the run LABEL from DOC
  perfdoc.py kernels JSON              the "Elementary kernels" table of a
                                       velth-bench-kernels run (Google Benchmark JSON)
  perfdoc.py ab DIR COMMIT             the table of a velth-ab comparison (run.sh --ab)

The document is an introduction, the comparison of the runs "before" and
"after" where both exist, the hand-written block between <!-- notes --> and
<!-- end notes --> (kept as it is), and the runs, each between
<!-- run: LABEL --> and <!-- end run: LABEL -->.
"""
import math
import os
import re
import sys

INTRO = """# Performance

Recorded by `bench/run.sh` (see the README); do not edit by hand, except the
notes block.

Each exported function is timed region by region on fixed arguments from its
main reference dataset (`tests/data/NAME.tsv`, the regions of
`docs/accuracy.md`; the high- and huge-degree sets, where the peers' own
recurrences take up to seconds per call, with `--velth_sets=all`): up
to 64 points per region, evenly spaced in file order, called one after the
other in a loop (a throughput figure: independent calls may overlap in the
processor). Two black-box peers, both in double precision, are timed on the
same arguments in the same binary, through the same kind of function pointer:
the compiler's C++17 `std::` function and GSL's `gsl_sf_*` function (its
`_e` form, with its conventions mapped to this library's:
`bench/gsl_peers.hpp`). **library/peer** below 1 means this library is
faster; the **faster peer** of a region is the one with the larger ratio
library/peer, and **library/faster peer** is that ratio.

A point a peer refuses (`std::` throws; GSL returns a status other than
success, underflow or overflow, or a degree beyond its `int`) is left out of
that peer's timing, and the library is timed again on the points the peer
took, for that ratio; the library's own ns/call is over all points. A region a
peer refuses entirely has no ratio to it, and one both refuse is timed for the
library alone. The geometric means are over the regions that have the ratio.
The targets of the speed work: per function, the geometric mean of
library/faster peer at most 1.0; over all regions, the geometric mean of
library/`std::` at most 0.5.

The machine is shared with other work: see each run's noise line and the
notes for how far its figures can be trusted.

With a "before" and an "after" run, a table comparing the two heads the
document. The account of what stays slower and why (between the notes
markers) is written by hand; each run keeps it. Each run also times the C
library's long double calls that the methods are built on, and, where the
kernel benchmarks exist, the library's own elementary kernels against them.
"""

RUN_RE = re.compile(r"<!-- run: ([A-Za-z0-9_-]+) -->\n.*?<!-- end run: \1 -->\n", re.S)
NOTES_RE = re.compile(r"<!-- notes -->\n.*?<!-- end notes -->\n", re.S)


def fmt_ns(v):
    if v is None:
        return "—"
    return f"{v:.2f}" if v < 10 else f"{v:.1f}" if v < 1000 else f"{v:.0f}"


def fmt_ratio(r):
    return "—" if r is None else (f"{r:.2g}" if r < 0.1 else f"{r:.2f}")


def geo(values):
    values = [v for v in values if v]
    return math.exp(sum(math.log(v) for v in values) / len(values)) if values else None


def number(cell):
    try:
        return float(cell)
    except ValueError:
        return None


def region_rows(body):
    """(function, dataset, region) -> {"lib": ns, "std": library/std::, "best": library/faster peer}.

    Reads the region table by its header, so runs recorded before GSL was a
    peer (one column "library/peer", the std:: function) read too."""
    rows = {}
    cols = None
    for line in body.splitlines():
        c = [x.strip() for x in line.split("|")]
        if len(c) < 3:
            cols = None
            continue
        if c[1] == "function" and "library ns/call" in c:
            cols = {name: i for i, name in enumerate(c)}
            continue
        if cols is None or not c[1].startswith("`velth_"):
            continue

        def col(*names):
            for n in names:
                if n in cols and cols[n] < len(c):
                    return number(c[cols[n]])
            return None

        lib = col("library ns/call")
        std = col("library/std::", "library/peer")
        best = col("library/faster peer", "library/peer")
        rows[(c[1].strip("`"), c[2], c[3].strip("`"))] = {"lib": lib, "std": std, "best": best}
    return rows


def comparison(before, after):
    b, a = region_rows(before), region_rows(after)
    functions = []
    for key in b:
        if key[0] not in functions:
            functions.append(key[0])
    lines = [
        "<!-- comparison -->",
        "## Before and after",
        "",
        "Per function, over the regions timed in both runs: the geometric mean of library/faster peer and of "
        "library/`std::` before and after, and of the library's own time after/before (below 1: faster). "
        "Generated from the two runs below.",
        "",
        "| function | regions | library/faster peer before | library/faster peer after | library/std:: before | "
        "library/std:: after | library time after/before |",
        "|---|---:|---:|---:|---:|---:|---:|",
    ]
    all_b, all_a, all_sb, all_sa, all_t = [], [], [], [], []
    met = 0
    counted = 0
    for fn in functions:
        keys = [k for k in b if k[0] == fn and k in a]
        rb = [b[k]["best"] for k in keys if b[k]["best"] and a[k]["best"]]
        ra = [a[k]["best"] for k in keys if b[k]["best"] and a[k]["best"]]
        sb = [b[k]["std"] for k in keys if b[k]["std"] and a[k]["std"]]
        sa = [a[k]["std"] for k in keys if b[k]["std"] and a[k]["std"]]
        t = [a[k]["lib"] / b[k]["lib"] for k in keys if a[k]["lib"] and b[k]["lib"]]
        all_b += rb
        all_a += ra
        all_sb += sb
        all_sa += sa
        all_t += t
        g = geo(ra)
        if g is not None:
            counted += 1
            met += g <= 1.0
        lines.append(f"| `{fn}` | {len(keys)} | {fmt_ratio(geo(rb))} | {fmt_ratio(g)} | {fmt_ratio(geo(sb))} | "
                     f"{fmt_ratio(geo(sa))} | {fmt_ratio(geo(t))} |")
    lines.append(f"| **all** | {len(all_t)} | **{fmt_ratio(geo(all_b))}** | **{fmt_ratio(geo(all_a))}** | "
                 f"**{fmt_ratio(geo(all_sb))}** | **{fmt_ratio(geo(all_sa))}** | **{fmt_ratio(geo(all_t))}** |")
    lines += ["", f"After: library/faster peer at most 1.0 for {met} of {counted} functions; library/`std::` over "
              f"all regions {fmt_ratio(geo(all_sa))} (target at most 0.5).", "", "<!-- end comparison -->", ""]
    return "\n".join(lines)


def read_doc(doc):
    if not os.path.exists(doc):
        return [], {}, ""
    text = open(doc).read()
    order = [m.group(1) for m in RUN_RE.finditer(text)]
    bodies = {m.group(1): m.group(0) for m in RUN_RE.finditer(text)}
    m = NOTES_RE.search(text)
    return order, bodies, m.group(0) if m else ""


def write_doc(doc, order, bodies, notes):
    with open(doc, "w") as f:
        f.write(INTRO)
        if "before" in bodies and "after" in bodies:
            f.write("\n" + comparison(bodies["before"], bodies["after"]))
        if notes:
            f.write("\n" + notes)
        for name in order:
            f.write("\n" + bodies[name])


def cmd_write(doc, label, section_file):
    order, bodies, notes = read_doc(doc)
    if label not in bodies:
        order.append(label)
    bodies[label] = open(section_file).read().rstrip("\n") + "\n"
    write_doc(doc, order, bodies, notes)
    print(f'wrote {doc} (run "{label}")')


def cmd_drop(doc, label):
    order, bodies, notes = read_doc(doc)
    if label not in bodies:
        sys.exit(f'{doc} has no run "{label}"')
    order.remove(label)
    del bodies[label]
    write_doc(doc, order, bodies, notes)
    print(f'wrote {doc} (run "{label}" removed)')


def quantile(values, q):
    v = sorted(values)
    pos = q * (len(v) - 1)
    lo = int(pos)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (pos - lo) * (v[hi] - v[lo])


def cmd_kernels(json_file):
    """Benchmarks named <kernel>/<range>/velth and <kernel>/<range>/libm; ns per
    call from items_per_second where the benchmark sets it (SetItemsProcessed),
    else the CPU time of one iteration taken as one call; the lower quartile of
    the repetitions, as velth-bench takes."""
    import json

    runs = json.load(open(json_file))["benchmarks"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    reps = {}
    order = []
    for r in runs:
        if r.get("run_type", "iteration") != "iteration" or r.get("error_occurred"):
            continue
        parts = r.get("run_name", r["name"]).split("/")
        if len(parts) < 3 or parts[-1] not in ("velth", "libm"):
            continue
        key = ("/".join(parts[:-2]), parts[-2])
        if key not in order:
            order.append(key)
        if r.get("ns_per_call"):
            # The kernels' counter: the time of one call (seconds in the JSON
            # file), where cpu_time is that of the whole argument array.
            v = r["ns_per_call"] * 1e9
        elif r.get("items_per_second"):
            v = 1e9 / r["items_per_second"]
        else:
            v = r["cpu_time"] * scale[r.get("time_unit", "ns")]
        reps.setdefault(key, {}).setdefault(parts[-1], []).append(v)
    ns = {k: {side: quantile(v, 0.25) for side, v in sides.items()} for k, sides in reps.items()}
    print()
    print("### Elementary kernels")
    print()
    print("`velth-bench-kernels` (`bench/kernels/`): each of the library's long double kernels")
    print("(`src/elementary/`) and the C library's long double function on the same arguments, range by range;")
    print("the lower quartile of the repetitions. Speed-up: C library / kernel (above 1: the kernel is faster).")
    print()
    if not order:
        print("The program ran no benchmark named `<kernel>/<range>/velth` or `<kernel>/<range>/libm`.")
        return
    print("| kernel | range | library kernel ns/call | C library ns/call | speed-up |")
    print("|---|---|---:|---:|---:|")
    per = {}
    for key in order:
        v, c = ns[key].get("velth"), ns[key].get("libm")
        up = c / v if v and c else None
        if up:
            per.setdefault(key[0], []).append(up)
        print(f"| `{key[0]}` | `{key[1]}` | {fmt_ns(v)} | {fmt_ns(c)} | {fmt_ratio(up)} |")
    if per:
        print()
        print("| kernel | ranges | geometric mean of the speed-up | lowest speed-up |")
        print("|---|---:|---:|---:|")
        for k, ups in per.items():
            print(f"| `{k}` | {len(ups)} | {fmt_ratio(geo(ups))} | {fmt_ratio(min(ups))} |")


def cmd_ab(d, commit):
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
        print(f"| `{key[0]}` | {key[1]} | `{key[2]}` | {fmt_ns(old[key])} | {fmt_ns(new[key])} | {r:.2f} |")
        if key[0] not in per:
            fns.append(key[0])
            per[key[0]] = []
        per[key[0]].append(r)
    print()
    print("| function | regions | geometric mean of new/old |")
    print("|---|---:|---:|")
    allr = []
    for fn in fns:
        allr += per[fn]
        print(f"| `{fn}` | {len(per[fn])} | {geo(per[fn]):.2f} |")
    print(f"| **all** | {len(allr)} | **{geo(allr):.2f}** |")


def main(argv):
    commands = {"write": (cmd_write, 3), "drop": (cmd_drop, 2), "kernels": (cmd_kernels, 1), "ab": (cmd_ab, 2)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        sys.exit(__doc__)
    f, _ = commands[argv[1]]
    f(*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
