#!/usr/bin/env python3
"""Writes src/special/tables/lanczos17m64_near.hpp: the d1 and d2 tables of
lanczos17m64::lanczos_sum_near_1 and lanczos_sum_near_2.

The Lanczos sum is a rational function with simple poles at z = 0, -1, ..., -15:

    L(z) = c + sum_{j=0}^{15} a_j / (z + j).

Written this way, the change of L from a base point b to b + dz is

    L(b + dz) - L(b) = sum_{k=1}^{16} -dz a_{k-1} / ((b + k - 1)(b + k - 1 + dz)),

which is what the near sums evaluate, relative to L(b):

    d1[k-1] = a_{k-1} / L(1),   (1 + k - 1)(1 + k - 1 + dz) = k dz + k^2
    d2[k-1] = a_{k-1} / L(2),   (k + 1)(k + 1 + dz) = ((z + k z) + k^2) - 1, z = 2 + dz

so lanczos_sum_near_1(dz) = L(1 + dz)/L(1) - 1 and
lanczos_sum_near_2(dz) = L(2 + dz)/L(2) - 1 (the same for the scaled sum).

The residues a_j of the far poles are tiny (a_15 / L(1) is about 1e-17) and
cannot be recovered from the long double numerator table, whose rounding alone
moves them by orders of magnitude. They are computed instead from the Lanczos
series itself at 100 digits (Godfrey's construction through the Chebyshev
coefficients):

    Gamma(x + 1) = sqrt(2 pi) (x + g + 1/2)^(x + 1/2) e^-(x + g + 1/2) A(x),
    A(x) = p_0 / 2 + sum_{k=1}^{16} p_k H_k(x),
    H_k(x) = x (x - 1) ... (x - k + 1) / ((x + 1)(x + 2) ... (x + k)),
    p_k = sum_{j=0}^{k} C(2k, 2j) F(j),
    F(j) = sqrt(2)/pi Gamma(j + 1/2) (j + g + 1/2)^-(j + 1/2) e^(j + g + 1/2),

with C(2k, 2j) the coefficient of x^(2j) in the Chebyshev polynomial T_2k, and
L(z) = sqrt(2 pi) A(z - 1). Before writing, the tool checks that this series
multiplied out reproduces the library's numerator table (every coefficient
within one long double unit) and that the denominator table is the product
z (z + 1) ... (z + 15).

Run from the project root:  python3 tools/tables/gen_lanczos_near.py
"""
import os
import re
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ldformat import nearest_long_double, nearest_long_double_literal  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLES = os.path.join(ROOT, "src", "special", "tables")
SOURCE = os.path.join(TABLES, "lanczos17m64.hpp")
OUT = os.path.join(TABLES, "lanczos17m64_near.hpp")

G = "12.2252227365970611572265625"
N = 17
DPS = 100

# Published anchors of the two tables (first two entries and the last one): the
# derived values must round to the same long double.
ANCHORS = {
    "d1": {0: "4.493645054286536365609", 1: "-16.95716370392468543872", 15: "-1.410901942033374651568e-17"},
    "d2": {0: "23.56409085052261327166", 1: "-88.92116338946308797681", 15: "-7.398586479708476329394e-17"},
}


def read_table(name):
    with open(SOURCE) as f:
        text = f.read()
    m = re.search(r"\b%s\[17\]\s*=\s*\{([^}]*)\}" % re.escape(name), text)
    if not m:
        raise SystemExit("table %s not found in %s" % (name, SOURCE))
    items = [s.strip().rstrip("Lu") for s in m.group(1).split(",") if s.strip()]
    return items


def chebyshev_even_coefficients(n_max):
    """T[n] = integer coefficients of the Chebyshev polynomial T_n, ascending."""
    t = [[1], [0, 1]]
    for n in range(2, n_max + 1):
        a = [0] + [2 * c for c in t[n - 1]]
        b = t[n - 2] + [0] * (len(a) - len(t[n - 2]))
        t.append([x - y for x, y in zip(a, b)])
    return t


def lanczos_partial_fractions():
    """(c, [a_0..a_15]) of L(z) = c + sum a_j/(z + j), at DPS digits."""
    g = mpf(G)
    half = mpf(1) / 2
    cheb = chebyshev_even_coefficients(2 * (N - 1))

    def F(j):
        return mpmath.sqrt(2) / mpmath.pi * mpmath.gamma(j + half) * (j + g + half) ** (-(j + half)) \
            * mpmath.exp(j + g + half)

    p = [sum(cheb[2 * k][2 * j] * F(j) for j in range(k + 1)) for k in range(N)]
    p[0] /= 2
    # H_k(z - 1) = prod_{i=1..k} (z - i) / prod_{i=0..k-1} (z + i): its residue at
    # z = -j (j < k) is prod_{i=1..k} (-j - i) / prod_{i<k, i != j} (i - j), and
    # it tends to 1 as z -> infinity.
    a = [mpf(0)] * (N - 1)
    for k in range(1, N):
        for j in range(k):
            num = mpf(1)
            for i in range(1, k + 1):
                num *= -j - i
            den = mpf(1)
            for i in range(k):
                if i != j:
                    den *= i - j
            a[j] += p[k] * num / den
    s = mpmath.sqrt(2 * mpmath.pi)
    return s * sum(p), [s * x for x in a]


def polymul(x, y):
    r = [0] * (len(x) + len(y) - 1)
    for i, u in enumerate(x):
        for j, v in enumerate(y):
            r[i + j] += u * v
    return r


def to_fraction(v):
    sign, man, exp, _ = mpf(v)._mpf_
    f = Fraction(int(man)) * Fraction(2) ** exp
    return -f if sign else f


def long_double_units(value, literal):
    """|value - ld(literal)| in units of the last place of ld(literal)."""
    m, e = nearest_long_double(Fraction(literal))
    return abs(to_fraction(value) - Fraction(m) * Fraction(2) ** e) / (Fraction(2) ** e)


def check_tables(c, a):
    # The denominator: z (z + 1) ... (z + 15).
    den = [1]
    for i in range(16):
        den = polymul(den, [i, 1])
    got = [int(s) for s in read_table("lanczos17m64_denom")]
    if got != den:
        raise SystemExit("denominator table is not z (z + 1) ... (z + 15)")
    # The numerator: c den(z) + sum_j a_j den(z)/(z + j).
    num = [c * d for d in den]
    for j in range(16):
        q = [1]
        for i in range(16):
            if i != j:
                q = polymul(q, [i, 1])
        for k, v in enumerate(q):
            num[k] += a[j] * v
    scale = mpmath.exp(-mpf(G))
    worst = 0
    for name, factor in (("lanczos17m64_num", 1), ("lanczos17m64_num_expG_scaled", scale)):
        for k, lit in enumerate(read_table(name)):
            u = long_double_units(num[k] * factor, lit)
            worst = max(worst, u)
            if u > 1:
                raise SystemExit("%s[%d] = %s is %.2f long double units from the series value %s"
                                 % (name, k, lit, float(u), mpmath.nstr(num[k] * factor, 25)))
    return float(worst)


def main():
    mp.dps = DPS
    c, a = lanczos_partial_fractions()
    worst = check_tables(c, a)

    def L(z):
        return c + sum(x / (z + j) for j, x in enumerate(a))

    tables = {"d1": [x / L(1) for x in a], "d2": [x / L(2) for x in a]}
    for name, anchors in ANCHORS.items():
        for k, lit in anchors.items():
            if nearest_long_double(to_fraction(tables[name][k])) != nearest_long_double(Fraction(lit)):
                raise SystemExit("%s[%d]: derived %s does not round to the long double of %s"
                                 % (name, k, mpmath.nstr(tables[name][k], 25), lit))

    lines = [
        "// Generated by tools/tables/gen_lanczos_near.py; do not edit.",
        "// Partial-fraction coefficients of the Lanczos sum L(z) of lanczos17m64, from the",
        "// Lanczos series at %d digits: L(z) = c + sum_j a_j / (z + j), j = 0..15, and" % DPS,
        "//   d1[j] = a_j / L(1):  lanczos_sum_near_1(dz) = L(1 + dz) / L(1) - 1,",
        "//   d2[j] = a_j / L(2):  lanczos_sum_near_2(dz) = L(2 + dz) / L(2) - 1.",
        "// The series reproduces the numerator tables of lanczos17m64.hpp to within",
        "// %.2f long double units in the last place." % worst,
        "#ifndef VELTH_SPECIAL_TABLES_LANCZOS17M64_NEAR_HPP",
        "#define VELTH_SPECIAL_TABLES_LANCZOS17M64_NEAR_HPP",
        "",
        "namespace velth::math::detail::tables {",
        "",
    ]
    for name in ("d1", "d2"):
        lines.append("inline constexpr long double lanczos17m64_%s[16] = {" % name)
        for v in tables[name]:
            lines.append("    %s," % nearest_long_double_literal(to_fraction(v)))
        lines += ["};", ""]
    lines += ["}  // namespace velth::math::detail::tables", "",
              "#endif  // VELTH_SPECIAL_TABLES_LANCZOS17M64_NEAR_HPP", ""]
    with open(OUT, "w") as f:
        f.write("\n".join(lines))
    print("wrote %s (numerator tables within %.2f units of the series)" % (os.path.relpath(OUT, ROOT), worst))


if __name__ == "__main__":
    main()
