"""Deterministic argument generation: every argument is a double (or an
integer) fixed before any reference value is computed.

The generator is SplitMix64, so a seed gives the same stream on every Python
version and platform; log-uniform draws are formed in mpmath at a fixed
precision and rounded once to double, so they do not depend on the C library's
exp/log either.
"""
import math
from fractions import Fraction

import mpmath
from mpmath import mp

_MASK = (1 << 64) - 1


class Rng:
    def __init__(self, seed):
        self.state = seed & _MASK

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & _MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & _MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & _MASK
        return z ^ (z >> 31)

    def unit(self):
        """Uniform double in [0, 1), a multiple of 2^-53."""
        return (self.next64() >> 11) * 2.0**-53

    def uniform(self, a, b):
        """Double uniform in [a, b] (IEEE arithmetic, exactly reproducible)."""
        return min(max(a + (b - a) * self.unit(), min(a, b)), max(a, b))

    def log_uniform(self, a, b):
        """Double with log uniform in [log a, log b], 0 < a <= b."""
        if not 0 < a <= b:
            raise ValueError("log_uniform needs 0 < a <= b")
        with mp.workprec(96):
            la, lb = mpmath.log(mpmath.mpf(a)), mpmath.log(mpmath.mpf(b))
            v = mpmath.exp(la + (lb - la) * mpmath.mpf(self.unit()))
        return min(max(to_double(v), a), b)

    def integer(self, lo, hi):
        """Integer uniform in [lo, hi] (inclusive), by rejection."""
        span = hi - lo + 1
        if span <= 0:
            raise ValueError("empty integer range")
        bits = span.bit_length()
        while True:
            r = self.next64() >> (64 - bits) if bits <= 64 else self._bigbits(bits)
            if r < span:
                return lo + r

    def _bigbits(self, bits):
        r = 0
        for _ in range((bits + 63) // 64):
            r = (r << 64) | self.next64()
        return r >> ((bits + 63) // 64 * 64 - bits)

    def sign(self):
        return -1.0 if self.next64() >> 63 else 1.0

    def choice(self, seq):
        return seq[self.integer(0, len(seq) - 1)]

    def signed_log_uniform(self, a, b):
        return self.sign() * self.log_uniform(a, b)


def to_double(v):
    """mpf (or Fraction) -> nearest double, ties to even, denormals included."""
    if isinstance(v, Fraction):
        return float(v)
    sign, man, exp, _ = mpmath.mpf(v)._mpf_
    f = Fraction(int(man)) * (Fraction(2) ** exp)
    return float(-f if sign else f)


def step(x, k):
    """The double k ulps away from x (k may be negative)."""
    direction = math.inf if k > 0 else -math.inf
    for _ in range(abs(k)):
        x = math.nextafter(x, direction)
    return x


def neighbours(x, offsets):
    """x moved by each of the given numbers of ulps, in order."""
    return [step(x, k) for k in offsets]


def ulps_away(x, k):
    """x + k ulp(x) for large k, without stepping one ulp at a time."""
    return x + k * math.ulp(x)
