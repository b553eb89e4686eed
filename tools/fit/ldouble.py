"""x87 long double (64-bit significand) values and a faithful simulation of the
library's table-evaluation schemes (the two of src/tools/rational.hpp and
Estrin's scheme of src/elementary/poly.hpp).

Exact values are held as fractions.Fraction. Simulated arithmetic uses an
mpmath context at prec = 64: every +, -, *, / on its mpf values is rounded to
nearest (ties to even) to a 64-bit significand, exactly as the x87 unit does
with precision control at 64 bits and no fused multiply-add. The exponent
range is unbounded, which is irrelevant for the tables (no intermediate comes
near overflow or underflow).
"""
from fractions import Fraction

import mpmath

SIGNIFICAND_BITS = 64

# Context of the simulated long double arithmetic.
LD = mpmath.MPContext()
LD.prec = SIGNIFICAND_BITS


def to_fraction(value):
    """Exact Fraction of an int, Fraction, decimal string, float or mpf."""
    if isinstance(value, Fraction):
        return value
    if isinstance(value, (int, str)):
        return Fraction(value)
    if isinstance(value, float):
        return Fraction(value)
    sign, man, exp, _ = value._mpf_  # mpf of any context: exact
    if not man:
        if exp:  # +-inf or nan
            raise ValueError("not a finite number: %s" % value)
        return Fraction(0)
    q = Fraction(int(man)) * (Fraction(2) ** int(exp))
    return -q if sign else q


def round_ld(value, bits=SIGNIFICAND_BITS):
    """The long double nearest `value` (ties to even), as a Fraction."""
    q = to_fraction(value)
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length() - bits
    while True:
        scaled = q / (Fraction(2) ** e)
        if scaled >= 2 ** bits:
            e += 1
        elif scaled < 2 ** (bits - 1):
            e -= 1
        else:
            break
    m, rem = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rem
    if twice > scaled.denominator or (twice == scaled.denominator and m % 2 == 1):
        m += 1
    return sign * Fraction(m) * (Fraction(2) ** e)


def is_ld(value):
    q = to_fraction(value)
    return round_ld(q) == q


def format_ld(value, digits=25):
    """Decimal literal of an exact long double value with `digits` significant
    digits and an L suffix (round half to even). 21 digits already identify a
    64-bit significand; 25 leave a wide margin."""
    q = to_fraction(value)
    if q == 0:
        return "0." + "0" * (digits - 1) + "e+0L"
    sign = "-" if q < 0 else ""
    q = abs(q)
    k = len(str(q.numerator)) - len(str(q.denominator))
    while q >= Fraction(10) ** (k + 1):
        k += 1
    while q < Fraction(10) ** k:
        k -= 1
    scaled = q * Fraction(10) ** (digits - 1 - k)
    n, rem = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rem
    if twice > scaled.denominator or (twice == scaled.denominator and n % 2 == 1):
        n += 1
    if n >= 10 ** digits:
        n //= 10
        k += 1
    s = str(n)
    return "%s%s.%se%+d" % (sign, s[0], s[1:], k) + "L"


def parse_literal(text):
    """Exact long double of a C++ floating literal such as '-2.5e-3L'."""
    t = text.strip().rstrip("lL")
    return round_ld(Fraction(t))


def ld_mpf(value):
    """The long double nearest `value` as an mpf of the simulation context."""
    return mpf_of(LD, round_ld(value))


def mpf_of(ctx, value):
    """Exact conversion of a Fraction whose value is a long double (or any
    value exact in ctx.prec bits) to an mpf of `ctx`."""
    q = to_fraction(value)
    num = ctx.mpf(q.numerator)
    if q.denominator == 1:
        return num
    # The denominator is a power of two for every binary value: exact ldexp.
    d = q.denominator
    if d & (d - 1) == 0:
        return ctx.ldexp(num, -(d.bit_length() - 1))
    return num / d


# ---------------------------------------------------------------------------
# Evaluation schemes, written once and run in any mpmath context: in LD they
# reproduce the C++ results bit for bit, in a high-precision context they are
# exact to far below the table's accuracy.

def poly_form(p, t):
    """Polynomial form: even/odd second-order Horner in s = t*t, result
    E + t*O; one coefficient gives p0, two give p0 + t*p1; more than 20
    coefficients use plain first-order Horner (e = p[N-1]*t, then
    e = (e + p[k])*t down to k = 1, result p0 + e)."""
    n = len(p)
    if n == 1:
        return +p[0]
    if n == 2:
        return p[0] + t * p[1]
    if n > 20:
        e = p[n - 1] * t
        for k in range(n - 2, 0, -1):
            e = (e + p[k]) * t
        return p[0] + e
    s = t * t
    k = (n - 1) & ~1
    even = p[k]
    while k >= 2:
        k -= 2
        even = even * s + p[k]
    k = ((n - 2) & ~1) + 1
    odd = p[k]
    while k >= 3:
        k -= 2
        odd = odd * s + p[k]
    return even + t * odd


def poly_form_negated(p, t):
    """P(-t) from the even and odd parts at s = t*t: E - t*O."""
    n = len(p)
    if n == 1:
        return +p[0]
    if n == 2:
        return p[0] - t * p[1]
    if n > 20:
        raise ValueError("the negated polynomial form is defined for at most 20 coefficients")
    s = t * t
    k = (n - 1) & ~1
    even = p[k]
    while k >= 2:
        k -= 2
        even = even * s + p[k]
    k = ((n - 2) & ~1) + 1
    odd = p[k]
    while k >= 3:
        k -= 2
        odd = odd * s + p[k]
    return even - t * odd


def estrin_form(p, t):
    """Estrin's scheme, as src/elementary/poly.hpp evaluates it: level 0 is
    the coefficients; each level pairs neighbours, a[i] = b[2i] + s*b[2i+1]
    (an odd last entry passes through), with s = t at the first level and
    squared from one level to the next; the last level holds the value."""
    level = list(p)
    if not level:
        raise ValueError("empty coefficient table")
    if len(level) == 1:
        return +level[0]
    s = t
    first = True
    while len(level) > 1:
        if not first:
            s = s * s
        first = False
        nxt = [level[i] + s * level[i + 1] for i in range(0, len(level) - 1, 2)]
        if len(level) % 2:
            nxt.append(level[-1])
        level = nxt
    return level[0]


def rational_form(p, q, t):
    """Rational form P(t)/Q(t), equal sizes: first-order Horner for t <= 1
    (every negative t included), otherwise Horner in z = 1/t over the
    coefficients in ascending order (the quotient times t^-(N-1))."""
    n = len(p)
    if len(q) != n:
        raise ValueError("the rational form needs P and Q of equal size")
    if t <= 1:
        num = p[n - 1]
        den = q[n - 1]
        for k in range(n - 2, -1, -1):
            num = num * t + p[k]
            den = den * t + q[k]
    else:
        z = 1 / t
        num = p[0]
        den = q[0]
        for k in range(1, n):
            num = num * z + p[k]
            den = den * z + q[k]
    return num / den
