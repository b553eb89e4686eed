#!/usr/bin/env python3
"""Writes the fuzz harness's seed corpus, fuzz/corpus/, from the rows below.

Each seed is one call: the entry point's id byte (the function's index in kIds
of fuzz/fuzz_exports.cpp, plus 21 for its float and 42 for its long double
entry point), then its arguments in order as raw little-endian bytes (8 per
double, 4 per float, 10 per long double, 4 per unsigned), the argument kinds
taken from the function table (apps/velth-eval/functions.cpp). Every seed is
written for the three precisions: NAME-LABEL, NAMEf-LABEL (the arguments
rounded to float) and NAMEl-LABEL. The rows hold each method threshold and
error boundary of each function, on both sides where a side exists.

    python3 fuzz/make_corpus.py          # rewrite fuzz/corpus/
    python3 fuzz/make_corpus.py --check  # compare with the committed files

Adding a function: a SEEDS entry, name -> list of (label, args).
"""
import math
import re
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

NAN = float("nan")
INF = float("inf")
DENORM_MIN = 5e-324
DBL_MIN = 2.2250738585072014e-308
DBL_MAX = 1.7976931348623157e308
PI = math.pi
EPS64 = 2.0 ** -63  # long double epsilon, the beta function's cut
U32 = 4294967295
TWO31 = 2147483648  # the first degree or order beyond the int range


def up(x):
    return math.nextafter(x, INF)


def down(x):
    return math.nextafter(x, -INF)


def product(label, *axes):
    """Every combination of the axes, labelled label-i-j-..."""
    rows = [((), ())]
    for axis in axes:
        rows = [(idx + (i,), args + (v,)) for idx, args in rows for i, v in enumerate(axis)]
    return [(label + "-" + "-".join(map(str, idx)), args) for idx, args in rows]


# Bessel functions: orders at the integer and half-integer forms, the int
# range and beyond; x at zero, the small-argument series (below 2^-63 the
# leading term), Temme's region (x <= 2), Steed's method, the large-x
# expansions, and the non-finite values.
BESSEL_ORDERS = (0.0, 1.0, -1.0, 0.5, -0.5, 2.0, 2.5, -2.5, 100.25, 1756.0, 2147483647.0, 2147483648.0,
                 -2147483648.0, 1e10, INF, NAN)
BESSEL_X = (0.0, -0.0, DENORM_MIN, 1e-300, 2.0 ** -63, down(2.0), 2.0, up(2.0), 10.0, 1e4, 1.32e9, 1e17, 1e300,
            -1.0, -2.5, INF, NAN)
# I and K: also the edge of the int range for the order's nearest integer.
IK_ORDERS = BESSEL_ORDERS + (2147483646.5, down(2147483647.5), 2147483647.5, 2e9)
SPH_ORDERS = (0, 1, 2, 100, 2147483646, 2147483647, U32)
SPH_X = (0.0, DENORM_MIN, 1e-300, 2.0 ** -63, 1.0, up(1.0), 10.0, 1e4, 1e300, -1.0, INF, NAN)
ELLIPTIC_K = (0.0, -0.0, 0.5, -0.5, down(1.0), 1.0, -1.0, up(1.0), 1e-300, INF, NAN)
AMPLITUDES = (0.0, -0.0, 1.0, PI / 2, down(PI / 2), up(PI / 2), -PI / 2, 10.0, 2.0 ** 63, 1e300, DBL_MAX, INF, -INF,
              NAN)
CHARACTERISTICS = (0.0, -0.0, 0.5, -0.5, down(1.0), 1.0, up(1.0), 2.0, -1e300, 1e300, INF, NAN)


SEEDS = {
    "laguerre": [
        ("n0-nan", (0, NAN)), ("n1", (1, 0.5)), ("n2", (2, 2 - math.sqrt(2))),
        ("nan-huge-degree", (U32, NAN)), ("inf-huge-degree", (U32, INF)), ("minus-inf", (7, -INF)),
        ("negative-zero", (5, -0.0)), ("denormal-x", (5, -DENORM_MIN)),
        ("overflow-double", (300, -1e3)), ("beyond-long-double", (2001, 1e20)),
        ("monotone-edge-below", (100, down(402.0))), ("monotone-edge", (100, 402.0)),
        ("huge-x-huge-degree", (U32, 1e300)), ("negative-huge-degree", (U32, -3.0)),
        ("int-edge", (2147483648, 0.5)), ("x-max", (3, DBL_MAX)),
    ],
    "assoc_laguerre": [
        ("n0-nan", (0, 7, NAN)), ("n1-m-max", (1, U32, 0.0)), ("n2-m-max", (2, U32, 3.0)),
        ("m0-is-laguerre", (40, 0, 1.7)), ("nan-huge-degree", (U32, 3, NAN)),
        ("beyond-long-double", (3001, 2, 1e6)), ("overflow-double", (100, 5, -1e3)),
        ("monotone-edge", (100, 5, 412.0)), ("monotone-edge-below", (100, 5, down(412.0))),
        ("negative-huge", (U32, U32, -1e10)), ("m-factorial-size", (200, 1606, 0.5)),
    ],
    "hermite": [
        ("n0-nan", (0, NAN)), ("n1-denormal", (1, 1e-320)), ("n2", (2, 0.5)),
        ("overflow-double", (200, 1e3)), ("beyond-long-double", (5000, 0.5)), ("rescale", (3000, 10.0)),
        ("monotone-edge", (100, math.sqrt(200.0))), ("monotone-edge-below", (100, down(math.sqrt(200.0)))),
        ("unit-edge", (1, 1.0)), ("huge-degree-huge-x", (U32, 1e300)), ("huge-degree-minus-huge-x", (U32, -1e300)),
        ("huge-degree-nan", (U32, NAN)), ("huge-degree-inf", (U32, INF)), ("zero", (4001, -0.0)),
    ],
    "legendre": [
        ("n2", (2, 0.5)), ("x-one", (7, 1.0)), ("x-minus-one", (7, -1.0)), ("x-above-one", (7, up(1.0))),
        ("x-below-minus-one", (7, down(-1.0))), ("degree-u32-max", (U32, 0.25)), ("degree-u32-max-2", (U32 - 2, 0.25)),
        ("degree-u32-max-x-minus-one", (U32, -1.0)), ("degree-2-31-nan", (TWO31, NAN)), ("int-max-domain", (2147483647, 1.5)), ("denormal", (3, 1e-310)),
        ("denormal-1", (1, 1e-320)), ("n0-nan", (0, NAN)), ("nan", (5, NAN)), ("inf", (5, INF)),
    ],
    "assoc_legendre": [
        ("p11", (1, 1, 0.5)), ("p21", (2, 1, 0.5)), ("p22", (2, 2, 0.5)), ("m-above-l", (2, 3, 0.5)),
        ("m-2-31-above-l", (5, TWO31, 0.5)), ("m-u32-max-above-l", (5, U32, 0.5)), ("m-u32-max-5-above-l", (5, U32 - 5, 0.5)),
        ("m-1605", (1700, 1605, 0.5)), ("m-1606", (1700, 1606, 0.5)), ("overflow-double", (300, 200, 0.5)),
        ("power-underflow", (1000, 1000, 1 - 2.0 ** -53)), ("denormal", (50, 50, 1 - 2.0 ** -53)),
        ("odd-underflow", (999, 999, 0.9999999999)), ("x-one", (5, 2, 1.0)), ("x-above-one", (5, 2, up(1.0))),
        ("nan-m-above-l", (3, 5, NAN)), ("nan", (5, 3, NAN)), ("beyond-long-double", (2848, 1495, 0.3)),
        ("beyond-long-double-zero", (2848, 1495, 0.0)), ("m-above-l-odd", (2848, U32 - 1494, 0.3)),
        ("degree-u32-max", (U32, 1, 0.5)), ("degree-order-int-max", (2147483647, 2147483647, 0.5)),
        ("degree-2-31", (TWO31, 2147483647, 0.5)), ("l-m-u32-max-x-zero", (U32, U32, 0.0)),
        ("l-m-u32-max-x-one", (U32, U32, 1.0)), ("m-u32-max-minus-1-x-zero", (U32, U32 - 1, 0.0)),
    ],
    "sph_legendre": [
        ("y00", (0, 0, 1.0)), ("y10", (1, 0, 0.0)), ("y11-half-pi", (1, 1, PI / 2)), ("y11-3-half-pi", (1, 1, 3 * PI / 2)),
        ("y11-minus-half-pi", (1, 1, -PI / 2)), ("m-above-l", (3, 5, 1.0)), ("nan", (5, 2, NAN)), ("inf", (5, 3, INF)),
        ("denormal", (1000, 1000, 0.5)), ("underflow", (1000, 1000, 0.3)), ("beyond-long-double", (10000, 10000, 0.3)),
        ("m-1605", (2000, 1605, 1.0)), ("m-1606", (2000, 1606, 1.0)), ("int-max-degree", (2147483647, 2147483640, 1.0)),
        ("degree-2-31", (TWO31, 2147483640, 1.0)), ("power-underflow", (200, 200, 1e-30)),
        ("theta-pi", (3, 1, PI)), ("theta-two-pi", (3, 1, 2 * PI)), ("theta-below-two-pi", (3, 1, down(2 * PI))),
        ("m-u32-max-above-l", (5, U32, 1.0)), ("m-2-31-above-l", (5, TWO31, 1.0)), ("huge-theta", (7, 3, 1e300)),
        ("normalisation-edge", (1200, 1000, 1.0)), ("l-equals-m-huge", (U32, 2147483647, 1.0)),
        ("l-m-u32-max-half-pi", (U32, U32, PI / 2)),
    ],
    "comp_ellint_1": product("k", ELLIPTIC_K),
    "comp_ellint_2": product("k", ELLIPTIC_K),
    "comp_ellint_3": product("k-nu", ELLIPTIC_K, CHARACTERISTICS),
    "ellint_1": product("k-phi", ELLIPTIC_K, AMPLITUDES),
    "ellint_2": product("k-phi", ELLIPTIC_K, AMPLITUDES),
    "ellint_3": product("k-nu-phi", (0.0, 0.5, 1.0, -1.0, up(1.0), NAN), CHARACTERISTICS,
                        (0.0, 1.0, PI / 2, up(PI / 2), -10.0, 2.0 ** 63, INF, NAN)),
    "cyl_bessel_i": product("nu-x", IK_ORDERS, BESSEL_X),
    "cyl_bessel_j": product("nu-x", BESSEL_ORDERS, BESSEL_X),
    "cyl_bessel_k": product("nu-x", IK_ORDERS, BESSEL_X),
    "cyl_neumann": product("nu-x", BESSEL_ORDERS, BESSEL_X),
    "sph_bessel": product("n-x", SPH_ORDERS, SPH_X),
    "sph_neumann": product("n-x", SPH_ORDERS, SPH_X),
    # Ei: the pole at 0, the root x0 ~ 0.3725, the interval ends 6, 10, 20,
    # 40 and 41, the overflow past ~716.4, the negative side (E1) and its
    # underflow, and -11355 where the value is taken as -0.
    "expint": [(f"x{i}", (x,)) for i, x in enumerate((
        0.0, -0.0, 0.37250741078136663, 0.3725074107813666, 1e-300, DENORM_MIN, 1.0, down(6.0), 6.0, up(6.0),
        10.0, up(10.0), 20.0, up(20.0), 40.0, up(40.0), 41.0, 716.0, 716.5, 1e300, -1.0, -700.0, -702.0, -745.0,
        -11355.0, down(-11355.0), -INF, INF, NAN))],
    # zeta: the pole at 1, the intervals (1, 2], (2, 4], (4, 7], (7, 15),
    # [15, 36), [36, 56), 64, integers (even negatives are trivial zeros),
    # the functional equation's large negative s, -2^31 and -2^32.
    "riemann_zeta": [(f"s{i}", (x,)) for i, x in enumerate((
        1.0, up(1.0), down(1.0), 0.0, -0.0, 1e-300, 0.5, 2.0, 3.0, 4.0, 7.0, 15.0, 36.0, 56.0, 64.0, up(64.0),
        -1.0, -2.0, -3.0, -2313.0, -2315.0, -170.5, -171.5, -260.5, -4e9 - 1, -2147483648.0, -4294967296.0 - 1,
        -4294967295.5, -1e300, -INF, INF, NAN))],
    "beta": [
        ("b-one", (5.0, 1.0)), ("a-one", (1.0, 5.0)), ("lanczos", (2.0, 3.0)), ("a-tiny", (1e-25, 1.0)),
        ("c-tiny", (1e-25, 2e-25)), ("a-tiny-b-huge", (1e-20, 1e10)), ("b-eps", (3.0, EPS64)),
        ("b-below-eps", (3.0, down(EPS64))), ("a-zero", (0.0, 1.0)), ("a-minus-zero", (-0.0, 1.0)),
        ("b-negative", (1.0, -2.0)), ("log1p-branch", (150.0, 0.5)), ("power-branch", (50.0, 0.5)),
        ("a-100", (100.0, 0.5)), ("a-above-100", (up(100.0), 0.5)), ("cgh-1e10", (1e10, 1e10)),
        ("overflow-double", (1e-310, 1e-310)), ("underflow-long-double", (1e5, 1e5)), ("denormals", (DENORM_MIN, DENORM_MIN)),
        ("nan", (NAN, 1.0)), ("inf", (INF, 2.0)), ("max", (DBL_MAX, DBL_MAX)), ("max-tiny", (DBL_MAX, DENORM_MIN)),
    ],
}


def function_ids():
    text = (ROOT / "fuzz" / "fuzz_exports.cpp").read_text()
    block = re.search(r"kIds\[\] = \{(.*?)\};", text, re.S).group(1)
    return re.findall(r'"([a-z0-9_]+)"', block)


def function_kinds():
    text = (ROOT / "apps" / "velth-eval" / "functions.cpp").read_text()
    return dict(re.findall(r'\{"([a-z0-9_]+)", "([ud]*)"', text))


def pack_float(x):
    """x rounded to float, 4 bytes (beyond the float range: the infinity)."""
    try:
        return struct.pack("<f", x)
    except OverflowError:
        return struct.pack("<f", math.copysign(INF, x))


def pack_long_double(x):
    """The double x as an x87 extended value (exact), 10 bytes: 64-bit
    significand with its explicit integer bit, 15-bit exponent, sign."""
    sign = 0x8000 if math.copysign(1.0, x) < 0 else 0
    if math.isnan(x):
        return struct.pack("<QH", 0xC000000000000000, sign | 0x7FFF)
    if math.isinf(x):
        return struct.pack("<QH", 0x8000000000000000, sign | 0x7FFF)
    if x == 0:
        return struct.pack("<QH", 0, sign)
    m, e = math.frexp(abs(x))  # abs(x) = m 2^e, 0.5 <= m < 1, exact
    significand = int(m * 2.0 ** 64)  # exact: m has at most 53 bits
    return struct.pack("<QH", significand, sign | (e - 1 + 16383))


# The precisions of the entry points: the id byte is the function's id plus
# 21 times the precision's index; the arguments are packed in its type.
PRECISIONS = (("", lambda v: struct.pack("<d", v)), ("f", pack_float), ("l", pack_long_double))


def encode(fid, kinds, args, precision=0):
    if len(kinds) != len(args):
        raise ValueError(f"{len(args)} arguments for kinds {kinds}")
    out = bytes([fid + 21 * precision])
    pack = PRECISIONS[precision][1]
    for k, v in zip(kinds, args):
        out += struct.pack("<I", v) if k == "u" else pack(v)
    return out


def seeds():
    ids = function_ids()
    kinds = function_kinds()
    missing = sorted(set(kinds) - set(SEEDS))
    if missing:
        raise SystemExit(f"no seeds for: {', '.join(missing)}")
    files = {}
    for name, rows in sorted(SEEDS.items()):
        if name not in kinds:
            raise SystemExit(f"seeds for {name}, which the function table does not have")
        for precision, (suffix, _) in enumerate(PRECISIONS):
            seen = set()
            for label, args in rows:
                data = encode(ids.index(name), kinds[name], args, precision)
                if precision == 0 or data not in seen:  # float rounding makes some seeds alike
                    seen.add(data)
                    files[f"{name}{suffix}-{label}"] = data
    return files


def main():
    files = seeds()
    if "--check" in sys.argv[1:]:
        present = {p.name: p.read_bytes() for p in CORPUS.iterdir()} if CORPUS.exists() else {}
        if present != files:
            diff = sorted(set(present) ^ set(files) | {k for k in files if present.get(k) not in (None, files[k])})
            raise SystemExit(f"fuzz/corpus differs from make_corpus.py: {', '.join(diff[:10])}")
        print(f"fuzz/corpus matches ({len(files)} seeds)")
        return
    CORPUS.mkdir(parents=True, exist_ok=True)
    for p in CORPUS.iterdir():
        p.unlink()
    for name, data in files.items():
        (CORPUS / name).write_bytes(data)
    print(f"wrote {len(files)} seeds to {CORPUS.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
