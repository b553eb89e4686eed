#!/usr/bin/env python3
"""The worst cases of the argument reduction by pi/2 in long double: for each
binade [2^e, 2^(e+1)), the long doubles x = M 2^(e-63) (2^63 <= M < 2^64)
closest to a multiple of pi/2, whose reduced argument x - k pi/2 is the
smallest of the binade.

x (2/pi) = M theta with theta = 2^(e-63) 2/pi, so the problem is the
smallest distance ||M theta|| from M theta to an integer for M in
[2^63, 2^64): the best approximations of theta by fractions K/M with M in that
range, the inhomogeneous form of what the continued fraction of theta gives
for M from 1 up. It is solved exactly as a closest-point search in the
two-dimensional lattice of the points (M, M theta - K): in coordinates that
make the box [2^63, 2^64) x [-Y, Y] a square, a Lagrange-Gauss reduced basis
bounds the lattice coordinates of every point inside the box, and all of them
are listed; Y is chosen so that about eight points are expected, and doubled
if none is found. Every point with |M theta - K| <= Y is found, so the
smallest one is the binade's worst case (theta is used to 256 bits below the
unit, far more than the distances of about 2^-64 need).

  python3 tools/tables/trig_worst_cases.py             # the 20 worst binades of 0..16383
  python3 tools/tables/trig_worst_cases.py 0 100       # every binade of 0..100
  python3 tools/tables/trig_worst_cases.py --all-worst # the worst point of each binade

Importable: worst_cases(e, count) returns the `count` closest points of binade e.
"""
import math
import sys
from fractions import Fraction

import mpmath

FRAC_BITS = 256          # bits of theta kept below the unit
E_MAX = 16383
_TWO_OVER_PI = None      # floor(2/pi 2^(E_MAX + FRAC_BITS))


def _two_over_pi():
    global _TWO_OVER_PI
    if _TWO_OVER_PI is None:
        bits = E_MAX + FRAC_BITS
        vals = []
        for guard in (64, 192):
            with mpmath.workprec(bits + guard):
                vals.append(int(mpmath.floor(mpmath.ldexp(2 / mpmath.pi, bits))))
        assert vals[0] == vals[1], "2/pi: the two precisions disagree"
        _TWO_OVER_PI = vals[0]
    return _TWO_OVER_PI


def theta_bits(e):
    """floor(theta 2^FRAC_BITS) mod 2^FRAC_BITS, theta = 2^(e-63) 2/pi."""
    shift = E_MAX - (e - 63)          # 2/pi 2^(E_MAX+F) -> 2/pi 2^(e-63+F)
    t = _two_over_pi() >> shift if shift >= 0 else _two_over_pi() << -shift
    return t & ((1 << FRAC_BITS) - 1)


def _dot(u, v):
    return u[0] * v[0] + u[1] * v[1]


def _reduce(r1, r2):
    """Lagrange-Gauss reduction of a basis of a plane lattice."""
    if _dot(r1, r1) > _dot(r2, r2):
        r1, r2 = r2, r1
    while True:
        n1 = _dot(r1, r1)
        mu = Fraction(_dot(r1, r2), n1)
        m = round(mu)
        if m:
            r2 = (r2[0] - m * r1[0], r2[1] - m * r1[1])
        if _dot(r2, r2) >= n1:
            return r1, r2
        r1, r2 = r2, r1


def worst_cases(e, count=1, lo=2 ** 63, hi=2 ** 64 - 1):
    """The `count` values M in [lo, hi] with the smallest ||M theta||, as
    (M, K, y) with M theta - K = y 2^-FRAC_BITS (y signed), closest first."""
    T = theta_bits(e)
    unit = 1 << FRAC_BITS
    H2 = hi - lo                   # box: |2M - (lo + hi)| <= H2
    Y = max(1, (8 * count * unit) // (H2 + 1))
    while True:
        # Scaled lattice: (2 Y M, H2 y); box |2YM - Y(lo+hi)| <= Y H2, |H2 y| <= H2 Y.
        r1 = (2 * Y, H2 * T)
        r2 = (0, H2 * unit)
        r1, r2 = _reduce(r1, r2)
        R = Y * H2
        tx, ty = Y * (lo + hi), 0
        det = abs(r1[0] * r2[1] - r1[1] * r2[0])
        # t = alpha r1 + beta r2
        alpha = Fraction(tx * r2[1] - ty * r2[0], det) * (1 if r1[0] * r2[1] - r1[1] * r2[0] > 0 else -1)
        beta = Fraction(r1[0] * ty - r1[1] * tx, det) * (1 if r1[0] * r2[1] - r1[1] * r2[0] > 0 else -1)
        n1 = _dot(r1, r1)
        mu = Fraction(_dot(r1, r2), n1)
        # |v - t|_2 <= R sqrt 2; |b - beta| |r2*| <= R sqrt 2, |r2*| = det / |r1|.
        bound_b = Fraction(R) * Fraction(math.isqrt(2 * n1) + 1) / det
        found = []
        b0 = math.floor(beta - bound_b)
        b1 = math.ceil(beta + bound_b)
        if b1 - b0 > 10 ** 6:
            raise RuntimeError("binade %d: lattice too skewed to enumerate" % e)
        for b in range(b0, b1 + 1):
            centre = alpha - (b - beta) * mu
            bound_a = Fraction(math.isqrt(2 * R * R) + 1, math.isqrt(n1))
            a0 = math.floor(centre - bound_a - 1)
            a1 = math.ceil(centre + bound_a + 1)
            if a1 - a0 > 10 ** 6:
                raise RuntimeError("binade %d: lattice too skewed to enumerate" % e)
            for a in range(a0, a1 + 1):
                vx = a * r1[0] + b * r2[0]
                vy = a * r1[1] + b * r2[1]
                if abs(vx - tx) > R or abs(vy) > R:
                    continue
                M = vx // (2 * Y)
                y = vy // H2
                if not lo <= M <= hi:
                    continue
                K = (M * T - y) // unit
                assert M * T - K * unit == y
                found.append((abs(y), M, K, y))
        if len(found) >= count:
            found.sort()
            return [(M, K, y) for _, M, K, y in found[:count]]
        Y *= 4


def reduced_log2(y):
    """log2 of |r| = |y| 2^-FRAC_BITS pi/2."""
    return math.log2(abs(y)) - FRAC_BITS + math.log2(math.pi / 2)


def describe(e, M, K, y):
    return "e = %5d  M = 0x%016x  k mod 4 = %d  |r| = 2^%.2f  (|r|/|x| = 2^%.2f)" % (
        e, M, K % 4, reduced_log2(y), reduced_log2(y) - (e + math.log2(M) - 63))


def main(argv):
    if argv and argv[0] == "--all-worst":
        for e in range(0, E_MAX + 1):
            (M, K, y), = worst_cases(e)
            print(describe(e, M, K, y))
        return
    if len(argv) == 2:
        for e in range(int(argv[0]), int(argv[1]) + 1):
            (M, K, y), = worst_cases(e)
            print(describe(e, M, K, y))
        return
    best = []
    for e in range(0, E_MAX + 1):
        (M, K, y), = worst_cases(e)
        best.append((reduced_log2(y), e, M, K, y))
    best.sort()
    for _, e, M, K, y in best[:20]:
        print(describe(e, M, K, y))


if __name__ == "__main__":
    main(sys.argv[1:])
