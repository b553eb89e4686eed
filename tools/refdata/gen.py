#!/usr/bin/env python3
"""Generate the accuracy tests' reference data, tests/data/<name>.tsv.

  python3 tools/refdata/gen.py NAME...      regenerate the named datasets
  python3 tools/refdata/gen.py --all        regenerate every dataset
  python3 tools/refdata/gen.py --list       list the datasets
  python3 tools/refdata/gen.py --check NAME...|--all
                                            regenerate in memory and compare
                                            with the committed files

Datasets live in tools/refdata/sets/*.py, one module per family; every module
there is imported, and each registers its datasets with @dataset(...).
"""
import argparse
import importlib
import os
import pkgutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import core  # noqa: E402


def load_sets():
    import sets
    for info in sorted(pkgutil.iter_modules(sets.__path__), key=lambda m: m.name):
        importlib.import_module("sets." + info.name)
    core.derive_all()
    return core.registry()


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate reference data for the accuracy tests.")
    ap.add_argument("names", nargs="*", help="datasets to generate")
    ap.add_argument("--all", action="store_true", help="every registered dataset")
    ap.add_argument("--list", action="store_true", help="list the datasets and exit")
    ap.add_argument("--check", action="store_true",
                    help="compare freshly generated data with the files instead of writing")
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "data"), help="output directory")
    ap.add_argument("-j", "--jobs", type=int, default=None, help="worker processes (default: all cores)")
    opts = ap.parse_args(argv)

    reg = load_sets()
    if opts.list:
        width = max((len(n) for n in reg), default=0)
        for name in sorted(reg):
            ds = reg[name]
            print("%-*s  %-8s %-40s %s" % (width, name, ds.module.split(".")[-1], ds.function, ds.title))
        return 0
    names = sorted(reg) if opts.all else opts.names
    if not names:
        ap.error("name a dataset, or use --all or --list")
    unknown = [n for n in names if n not in reg]
    if unknown:
        ap.error("unknown dataset(s): %s (see --list)" % ", ".join(unknown))

    status = 0
    for name in names:
        t0 = time.time()
        text = core.generate(reg[name], jobs=opts.jobs)
        path = os.path.join(opts.out, name + ".tsv")
        if opts.check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            print("%s: %s" % (path, "matches" if same else "DIFFERS"))
            status |= 0 if same else 1
        else:
            os.makedirs(opts.out, exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            print("wrote %s (%.1f s)" % (os.path.relpath(path), time.time() - t0))
    return status


if __name__ == "__main__":
    sys.exit(main())
