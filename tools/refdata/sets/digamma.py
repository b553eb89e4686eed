"""Digamma psi(x) in long double (64-bit coefficient sets)."""
import mpmath

from core import dataset
from sampling import neighbours

X0 = 1.4616321449683622  # the positive root of psi, rounded to double


@dataset("digamma", function="velth::math::detail::digamma_imp<long double, tag64, ThrowingPolicy>",
         title="psi(x): [1, 2] around the root, the shifts, the asymptotic series and the reflection",
         args="x:double", result="long double", expr="mpmath.digamma(x)",
         reference=lambda x: mpmath.digamma(x))
def digamma_points(rng):
    for _ in range(400):
        yield "1_2", (rng.uniform(1.0, 2.0),)
    for _ in range(300):
        yield "root", (X0 + rng.signed_log_uniform(1e-16, 0.05),)
    yield from (("root", (x,)) for x in neighbours(X0, range(-8, 9)))
    for _ in range(250):
        yield "0_1", (rng.uniform(0.0, 1.0),)
    for _ in range(50):
        yield "0_1", (rng.log_uniform(1e-300, 1e-3),)
    for _ in range(300):
        yield "2_10", (rng.uniform(2.0, 10.0),)
    yield from (("2_10", (x,)) for x in neighbours(10.0, (-3, -2, -1)))
    yield from (("large", (x,)) for x in neighbours(10.0, (0, 1, 2, 3)))
    for _ in range(300):
        yield "large", (rng.log_uniform(10.0, 1e15),)
    # -1 < x < 0 through the upward shifts, x <= -1 through the reflection,
    # and next to the poles.
    for _ in range(200):
        yield "negative_small", (-rng.uniform(0.0, 1.0),)
    for _ in range(400):
        x = -rng.uniform(1.0, 200.0)
        if x != int(x):
            yield "reflection", (x,)
    for _ in range(200):
        n = rng.integer(0, 100)
        yield "near_poles", (-n + rng.signed_log_uniform(1e-12, 1e-2),)
