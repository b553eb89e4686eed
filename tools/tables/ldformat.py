"""Exact rational -> nearest long double (64-bit significand), printed as a C++
literal with 25 significant digits (enough for the literal to map back to the
same long double)."""
from fractions import Fraction


def nearest_long_double(value):
    """Return (mantissa, exponent) with value ~= mantissa * 2**exponent,
    2**63 <= |mantissa| < 2**64, rounded to nearest, ties to even."""
    q = Fraction(value)
    if q == 0:
        return 0, 0
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length() - 64
    while True:
        scaled = q / (Fraction(2) ** e) if e >= 0 else q * (Fraction(2) ** -e)
        if scaled >= 2 ** 64:
            e += 1
        elif scaled < 2 ** 63:
            e -= 1
        else:
            break
    m = scaled.numerator // scaled.denominator
    rem = scaled - m
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 2 ** 64:
        m //= 2
        e += 1
    return sign * m, e


def decimal_digits(mantissa, exponent, digits=25):
    """The exact value mantissa*2**exponent to `digits` significant digits."""
    q = Fraction(mantissa) * (Fraction(2) ** exponent)
    if q == 0:
        return "0.0"
    sign = "-" if q < 0 else ""
    q = abs(q)
    k = 0
    while q >= 10:
        q /= 10
        k += 1
    while q < 1:
        q *= 10
        k -= 1
    scaled = q * 10 ** (digits - 1)
    n = scaled.numerator // scaled.denominator
    if scaled - n >= Fraction(1, 2):
        n += 1
    if n >= 10 ** digits:
        n //= 10
        k += 1
    s = str(n)
    return "%s%s.%se%+d" % (sign, s[0], s[1:], k)


def nearest_long_double_literal(value, digits=25):
    m, e = nearest_long_double(value)
    return decimal_digits(m, e, digits) + "L"
