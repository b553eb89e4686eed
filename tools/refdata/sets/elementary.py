"""Elementary helpers computed in long double (internal routines)."""
import mpmath

from core import dataset
from sampling import neighbours

EPS = 2.0**-63


@dataset("expm1", function="velth::math::detail::expm1_imp<long double>",
         title="e^x - 1 on |x| <= 0.5 (the rational approximation's interval)",
         args="x:double", result="long double", expr="mpmath.expm1(x)",
         reference=lambda x: mpmath.expm1(x))
def expm1_points(rng):
    for _ in range(1500):
        yield "dense", (rng.uniform(-0.5, 0.5),)
    # the outer tenth of the interval, where x*Y and x*P(x)/Q(x) are largest
    # and their roundings add up most
    for _ in range(300):
        yield "outer", (rng.uniform(-0.5, -0.45),)
        yield "outer", (rng.uniform(0.45, 0.5),)
    # the worst point a 20000-point scan of the evaluation found (2.41 ulps)
    yield "outer", (-0.493506212746047,)
    for _ in range(400):
        yield "small", (rng.signed_log_uniform(1e-20, 1e-3),)
    # the ends of the interval (stepping inwards), and both sides of the
    # |x| < eps shortcut
    inwards = (0, 1, 2, 3, 5, 8, 13, 21, 34)
    for end in (0.5, -0.5):
        yield from (("ends", (x,)) for x in neighbours(end, [-k if end > 0 else k for k in inwards]))
    for edge in (EPS, -EPS):
        yield from (("ends", (x,)) for x in neighbours(edge, (0, 1, -1, 2, -2, 4, -4, 16, -16, 256, -256)))
