#!/usr/bin/env python3
"""The library's minimax fitter for its coefficient tables.

  python3 tools/fit/fit.py NAME [NAME...]   fit and write the named tables
  python3 tools/fit/fit.py --all            fit and write every table
  python3 tools/fit/fit.py --list           list the registry
  python3 tools/fit/fit.py --verify NAME|--all
                                            re-check the committed headers
                                            (no refit): exact error and the
                                            long double simulation
  python3 tools/fit/fit.py --selftest       check the fitter itself

Needs Python 3 and mpmath. Output is deterministic. See README.md.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mpmath import mp  # noqa: E402

import fitter  # noqa: E402
import header  # noqa: E402
from tables import load_all  # noqa: E402


def _log(quiet):
    if quiet:
        return lambda *a: None
    return lambda msg: print(msg, file=sys.stderr, flush=True)


def goal_text(table, exact_err, ulps):
    bad = []
    if table.goal_exact is not None and exact_err > table.goal_exact:
        bad.append("exact error %s above its goal %.3g" % (mp.nstr(exact_err, 3), table.goal_exact))
    if table.goal_ulps is not None and ulps > table.goal_ulps:
        bad.append("long double error %.2f above its goal %.2f" % (ulps, table.goal_ulps))
    return bad


def cmd_list(tables):
    for name, t in tables.items():
        print("%-24s tag %d  %-12s %s" % (name, t.tag, t.family, t.description))
        print("%-24s          -> %s" % ("", t.header))


def cmd_fit(tables, names, samples, quiet):
    log = _log(quiet)
    failed = False
    for name in names:
        t = tables[name]
        start = time.time()
        res = fitter.fit(t, log=log)
        fit_seconds = time.time() - start
        res.sim = fitter.simulate(t, res.P, res.Q, samples)
        path = header.write(t, res)
        bad = goal_text(t, res.exact_error, res.sim["max_ulps"])
        failed |= bool(bad)
        print("%s: exact %s, long double %.2f units of 2^-64 (%.2f ulps of the result, worst at x = %r),"
              " fit %.1f s, check %.1f s -> %s%s"
              % (name, header.format_rel(res.exact_error), res.sim["max_ulps"], res.sim["max_result_ulps"],
                 res.sim["at"],
                 fit_seconds, time.time() - start - fit_seconds, os.path.relpath(path, header.ROOT),
                 ("  MISSED: " + "; ".join(bad)) if bad else ""))
    return 1 if failed else 0


def cmd_verify(tables, names, samples):
    failed = False
    for name in names:
        t = tables[name]
        try:
            arrays, text = header.parse(t)
        except (OSError, ValueError) as exc:
            print("%s: cannot read header: %s" % (name, exc))
            failed = True
            continue
        P, Q = arrays["P"], arrays.get("Q", [])
        problems = []
        if len(P) != t.P.size or (t.Q is not None and len(Q) != t.Q.size):
            problems.append("table sizes differ from the registry")
        if t.double_from is not None:
            from ldouble import round_ld
            for k in range(t.double_from, len(P)):
                if round_ld(P[k], 53) != P[k]:
                    problems.append("P[%d] is not a double" % k)
        for (arr, k), v in t.fixed.items():
            have = (P if arr == "P" else Q)[k] if k < len(P if arr == "P" else Q) else None
            if have != v:
                problems.append("%s[%d] is not the fixed value" % (arr, k))
        if problems:
            print("%s: %s" % (name, "; ".join(problems)))
            failed = True
            continue
        start = time.time()
        err = fitter.exact_error(t, P, Q)
        sim = fitter.simulate(t, P, Q, samples)
        stated = header.stated_numbers(text)
        bad = goal_text(t, err, sim["max_ulps"])
        if stated[0] is not None and abs(stated[0] - float(err)) > 0.01 * float(err):
            bad.append("header states exact error %.3g" % stated[0])
        if stated[1] is not None and samples is None and abs(stated[1] - sim["max_ulps"]) > 0.006:
            bad.append("header states %.2f units" % stated[1])
        failed |= bool(bad)
        print("%s: exact %s, long double %.2f units of 2^-64 (%.2f ulps of the result, worst at x = %r,"
              " %d arguments), %.1f s: %s"
              % (name, header.format_rel(err), sim["max_ulps"], sim["max_result_ulps"], sim["at"], sim["count"],
                 time.time() - start, ("FAILED: " + "; ".join(bad)) if bad else "ok"))
    return 1 if failed else 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("names", nargs="*", help="tables to fit")
    ap.add_argument("--all", action="store_true", help="all tables (fit, or with --verify check)")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--verify", action="store_true", help="check committed headers without refitting")
    ap.add_argument("--selftest", action="store_true")
    ap.add_argument("--samples", type=int, default=None, help="arguments of the long double check")
    ap.add_argument("-q", "--quiet", action="store_true")
    args = ap.parse_args(argv)

    if args.selftest:
        import selftest
        return selftest.run()
    tables = load_all()
    if args.list:
        cmd_list(tables)
        return 0
    names = list(tables) if args.all else args.names
    unknown = [n for n in names if n not in tables]
    if unknown:
        ap.error("unknown table(s): %s (see --list)" % ", ".join(unknown))
    if not names:
        ap.error("name a table, or use --all, --list, --verify or --selftest")
    if args.verify:
        return cmd_verify(tables, names, args.samples)
    return cmd_fit(tables, names, args.samples, args.quiet)


if __name__ == "__main__":
    sys.exit(main())
