#!/usr/bin/env python3
"""Writes the exact tables of the trigonometric kernels (src/elementary):

  src/elementary/tables/two_over_pi.hpp  the bits of 2/pi for the reduction of
                                         huge arguments, and pi/2 split into
                                         parts for the moderate ones
  src/elementary/tables/trig_sincos.hpp  sin and cos at the points j/64
  src/elementary/tables/trig_tan.hpp     tan and -cot at the points j/64, with
                                         1 + tan^2 and 1 + cot^2
  src/elementary/tables/atan_table.hpp   atan at the centres of the cells of
                                         [2^-6, 2^6) (32 per binade)

Every value is computed with mpmath at two working precisions that must give
the same rounded result, and each rounded value must lie clear of its rounding
boundary by far more than the working error, so every entry is the correctly
rounded value (long double: 64-bit significand, nearest; double: 53 bits).
The bits of 2/pi are the integer floor(2/pi * 2^(64 W)) computed at two
precisions that must agree.

Run from the project root:  python3 tools/tables/gen_trig_tables.py
"""
import math
import os
import sys
from fractions import Fraction

import mpmath

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "src", "elementary", "tables")
CMD = "python3 tools/tables/gen_trig_tables.py"
NAMESPACE = "velth::math::detail::tables"

# 64-bit words of 2/pi. The reduction of x = M 2^E (M the 64-bit significand)
# reads six words from w0 = max(0, floor(E/64) - 1); the largest finite long
# double has E = 16383 - 63 = 16320, so words up to 16320/64 - 1 + 5 = 259 are
# read. Two more are written as a margin.
TWO_OVER_PI_WORDS = 262

# The sin/cos and tan tables: points j/64 for |j| <= 50 (the reduced argument
# never exceeds pi/4 + 2^-60 in magnitude, and round(64 * 0.7854) = 50), padded
# to 128 rows so that an index masked with 127 always stays inside the table.
STEP_LOG2 = 6
J_MAX = 50
ROWS = 128

# atan cells: [2^e, 2^(e+1)) for ATAN_E_MIN <= e < ATAN_E_MAX, each cut into
# 2^ATAN_BITS equal cells; the point of a cell is its centre.
ATAN_E_MIN, ATAN_E_MAX, ATAN_BITS = -6, 6, 5


# ---------------------------------------------------------------------------
# Exact values and rounding

def to_fraction(v):
    sign, m, e, _ = mpmath.mpf(v)._mpf_
    m = -int(m) if sign else int(m)
    return Fraction(m) * Fraction(2) ** e if e >= 0 else Fraction(m, 2 ** -e)


def round_bits(q, bits):
    """Nearest (m, e) with q ~= m 2^e, 2^(bits-1) <= |m| < 2^bits, ties to even;
    also the distance of q from the rounding boundary, relative to |q|."""
    q = Fraction(q)
    if q == 0:
        return 0, 0, Fraction(1)
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length() - bits
    while True:
        s = a / Fraction(2) ** e if e >= 0 else a * Fraction(2) ** -e
        if s >= 2 ** bits:
            e += 1
        elif s < 2 ** (bits - 1):
            e -= 1
        else:
            break
    m = s.numerator // s.denominator
    rem = s - m
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and m % 2 == 1):
        m += 1
    margin = abs(Fraction(1, 2) - rem) * Fraction(2) ** e / a
    if m == 2 ** bits:
        m //= 2
        e += 1
    return sign * m, e, margin


def confirmed(fn, bits, what):
    """fn() evaluated at 320 and 480 bits, rounded to `bits` bits: both must
    agree and stay 2^-250 clear of a rounding boundary. Returns (m, e, exact)
    with exact the 480-bit value as a Fraction."""
    out = []
    for prec in (320, 480):
        with mpmath.workprec(prec):
            v = to_fraction(fn())
        m, e, margin = round_bits(v, bits)
        if v != 0 and margin < Fraction(1, 2 ** 250):
            raise SystemExit("%s lies too close to a rounding boundary" % what)
        out.append((m, e, v))
    if out[0][:2] != out[1][:2]:
        raise SystemExit("%s: the two precisions round differently" % what)
    return out[1]


def split_ld_double(fn, what):
    """value = hi + lo: hi the long double nearest, lo the double nearest the
    rest (both confirmed)."""
    m, e, v = confirmed(fn, 64, what)
    hi = Fraction(m) * Fraction(2) ** e
    # The rest, at both precisions again.
    lo_out = []
    for prec in (320, 480):
        with mpmath.workprec(prec):
            rest = to_fraction(fn()) - hi
        lm, le, margin = round_bits(rest, 53)
        if rest != 0 and margin < Fraction(1, 2 ** 150):
            raise SystemExit("%s (low part) lies too close to a rounding boundary" % what)
        lo_out.append((lm, le))
    if lo_out[0] != lo_out[1]:
        raise SystemExit("%s (low part): the two precisions round differently" % what)
    return (m, e), lo_out[1]


# ---------------------------------------------------------------------------
# Literals

def ld_literal(m, e):
    """Exact C++ long double literal of m 2^e (|m| < 2^64), in hexadecimal."""
    if m == 0:
        return "0.0L"
    sign = "-" if m < 0 else ""
    return "%s0x%xp%+dL" % (sign, abs(m), e)


def d_literal(m, e):
    if m == 0:
        return "0.0"
    sign = "-" if m < 0 else ""
    return "%s0x%xp%+d" % (sign, abs(m), e)


def header(path, guard_stem, comment, body, includes=()):
    guard = "VELTH_ELEMENTARY_TABLES_%s_HPP" % guard_stem
    lines = ["// Generated by tools/tables/gen_trig_tables.py; do not edit. Regenerate with:",
             "//   %s" % CMD, "//"]
    lines += ["// " + c if c else "//" for c in comment]
    lines += ["#ifndef " + guard, "#define " + guard, ""]
    lines += ["#include <%s>" % i for i in includes]
    if includes:
        lines.append("")
    lines += ["namespace %s {" % NAMESPACE, ""]
    lines += body
    lines += ["}  // namespace %s" % NAMESPACE, "", "#endif  // " + guard, ""]
    with open(os.path.join(OUT_DIR, path), "w") as f:
        f.write("\n".join(lines))


# ---------------------------------------------------------------------------
# two_over_pi.hpp

def two_over_pi_words():
    bits = 64 * TWO_OVER_PI_WORDS
    vals = []
    for guard in (128, 320):
        with mpmath.workprec(bits + guard):
            vals.append(int(mpmath.floor(mpmath.ldexp(2 / mpmath.pi, bits))))
    if vals[0] != vals[1]:
        raise SystemExit("2/pi: the two precisions disagree")
    n = vals[0]
    words = []
    for w in range(TWO_OVER_PI_WORDS):
        words.append((n >> (64 * (TWO_OVER_PI_WORDS - 1 - w))) & (2 ** 64 - 1))
    return words


def pio2_parts():
    """pi/2 = P1 + ... + P5 + (rest): P1..P4 of 43 significant bits each, P5
    of 53 (each the nearest to what remains), so all five are doubles."""
    with mpmath.workprec(1000):
        rest = to_fraction(mpmath.pi / 2)
    parts = []
    for bits in (43, 43, 43, 43, 53):
        m, e, _ = round_bits(rest, bits)
        p = Fraction(m) * Fraction(2) ** e
        parts.append((m, e))
        rest -= p
    return parts, rest


def write_two_over_pi():
    words = two_over_pi_words()
    parts, rest = pio2_parts()
    with mpmath.workprec(1000):
        pio2 = to_fraction(mpmath.pi / 2)
    total = sum(Fraction(m) * Fraction(2) ** e for m, e in parts)
    rel = abs(pio2 - total) / pio2
    rel_log2 = math.log2(float(rel * 2 ** 200)) - 200
    # pi/2 as two long doubles (the second the long double nearest the rest).
    ph_m, ph_e, _ = confirmed(lambda: mpmath.pi / 2, 64, "pi/2")
    pl_m, pl_e, _ = confirmed(lambda: mpmath.pi / 2 - mpmath.ldexp(ph_m, ph_e), 64, "pi/2 low part")
    tp_m, tp_e, _ = confirmed(lambda: 2 / mpmath.pi, 53, "2/pi")
    # pi/2 as a 128-bit integer: round(pi/2 2^127), the top bit set.
    pw = []
    for prec in (400, 600):
        with mpmath.workprec(prec):
            pw.append(int(mpmath.nint(mpmath.ldexp(mpmath.pi / 2, 127))))
    if pw[0] != pw[1]:
        raise SystemExit("pi/2 2^127: the two precisions disagree")
    pio2_int = pw[0]
    comment = [
        "The constants of the argument reduction by pi/2 (src/elementary/reduce.hpp).",
        "",
        "two_over_pi_words[w] = floor(2/pi * 2^(64(w + 1))) mod 2^64, w = 0..%d: the binary"
        % (TWO_OVER_PI_WORDS - 1),
        "digits of 2/pi after the point, 64 to a word, most significant first (2/pi =",
        "0.a2f9836e4e44152..., so word 0 is 0xa2f9836e4e441529). %d bits: the reduction"
        % (64 * TWO_OVER_PI_WORDS),
        "of x = M 2^E reads six words from max(0, floor(E/64) - 1), at most word 259 for",
        "the largest long double. From floor(2/pi 2^%d) at two working precisions that agree."
        % (64 * TWO_OVER_PI_WORDS),
        "",
        "trig_pio2_cw[0..4]: pi/2 = P1 + P2 + P3 + P4 + P5 + d, P1..P4 of 43 significant bits",
        "and P5 of 53 (each the nearest to what remains; all five are doubles);",
        "|d| / (pi/2) = 2^%.1f. For |k| < 2^21, k P1 .. k P4 are exact." % rel_log2,
        "trig_pio2_hi + trig_pio2_lo: pi/2 as two long doubles (hi the nearest, lo the",
        "nearest to the rest). trig_two_over_pi: the double nearest 2/pi (it only picks the",
        "multiple k, which may then be one off near the midpoints between multiples).",
        "trig_pio2_words = {hi, lo}: round(pi/2 2^127) as a 128-bit integer, for the",
        "product of the huge arguments' fraction by pi/2 in integer arithmetic.",
    ]
    body = ["inline constexpr std::uint64_t two_over_pi_words[%d] = {" % TWO_OVER_PI_WORDS]
    for i in range(0, TWO_OVER_PI_WORDS, 4):
        body.append("    " + " ".join("0x%016xULL," % w for w in words[i:i + 4]))
    body += ["};", ""]
    body.append("inline constexpr double trig_pio2_cw[5] = {")
    for m, e in parts:
        body.append("    %s," % d_literal(m, e))
    body += ["};", ""]
    body.append("inline constexpr long double trig_pio2_hi = %s;" % ld_literal(ph_m, ph_e))
    body.append("inline constexpr long double trig_pio2_lo = %s;" % ld_literal(pl_m, pl_e))
    body.append("inline constexpr double trig_two_over_pi = %s;" % d_literal(tp_m, tp_e))
    body.append("inline constexpr std::uint64_t trig_pio2_words[2] = {0x%016xULL, 0x%016xULL};"
                % (pio2_int >> 64, pio2_int & (2 ** 64 - 1)))
    body.append("")
    header("two_over_pi.hpp", "TWO_OVER_PI", comment, body, includes=("cstdint",))


# ---------------------------------------------------------------------------
# trig_sincos.hpp, trig_tan.hpp

def write_sincos():
    comment = [
        "sin and cos at the points c_j = j/64, |j| <= %d, for the kernels of" % J_MAX,
        "src/elementary/trig.hpp: sin(q pi/2 + c_j + d) = A cos d + B sin d with |d| <= 1/128,",
        "(A, B) = (S, C), (C, -S), (-S, -C), (-C, S) for q mod 4 = 0..3, S = sin c_j, C = cos c_j.",
        "Row j + %d holds hi = {S, C, -S, -C, S} (long doubles nearest), so that A = hi[q]" % J_MAX,
        "and B = hi[q + 1], and lo = {S, C, -S, -C} minus the hi values (the doubles nearest),",
        "so hi[q] + lo[q] is A within 2^-117 relative. Rows beyond %d are zero padding (an" % (2 * J_MAX),
        "index masked with %d stays inside the table)." % (ROWS - 1),
    ]
    body = ["struct trig_sincos_row {", "  long double hi[5];", "  double lo[4];", "};", "",
            "inline constexpr trig_sincos_row trig_sincos_table[%d] = {" % ROWS]
    for idx in range(ROWS):
        j = idx - J_MAX
        if j > J_MAX:
            body.append("    {{0.0L, 0.0L, 0.0L, 0.0L, 0.0L}, {0.0, 0.0, 0.0, 0.0}},")
            continue
        c = Fraction(j, 2 ** STEP_LOG2)
        (sm, se), (slm, sle) = split_ld_double(lambda: mpmath.sin(mpmath.mpf(c.numerator) / c.denominator),
                                                "sin(%d/64)" % j)
        (cm, ce), (clm, cle) = split_ld_double(lambda: mpmath.cos(mpmath.mpf(c.numerator) / c.denominator),
                                                "cos(%d/64)" % j)
        S, C = ld_literal(sm, se), ld_literal(cm, ce)
        nS, nC = ld_literal(-sm, se), ld_literal(-cm, ce)
        Sl, Cl = d_literal(slm, sle), d_literal(clm, cle)
        nSl, nCl = d_literal(-slm, sle), d_literal(-clm, cle)
        body.append("    {{%s, %s, %s, %s, %s}, {%s, %s, %s, %s}},  // j = %d"
                    % (S, C, nS, nC, S, Sl, Cl, nSl, nCl, j))
    body += ["};", ""]
    header("trig_sincos.hpp", "TRIG_SINCOS", comment, body)


def write_tan():
    comment = [
        "tan and -cot at the points c_j = j/64, |j| <= %d, for tan in src/elementary/trig.hpp:" % J_MAX,
        "with t = tan d and A = tan c_j, B = 1 + A^2 (even quadrants), or A = -cot c_j,",
        "B = 1 + A^2 (odd quadrants, where the result is -cot(c_j + d)), both are",
        "  A + B t + A B t^2 / (1 - A t).",
        "Row [parity][j + %d] holds a = the long double nearest A, a_lo = the double" % J_MAX,
        "nearest A - a, b = the long double nearest B. Row j = 0 of the odd half (cot 0)",
        "is zero: that case is computed without the table. Rows beyond %d are zero" % (2 * J_MAX),
        "padding (an index masked with %d stays inside the table)." % (ROWS - 1),
    ]
    body = ["struct trig_tan_row {", "  long double a;", "  long double b;", "  double a_lo;", "};", "",
            "inline constexpr trig_tan_row trig_tan_table[2][%d] = {" % ROWS]
    for parity in (0, 1):
        body.append("    {")
        for idx in range(ROWS):
            j = idx - J_MAX
            if j > J_MAX or (parity == 1 and j == 0):
                body.append("        {0.0L, 0.0L, 0.0},")
                continue
            cn, cd = j, 2 ** STEP_LOG2

            def A():
                c = mpmath.mpf(cn) / cd
                return mpmath.tan(c) if parity == 0 else -mpmath.cot(c)

            (am, ae), (alm, ale) = split_ld_double(A, "A(%d, %d)" % (parity, j))
            bm, be, _ = confirmed(lambda: 1 + A() ** 2, 64, "B(%d, %d)" % (parity, j))
            body.append("        {%s, %s, %s},  // j = %d" % (ld_literal(am, ae), ld_literal(bm, be),
                                                             d_literal(alm, ale), j))
        body.append("    },")
    body += ["};", ""]
    header("trig_tan.hpp", "TRIG_TAN", comment, body)


# ---------------------------------------------------------------------------
# atan_table.hpp

def write_atan():
    per = 2 ** ATAN_BITS
    n = (ATAN_E_MAX - ATAN_E_MIN) * per
    comment = [
        "atan at the centres of the cells of [2^%d, 2^%d), for src/elementary/atan.hpp." % (ATAN_E_MIN, ATAN_E_MAX),
        "Each binade [2^e, 2^(e+1)) is cut into %d equal cells; row (e - (%d)) * %d + i" % (per, ATAN_E_MIN, per),
        "is the cell [2^e (1 + i/%d), 2^e (1 + (i+1)/%d)), read from the exponent and the" % (per, per),
        "%d significand bits after the leading one. c = 2^e (1 + (i + 1/2)/%d) (exact as a" % (ATAN_BITS, per),
        "double), hi = the long double nearest atan c, lo = the double nearest atan c - hi.",
        "atan x = hi + lo + atan((x - c)/(1 + x c)), |(x - c)/(1 + x c)| <= 2^-%d." % (ATAN_BITS + 2),
    ]
    body = ["struct atan_row {", "  long double hi;", "  double lo;", "  double c;", "};", "",
            "inline constexpr int atan_table_e_min = %d;" % ATAN_E_MIN,
            "inline constexpr int atan_table_e_max = %d;" % ATAN_E_MAX,
            "inline constexpr int atan_table_bits = %d;" % ATAN_BITS, "",
            "inline constexpr atan_row atan_table[%d] = {" % n]
    for e in range(ATAN_E_MIN, ATAN_E_MAX):
        for i in range(per):
            c = Fraction(2 * per + 2 * i + 1, 2 * per) * (Fraction(2) ** e)
            cm, ce, _ = round_bits(c, 53)
            assert Fraction(cm) * Fraction(2) ** ce == c
            (hm, he), (lm, le) = split_ld_double(lambda: mpmath.atan(mpmath.mpf(c.numerator) / c.denominator),
                                                  "atan(%s)" % c)
            body.append("    {%s, %s, %s},  // e = %d, i = %d" % (ld_literal(hm, he), d_literal(lm, le),
                                                                 d_literal(cm, ce), e, i))
    body += ["};", ""]
    header("atan_table.hpp", "ATAN_TABLE", comment, body)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    which = set(sys.argv[1:]) or {"two_over_pi", "sincos", "tan", "atan"}
    if "two_over_pi" in which:
        write_two_over_pi()
    if "sincos" in which:
        write_sincos()
    if "tan" in which:
        write_tan()
    if "atan" in which:
        write_atan()


if __name__ == "__main__":
    main()
