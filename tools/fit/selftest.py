"""Self-test of the fitter: python3 tools/fit/fit.py --selftest

Checks the solvers on problems with a known answer or a checkable optimality
condition, the long double rounding and printing, and (when a C++ compiler is
available) that the simulated evaluation matches real x87 arithmetic bit for
bit. Takes about a minute.
"""
import os
import random
import re
import shutil
import subprocess
import tempfile
import time
from fractions import Fraction

from mpmath import mp

import fitter
import header
from ldouble import LD, estrin_form, format_ld, mpf_of, parse_literal, poly_form, rational_form, round_ld, to_fraction
from remez import Problem, certify, lawson, remez
from tables import load_all

_results = []


def check(name, ok, detail=""):
    _results.append(ok)
    print("%s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail else ""), flush=True)


def alternation(pb, P, Q, fine=20001):
    """Max error and the number of alternating near-maximal extrema, on a
    uniform grid independent of the fitting grid, with golden refinement."""
    ts = [pb.a + (pb.b - pb.a) * j / (fine - 1) for j in range(fine)]
    e = [pb.error_at(P, Q, t) for t in ts]
    emax = max(abs(v) for v in e)
    count, sign = 0, 0
    for v in e:
        # The grid optimum is within ~1e-5 of the continuous one.
        if abs(v) >= emax * (1 - mp.mpf("1e-4")):
            s = 1 if v > 0 else -1
            if s != sign:
                count += 1
                sign = s
    return emax, count


def test_polynomial_known():
    # Best degree-5 approximation of t^6 on [-1, 1]: t^6 - T_6(t)/32, error 2^-5.
    mp.dps = 50
    pb = Problem(-1, 1, (6, 0), {}, lambda t: (t ** 6, mp.one), grid_size=2000)
    P, Q, info = remez(pb, tol=1e-20)
    expected = [mp.mpf(1) / 32, 0, mp.mpf(-9) / 16, 0, mp.mpf(3) / 2, 0]
    dev = max(abs(a - b) for a, b in zip(P, expected))
    check("Remez reproduces t^6 - T6/32 (error 2^-5)",
          info["converged"] and abs(info["max"] - mp.mpf(1) / 32) < mp.mpf("1e-20") and dev < mp.mpf("1e-15"),
          "max %s, coefficient deviation %s" % (mp.nstr(info["max"], 8), mp.nstr(dev, 3)))


def test_free_rational():
    # Free (4,4) rational, relative error of exp on [-1, 1]: the optimum
    # equioscillates at 4 + 4 + 1 = 9 points (Q[0] = 1, 8 free coefficients).
    mp.dps = 50
    start = time.time()
    pb = Problem(-1, 1, (5, 5), {("Q", 0): mp.one}, lambda t: (mp.exp(t), 1 / mp.exp(t)), grid_size=2000)
    P, Q, info = remez(pb)
    emax, count = alternation(pb, P, Q)
    check("free rational (4,4) for exp: equioscillation",
          info["converged"] and count >= len(pb.free) + 1 and (emax - info["level"]) < emax * mp.mpf("1e-4"),
          "level %s, independent max %s, %d alternating extrema (need %d), %.1f s"
          % (mp.nstr(info["level"], 8), mp.nstr(emax, 8), count, len(pb.free) + 1, time.time() - start))
    ok, lam = certify(pb, P, Q, info["reference"])
    check("optimality check accepts the equioscillating solution", ok)
    # Same problem solved by Lawson from a crude start: same optimum.
    P0, Q0 = pb.assemble([mp.zero] * len(pb.free))
    P2, Q2, linfo = lawson(pb, P0, Q0, outer=6)
    check("Lawson reaches the free optimum from a crude start",
          abs(linfo["max"] - info["max"]) < info["max"] * mp.mpf("1e-3"),
          "%s vs %s" % (mp.nstr(linfo["max"], 8), mp.nstr(info["max"], 8)))


def test_fixed_non_haar():
    # exp on [-1, 1] by a polynomial with P[1] held at 0: the basis 1, t^2,
    # t^3, t^4 is not a Haar system on an interval around 0, so the exchange
    # on the levelled equations cannot be trusted. The polish (Lawson, then
    # the exact dual exchange) is checked against Lawson alone run to a
    # certified gap: its value must lie inside [Lawson's bound, Lawson's max].
    mp.dps = 50
    pb = Problem(-1, 1, (5, 0), {("P", 1): mp.zero}, lambda t: (mp.exp(t), mp.one), grid_size=2000)
    P0, Q0 = pb.assemble([mp.zero] * len(pb.free))
    P, Q, info = lawson(pb, P0, Q0)
    # Independent: plain Lawson on the same discrete problem.
    cols = [[t ** k for t in pb.t] for (_, k) in pb.free]
    from remez import _mgs, lawson_double
    U, R = _mgs(cols)
    r0 = [-f for f in pb.F]
    z_ls = [-mp.fdot(U[a], r0) for a in range(len(U))]
    r1 = list(r0)
    for a in range(len(U)):
        r1 = [x + z_ls[a] * c for x, c in zip(r1, U[a])]
    scale = max(abs(x) for x in r1)
    z, w, lmax, llb, its = lawson_double([float(x / scale) for x in r1], [[float(c) for c in col] for col in U],
                                         gap=1e-4, maxit=100000)
    lo, hi = mp.mpf(llb) * scale, mp.mpf(lmax) * scale
    check("fixed coefficient, non-Haar: polish agrees with plain Lawson",
          info["exact"] and lo * (1 - mp.mpf("1e-9")) <= info["max"] <= hi * (1 + mp.mpf("1e-9"))
          and (info["max"] - info["lower_bound"]) < info["max"] * mp.mpf("1e-9"),
          "polish %s (bound %s), Lawson in [%s, %s] after %d iterations"
          % (mp.nstr(info["max"], 10), mp.nstr(info["lower_bound"], 10), mp.nstr(lo, 10), mp.nstr(hi, 10), its))


def test_long_double_values():
    rng = random.Random(7)
    ok = True
    # Ties go to even; 2^64 + 1 is halfway between representable neighbours.
    ok &= round_ld(Fraction(2 ** 64 + 1)) == 2 ** 64
    ok &= round_ld(Fraction(2 ** 64 + 3)) == 2 ** 64 + 4
    ok &= round_ld(Fraction(-(2 ** 64 + 3))) == -(2 ** 64 + 4)
    ok &= round_ld(Fraction(1, 3)) == Fraction(12297829382473034411, 2 ** 65)
    for _ in range(2000):
        v = Fraction(rng.getrandbits(80) | 1, 2 ** rng.randint(0, 200)) * rng.choice([1, -1])
        r = round_ld(v)
        ok &= parse_literal(format_ld(r)) == r
        ok &= parse_literal(format_ld(r, 21)) == r
        ok &= to_fraction(mpf_of(LD, r)) == r
    check("long double rounding, 25-digit literals map back exactly", ok)


def _hexld(text):
    neg = text.startswith("-")
    m = re.match(r"-?0x([0-9a-f])\.?([0-9a-f]*)p([+-]\d+)", text)
    if not m:
        if text.lstrip("-") in ("0x0p+0",):
            return Fraction(0)
        raise ValueError(text)
    v = Fraction(int(m.group(1) + m.group(2), 16)) * Fraction(2) ** (int(m.group(3)) - 4 * len(m.group(2)))
    return -v if neg else v


def test_against_cxx():
    cxx = shutil.which("g++") or shutil.which("clang++")
    src = os.path.join(header.ROOT, "src")
    if not cxx:
        print("skip C++ cross-check: no compiler")
        return
    rng = random.Random(11)
    tables = {"p7": 7, "q7": 7, "p21": 21, "p4": 4}
    values = {k: [round_ld(Fraction(rng.uniform(-2, 2))) for _ in range(n)] for k, n in tables.items()}
    code = ["#include <cstdio>", "#include <cmath>"]
    for k, vs in values.items():
        code.append("static const long double %s[%d] = {%s};" % (k, len(vs), ", ".join(format_ld(v) for v in vs)))
    code.append(r"""
static long double eo(const long double* p, int n, long double t) {
  if (n > 20) { long double e = p[n-1]*t; for (int k = n-2; k >= 1; --k) e = (e + p[k])*t; return p[0] + e; }
  long double s = t*t; int k = (n-1) & ~1; long double E = p[k];
  while (k >= 2) { k -= 2; E = E*s + p[k]; }
  k = ((n-2) & ~1) + 1; long double O = p[k];
  while (k >= 3) { k -= 2; O = O*s + p[k]; }
  return E + t*O;
}
static long double rat(const long double* p, const long double* q, int n, long double t) {
  long double a, b;
  if (t <= 1) { a = p[n-1]; b = q[n-1]; for (int k = n-2; k >= 0; --k) { a = a*t + p[k]; b = b*t + q[k]; } }
  else { long double z = 1/t; a = p[0]; b = q[0]; for (int k = 1; k < n; ++k) { a = a*z + p[k]; b = b*z + q[k]; } }
  return a / b;
}
int main() {
  double td;
  while (std::scanf("%la", &td) == 1) {
    long double t = td;
    std::printf("%La %La %La %La\n", eo(p7, 7, t), eo(p21, 21, t), eo(p4, 4, t), rat(p7, q7, 7, t));
  }
}""")
    with tempfile.TemporaryDirectory() as tmp:
        cpp = os.path.join(tmp, "x.cpp")
        exe = os.path.join(tmp, "x")
        with open(cpp, "w") as f:
            f.write("\n".join(code))
        r = subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-o", exe, cpp],
                           capture_output=True, text=True)
        if r.returncode != 0:
            check("C++ cross-check compiles", False, r.stderr[-500:])
            return
        ts = [rng.uniform(-3, 3) for _ in range(3000)] + [1.0, -1.0, 0.0, 1.0000000000000002]
        out = subprocess.run([exe], input="\n".join(t.hex() for t in ts), capture_output=True, text=True).stdout
        rows = [line.split() for line in out.splitlines()]
        L = {k: [mpf_of(LD, v) for v in vs] for k, vs in values.items()}
        bad = 0
        for t, row in zip(ts, rows):
            tl = LD.mpf(t)
            sim = [poly_form(L["p7"], tl), poly_form(L["p21"], tl), poly_form(L["p4"], tl),
                   rational_form(L["p7"], L["q7"], tl)]
            bad += sum(1 for a, b in zip(sim, row) if to_fraction(a) != _hexld(b))
        check("simulated schemes match x87 long double bit for bit (%d arguments x 4 schemes)" % len(ts),
              bad == 0 and len(rows) == len(ts), "%d mismatches" % bad)

        # Each committed table through its own form, against the library's
        # evaluator where the header and src/tools/rational.hpp exist.
        registry = load_all()
        t = registry.get("expm1_64")
        if t is None or not os.path.exists(header.header_path(t)) or \
                not os.path.exists(os.path.join(src, "tools", "rational.hpp")):
            return
        prog = r"""#include <cstdio>
#include "tools/rational.hpp"
#include "special/tables/expm1_64.hpp"
int main() {
  using namespace velth::math::detail::tables;
  using velth::math::tools::evaluate_even_odd_polynomial;
  const long double Y = 1.0281276702880859375L;
  double xd;
  while (std::scanf("%la", &xd) == 1) {
    long double x = xd;
    std::printf("%La\n", x * Y + (x * evaluate_even_odd_polynomial(expm1_64_P, x)) /
                         evaluate_even_odd_polynomial(expm1_64_Q, x));
  }
}"""
        with open(cpp, "w") as f:
            f.write(prog)
        r = subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-I", src, "-o", exe, cpp],
                           capture_output=True, text=True)
        if r.returncode != 0:
            check("expm1_64 C++ program compiles", False, r.stderr[-500:])
            return
        xs = fitter.sample_points(t, 4000)
        out = subprocess.run([exe], input="\n".join(x.hex() for x in xs), capture_output=True, text=True).stdout
        arrays, _ = header.parse(t)
        T = fitter.TableValues([mpf_of(LD, v) for v in arrays["P"]], [mpf_of(LD, v) for v in arrays["Q"]],
                               t.scheme)
        K = fitter.Constants(LD, t.constants)
        got = out.split()
        bad = sum(1 for x, o in zip(xs, got) if to_fraction(t.evaluate(LD.mpf(x), T, K)) != _hexld(o))
        check("expm1_64 simulation matches the library's evaluator bit for bit (%d arguments)" % len(xs),
              bad == 0 and len(got) == len(xs), "%d mismatches" % bad)


def test_estrin_against_cxx():
    # The Estrin scheme of the elementary kernels (src/elementary/poly.hpp),
    # simulated, against the compiled header, bit for bit, for every size
    # from 1 to 17 coefficients.
    cxx = shutil.which("g++") or shutil.which("clang++")
    src = os.path.join(header.ROOT, "src")
    if not cxx or not os.path.exists(os.path.join(src, "elementary", "poly.hpp")):
        print("skip Estrin cross-check: no compiler or no src/elementary/poly.hpp")
        return
    rng = random.Random(13)
    sizes = list(range(1, 18))
    values = {n: [round_ld(Fraction(rng.uniform(-2, 2))) for _ in range(n)] for n in sizes}
    code = ["#include <cstdio>", '#include "elementary/poly.hpp"']
    for n, vs in values.items():
        code.append("static const long double c%d[%d] = {%s};" % (n, n, ", ".join(format_ld(v) for v in vs)))
    code.append("int main() {\n  double td;\n  while (std::scanf(\"%la\", &td) == 1) {\n    long double t = td;")
    for n in sizes:
        code.append('    std::printf("%%La ", velth::math::elem::estrin(c%d, t));' % n)
    code.append('    std::printf("\\n");\n  }\n}')
    with tempfile.TemporaryDirectory() as tmp:
        cpp = os.path.join(tmp, "e.cpp")
        exe = os.path.join(tmp, "e")
        with open(cpp, "w") as f:
            f.write("\n".join(code))
        r = subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-I", src, "-o", exe, cpp],
                           capture_output=True, text=True)
        if r.returncode != 0:
            check("Estrin C++ cross-check compiles", False, r.stderr[-500:])
            return
        ts = [rng.uniform(-3, 3) for _ in range(2000)] + [1.0, -1.0, 0.0, 0.5]
        out = subprocess.run([exe], input="\n".join(t.hex() for t in ts), capture_output=True, text=True).stdout
        rows = [line.split() for line in out.splitlines()]
        L = {n: [mpf_of(LD, v) for v in vs] for n, vs in values.items()}
        bad = 0
        for t, row in zip(ts, rows):
            tl = LD.mpf(t)
            bad += sum(1 for n, got in zip(sizes, row) if to_fraction(estrin_form(L[n], tl)) != _hexld(got))
        check("simulated Estrin scheme matches src/elementary/poly.hpp bit for bit (%d arguments x %d sizes)"
              % (len(ts), len(sizes)), bad == 0 and len(rows) == len(ts), "%d mismatches" % bad)


def test_pipeline_rational_scheme():
    # A whole table through fit, header, parse and simulation, in the forms
    # the other families use: the rational scheme (reversed in 1/t above 1),
    # a normalisation other than Q[0] = 1, a trailing zero, a held entry and a
    # constant: exp(x) = Y + P(x)/Q(x) on [0.5, 2].
    from registry import Coeffs, Table
    with tempfile.TemporaryDirectory() as tmp:
        t = Table(
            name="selftest_exp", header=os.path.join(tmp, "selftest_exp.hpp"), tag=64,
            description="self-test", f=mp.exp, f_text="exp(x)", form_text="Y + P(x)/Q(x)",
            constants={"Y": "1"}, evaluate=lambda x, T, K: K.Y + T.R(x),
            x_interval=(0.5, 2.0), variable_text="t = x",
            P=Coeffs(8, {0: "1.6487212707001281468", 7: 0}), Q=Coeffs(8), norm=("Q", 5, 1),
            scheme="rational", grid=1500, samples=3000)
        start = time.time()
        res = fitter.fit(t, log=lambda *a: None)
        res.sim = fitter.simulate(t, res.P, res.Q)
        header.write(t, res)
        arrays, text = header.parse(t)
        same = arrays["P"] == res.P and arrays["Q"] == res.Q
        kept = arrays["P"][0] == round_ld(Fraction("1.6487212707001281468")) and arrays["P"][7] == 0 \
            and arrays["Q"][5] == 1
        again = fitter.exact_error(t, arrays["P"], arrays["Q"])
        units = float(res.exact_error * mp.mpf(2) ** 64)
        # The simulated error is the fit error plus a few units of rounding.
        consistent = 0.5 * units <= res.sim["max_ulps"] <= units + 10
        check("pipeline: rational scheme, Q[5] = 1, a trailing zero, a held entry",
              same and kept and abs(again - res.exact_error) <= res.exact_error * mp.mpf("1e-6") and consistent,
              "exact %s (%.1f units), long double %.2f units, %.1f s"
              % (mp.nstr(res.exact_error, 3), units, res.sim["max_ulps"], time.time() - start))
        res2 = fitter.fit(t, log=lambda *a: None)
        check("fit is deterministic", res2.P == res.P and res2.Q == res.Q)


def test_registry():
    try:
        tables = load_all()
        ok = all(t.header.startswith("src/") and t.free_keys() is not None for t in tables.values())
        check("registry loads (%d tables)" % len(tables), ok)
    except Exception as exc:  # a broken family module must show here
        check("registry loads", False, repr(exc))


def run():
    start = time.time()
    test_long_double_values()
    test_polynomial_known()
    test_free_rational()
    test_fixed_non_haar()
    test_pipeline_rational_scheme()
    test_registry()
    test_against_cxx()
    test_estrin_against_cxx()
    failed = _results.count(False)
    print("selftest: %d passed, %d failed (%.0f s)" % (len(_results) - failed, failed, time.time() - start))
    return 1 if failed else 0
