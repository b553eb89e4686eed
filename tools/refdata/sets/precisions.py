"""The float and long double variants of the exported functions' datasets.

Every dataset of an exported double function (function velth_NAME, unsigned
and double arguments) gets two variants, made from its own generator after
every module of sets/ is loaded (core.deriver):

  NAME_float  for velth_NAMEf: the base dataset's points with each double
              argument rounded to the nearest float (points whose argument
              leaves the float range, or a nonzero one that rounds to zero,
              are left out; the duplicates the rounding makes are dropped),
              then, of those whose value lies in the float range (beyond
              FLT_MAX or below FLT_MIN they are dropped), a random subset of
              FLOAT_POINTS at most; float arguments, float result. The
              references are those of the exact float arguments; a point that
              the rounding puts on a pole or outside the domain (k = 1 of
              K(k)) is dropped.
  NAME_ld     for velth_NAMEl: a random subset of about LD_POINTS of the
              base points, each nonzero double argument moved towards zero
              by 1 to 2^11 - 1 long double ulps (so it is a long double
              that no double equals, on the same side of every domain
              bound, pole and threshold the double kept), long double
              arguments and result.

Both keep the base dataset's regions, reference expression and region rules
(a long double point takes the region its double neighbour's rule gives: the
rules read doubles). The exact confirmation of the base dataset is kept for
the float variant (its arguments are doubles); the long double variant is
confirmed by the two working precisions alone.

The long double functions are also measured on the base datasets themselves
(every double is a long double), in long double ulps.
"""
from fractions import Fraction

import mpmath
from mpmath import mp

from core import Dataset, deriver, register, to_float
from sampling import Rng

FLOAT_POINTS = 1000
LD_POINTS = 250
LD_SHIFT_BITS = 11


def _base_points(base):
    return list(base.points(Rng(base.seed)))


def _float_args(args, kinds):
    out = []
    for a, (_, k) in zip(args, kinds):
        if k == "double":
            f = to_float(a)
            if f in (float("inf"), float("-inf")) or (a != 0 and f == 0):
                return None
            out.append(f)
        else:
            out.append(a)
    return tuple(out)


def _ld_shift(x, k):
    """x moved towards zero by k long double ulps (x a nonzero double)."""
    with mp.workprec(128):
        v = mpmath.mpf(x)
        e = int(mpmath.floor(mpmath.log(abs(v), 2)))
        # the exponent of v's binade, checked exactly
        while mpmath.ldexp(1, e) > abs(v):
            e -= 1
        while mpmath.ldexp(1, e + 1) <= abs(v):
            e += 1
        ulp = mpmath.ldexp(1, e - 63)
        w = v - mpmath.sign(v) * k * ulp
        return w


def _ld_args(rng, args, kinds):
    out = []
    for a, (_, k) in zip(args, kinds):
        if k == "double" and a != 0:
            out.append(_ld_shift(a, rng.integer(1, 2**LD_SHIFT_BITS - 1)))
        else:
            out.append(mpmath.mpf(a) if k == "double" else a)
    return tuple(out)


def _nearest_double(v):
    sign, man, exp, _ = mpmath.mpf(v)._mpf_
    f = Fraction(int(man)) * (Fraction(2) ** exp)
    return float(-f if sign else f)


def _float_variant(base):
    kinds = base.args

    def points(rng):
        for region, args in _base_points(base):
            a = _float_args(args, kinds)
            if a is not None:
                yield region, a

    decl = " ".join("%s:%s" % (n, "float" if k == "double" else k.replace(" ", "_")) for n, k in kinds)
    return Dataset(
        base.name + "_float", function=base.function + "f",
        title=base.title + " (float arguments)", args=decl, result="float", expr=base.expr,
        reference=base.reference, points=points, exact=base.exact, relabel=base.relabel, bits=base.bits,
        max_prec=base.max_prec, limit=FLOAT_POINTS, skip_undefined=True,
        notes=("float variant of %s: its points with the double arguments rounded to float, %d of those "
               "in the float range at most (tools/refdata/sets/precisions.py)" % (base.name, FLOAT_POINTS),),
        module=__name__)


def _ld_variant(base):
    kinds = base.args

    def points(rng):
        pts = _base_points(base)
        keep = min(1.0, LD_POINTS / max(len(pts), 1))
        for region, args in pts:
            if rng.unit() < keep:
                yield region, _ld_args(rng, args, kinds)

    relabel = None
    if base.relabel is not None:
        def relabel(region, args, value):
            near = tuple(_nearest_double(a) if k == "double" else a for a, (_, k) in zip(args, kinds))
            return base.relabel(region, near, value)

    decl = " ".join("%s:%s" % (n, k.replace(" ", "_") if k != "double" else "long_double") for n, k in kinds)
    return Dataset(
        base.name + "_ld", function=base.function + "l",
        title=base.title + " (long double arguments)", args=decl, result="long double", expr=base.expr,
        reference=base.reference, points=points, relabel=relabel, bits=base.bits, max_prec=base.max_prec,
        skip_undefined=True,
        notes=("long double variant of %s: about %d of its points, each double argument moved towards zero "
               "by 1 to 2^%d - 1 long double ulps (tools/refdata/sets/precisions.py)"
               % (base.name, LD_POINTS, LD_SHIFT_BITS),),
        module=__name__)


@deriver
def precision_variants(registry):
    for name in sorted(registry):
        base = registry[name]
        if not base.function.startswith("velth_") or base.result != "double":
            continue
        if any(k not in ("unsigned", "double") for _, k in base.args):
            continue
        yield _float_variant(base)
        yield _ld_variant(base)


# ---------------------------------------------------------------------------
# J_n(x) of integral orders below the double range: where the double
# function's backward recurrence takes the value as an underflow, the long
# double one computes it (x >= 5, x below the order and above 2 sqrt(order)).

def _ln_j_debye(n, x):
    """Debye's leading term of ln J_n(x) for x < n (a double estimate)."""
    import math
    t = x / n
    th = math.sqrt((1 - t) * (1 + t))
    return -n * (math.log1p(th) - math.log(t) - th) - 0.5 * math.log(2 * math.pi * n * th)


def _j_below_double_points(rng):
    count = 0
    while count < 80:
        n = rng.integer(1500, 12000)
        x = float(round(n * rng.uniform(0.25, 0.5), 3))
        if -11300 < _ln_j_debye(n, x) < -800:
            count += 1
            yield "below_double", (mpmath.mpf(n) * rng.choice((1, -1)), mpmath.mpf(x))


register(Dataset(
    "cyl_bessel_j_ld_below_double", function="velth_cyl_bessel_jl",
    title="J_n(x) for integral orders 1500..12000 and x below the order, where the value lies below the "
          "double range but inside the long double one",
    args="v:long_double x:long_double", result="long double", expr="mpmath.besselj(v, x)",
    reference=lambda v, x: mpmath.besselj(v, x), points=_j_below_double_points,
    notes=("orders of both signs; Debye's leading term chooses the points whose value is between e^-11300 and "
           "e^-800 (tools/refdata/sets/precisions.py)",),
    module=__name__))
