"""Fit, round and check one registry table."""
import math
import random
import time
import zlib

from mpmath import mp

import ldouble
from ldouble import LD, estrin_form, mpf_of, poly_form, poly_form_negated, rational_form, round_ld, to_fraction
from remez import FitFailure, Problem, certify, lawson, remez


# ---------------------------------------------------------------------------
# Evaluation contexts handed to Table.evaluate

class Constants:
    """K: the table's constants and the C library functions, in one mpmath
    context (LD for the long double simulation, mp for exact work)."""

    def __init__(self, ctx, constants):
        self.ctx = ctx
        for name, value in constants.items():
            setattr(self, name, mpf_of(ctx, value))
        self.exp = ctx.exp
        self.log = ctx.log
        self.sqrt = ctx.sqrt
        self.sin = ctx.sin
        self.cos = ctx.cos
        self.log1p = ctx.log1p
        self.pi = mpf_of(ctx, round_ld(mp.pi)) if ctx is LD else ctx.pi

    def c(self, literal):
        """A decimal literal of the C++ code, rounded to long double."""
        return mpf_of(self.ctx, round_ld(to_fraction(literal)))

    def table(self, name):
        """Another registered table, read from its committed header, evaluated
        in this context: for a form that also uses a second table (for
        example a logarithmic term with J0 from its own tables)."""
        key = (name, id(self.ctx))
        if key not in _TABLE_CACHE:
            import header
            from tables import load_all
            other = load_all()[name]
            arrays, _ = header.parse(other)
            _TABLE_CACHE[key] = TableValues([mpf_of(self.ctx, v) for v in arrays["P"]],
                                            [mpf_of(self.ctx, v) for v in arrays.get("Q", [])], other.scheme)
        return _TABLE_CACHE[key]


_TABLE_CACHE = {}


class TableValues:
    """T: evaluation of the table (P, Q as lists of values of one context) in
    its scheme."""

    def __init__(self, P, Q, scheme):
        self.p = P
        self.q = Q
        self.scheme = scheme

    def P(self, t):
        if self.scheme == "estrin":
            return estrin_form(self.p, t)
        return poly_form(self.p, t)

    def Q(self, t):
        return poly_form(self.q, t)

    def P_neg(self, t):
        return poly_form_negated(self.p, t)

    def Q_neg(self, t):
        return poly_form_negated(self.q, t)

    def R(self, t):
        if not self.q:
            return self.P(t)
        if self.scheme == "rational":
            return rational_form(self.p, self.q, t)
        return poly_form(self.p, t) / poly_form(self.q, t)


class Probe:
    """T in exact arithmetic with the quotient replaced by a given value: two
    probes give A(x) and B(x) of f = A + B*P/Q."""

    def __init__(self, value):
        self.value = value

    def P(self, t):
        return self.value

    P_neg = R = P

    def Q(self, t):
        return mp.one

    Q_neg = Q


# ---------------------------------------------------------------------------
# Fitting problem

def make_target(table):
    """target(t) -> (F, W): the fitted part's target and the weight that turns
    its error into the relative error of f, at dps + guard digits."""
    K = Constants(mp, table.constants)
    a, b = table.t_interval()
    mid = (a + b) / 2
    guard = table.guard

    def direct(t):
        x = table.x_of_t(t)
        A = table.evaluate(x, Probe(mp.zero), K)
        B = table.evaluate(x, Probe(mp.one), K) - A
        C = table.evaluate(x, Probe(mp.mpf(2)), K) - A
        if abs(C - 2 * B) > mp.mpf(10) ** (-mp.dps // 2) * (abs(A) + abs(B)):
            raise ValueError("%s: the form is not affine in P/Q; give part(t) and weight(t) "
                             "(target of the fitted part, and d f/d(P/Q) divided by f)" % table.name)
        fx = table.f(x)
        if B == 0 and fx == 0:
            raise ZeroDivisionError
        if B == 0:
            return mp.zero, mp.zero  # no weight: the table does not reach f here
        return (fx - A) / B, B / fx

    def target(t):
        with mp.workdps(mp.dps + guard):
            t = mp.mpf(t)
            if table.part is not None:
                F = table.part(t)
                W = table.weight(t) if table.weight is not None else None
                if W is None:
                    _, W = direct(t)
            else:
                try:
                    F, W = direct(t)
                except ZeroDivisionError:
                    # Removable singularity at t: its limit, taken just inside.
                    delta = mp.mpf(10) ** (-(mp.dps - guard + 10)) * max(1, abs(b - a))
                    F, W = direct(t + delta if t <= mid else t - delta)
        return +F, +W

    return target


def build_problem(table, fixed=None):
    mp.dps = table.dps
    a, b = table.t_interval()
    fixed_mp = {key: mpf_of(mp, v) for key, v in (fixed or table.fixed).items()}
    return Problem(a, b, table.sizes, fixed_mp, make_target(table), table.grid)


# ---------------------------------------------------------------------------
# Fit pipeline

class FitResult:
    def __init__(self):
        self.P = None          # exact long double values (Fractions)
        self.Q = None
        self.exact_error = None
        self.unrounded_error = None
        self.plain_rounded_error = None
        self.rounding = ""
        self.method = ""
        self.seconds = 0.0
        self.sim = None


def solve(pb, log, start=None, weights=None):
    """Minimax solution of pb: the Remez exchange, accepted when it converged
    and passes the optimality check that does not rely on the Haar
    condition; otherwise Lawson's algorithm on the linearised problem.
    Returns (P, Q, max error on the grid, how, Lawson weights)."""
    quiet = (lambda *a: None)
    best = None
    how = []
    try:
        P, Q, info = remez(pb, log=log or quiet)
        best = (P, Q, info["max"])
        if info["converged"]:
            ok, lam = certify(pb, P, Q, info["reference"])
            if ok:
                # The multipliers are the optimal weights of Lawson's iteration:
                # they start the refits of the greedy rounding close to the end.
                m = len(pb.t)
                w = [0.0] * m
                total = float(mp.fsum(lam))
                for j, l in zip(info["reference"], lam):
                    w[j] = 0.99 * float(l) / total
                w = [v + 0.01 / m for v in w]
                return P, Q, info["max"], "Remez exchange, %d iterations, optimality checked" \
                    % info["iterations"], w
            how.append("Remez levelled at %s but is not optimal" % mp.nstr(info["max"], 4))
        else:
            how.append("Remez: %s" % info.get("failure", "no convergence"))
    except FitFailure as exc:
        how.append("Remez failed: %s" % exc)
    if best is None:
        P, Q = start if start else pb.assemble([mp.zero] * len(pb.free))
    else:
        P, Q = best[0], best[1]
        if start and pb.max_error(*start, refine=False) < best[2]:
            P, Q = start
    if weights is None and best is not None and "reference" in info:
        m = len(pb.t)
        ref = set(info["reference"])
        weights = [0.99 / len(ref) if j in ref else 0.01 / m for j in range(m)]
    P2, Q2, linfo = lawson(pb, P, Q, weights=weights, log=log)
    if best is None or linfo["max"] < best[2]:
        how.append("Lawson polish (%d iterations)%s" % (linfo["lawson_iterations"],
                                                        " finished by the exact exchange" if linfo["exact"] else ""))
        return P2, Q2, linfo["max"], "; ".join(how), linfo["weights"]
    how.append("Lawson did not improve it")
    return best[0], best[1], best[2], "; ".join(how), linfo["weights"]


def _round_all(table, P, Q):
    P = [mpf_of(mp, round_ld(to_fraction(v), table.rounding_bits(("P", k)))) for k, v in enumerate(P)]
    Q = [mpf_of(mp, round_ld(to_fraction(v), table.rounding_bits(("Q", k)))) for k, v in enumerate(Q)]
    return P, Q


def fit(table, log=print):
    """Fit the free coefficients, round them to long double and return a
    FitResult with the exact-arithmetic error of the rounded table."""
    start = time.time()
    res = FitResult()
    mp.dps = table.dps
    if table.coefficients is not None:
        values = table.coefficients()
        pb = build_problem(table, fixed={})
        res.P = [round_ld(to_fraction(v)) for v in values["P"]]
        res.Q = [round_ld(to_fraction(v)) for v in values.get("Q", [])]
        P = [mpf_of(mp, v) for v in res.P]
        Q = [mpf_of(mp, v) for v in res.Q]
        res.exact_error = pb.max_error(P, Q)
        res.method = "coefficients from their formula, rounded to nearest"
        res.seconds = time.time() - start
        return res

    pb = build_problem(table)
    log("%s: %d free coefficients (%s), grid %d, %d digits"
        % (table.name, len(pb.free), ", ".join("%s[%d]" % k for k in pb.free), len(pb.t), mp.dps))
    P, Q, emax, how, weights = solve(pb, log)
    res.unrounded_error = pb.max_error(P, Q)
    log("  optimum before rounding: %s (%s)" % (mp.nstr(res.unrounded_error, 6), how))
    methods = [how]

    # Rounding to long double.
    Pr, Qr = _round_all(table, P, Q)
    plain = pb.max_error(Pr, Qr)
    res.plain_rounded_error = plain
    log("  rounded to nearest: %s" % mp.nstr(plain, 6))
    chosen = (Pr, Qr, plain, "each coefficient rounded to nearest")
    if table.rounding == "auto" and plain > res.unrounded_error * mp.mpf("1.05") and pb.free:
        Pg, Qg = list(P), list(Q)
        cur = pb
        order = sorted(pb.free, key=lambda key: (key[1], key[0]))
        for key in order:
            arr, k = key
            seq = Pg if arr == "P" else Qg
            seq[k] = mpf_of(mp, round_ld(to_fraction(seq[k]), table.rounding_bits(key)))
            cur = cur.with_fixed({key: seq[k]})
            if cur.free:
                Pg, Qg, _, how, weights = solve(cur, None, start=(Pg, Qg), weights=weights)
                log("  %s[%d] rounded, rest refitted: %s (%s)"
                    % (arr, k, mp.nstr(cur.max_error(Pg, Qg, refine=False), 6), how))
        greedy = pb.max_error(Pg, Qg)
        log("  greedy rounding: %s" % mp.nstr(greedy, 6))
        if greedy < plain:
            chosen = (Pg, Qg, greedy, "greedy, one coefficient at a time from the lowest power, the rest refitted")
    res.P = [to_fraction(v) for v in chosen[0]]
    res.Q = [to_fraction(v) for v in chosen[1]]
    res.exact_error = chosen[2]
    res.rounding = chosen[3]
    res.method = "; ".join(methods)
    res.seconds = time.time() - start
    return res


def exact_error(table, P, Q):
    """Max relative error of f in exact arithmetic with the given long double
    coefficients (grid plus golden-section refinement)."""
    pb = build_problem(table, fixed={})
    return pb.max_error([mpf_of(mp, v) for v in P], [mpf_of(mp, v) for v in Q])


# ---------------------------------------------------------------------------
# Long double simulation

def sample_points(table, n=None):
    """Deterministic check arguments (doubles): the interval ends, random
    doubles on the interval and log-spaced small |x|."""
    n = n or table.samples
    lo, hi = (float(v) for v in table.sample_interval)
    rng = random.Random(zlib.crc32(table.name.encode()))
    pts = [v for v in (lo, hi) if math.isfinite(v)]
    n_log = n // 5
    n_rand = n - n_log - len(pts)
    for _ in range(n_rand):
        v = rng.uniform(lo, hi)
        if lo <= v <= hi:
            pts.append(v)
    sides = []
    if hi > 0:
        sides.append((1.0, max(table.small, lo if lo > 0 else 0.0), hi))
    if lo < 0:
        sides.append((-1.0, max(table.small, -hi if hi < 0 else 0.0), -lo))
    for sign, bottom, top in sides:
        if not (math.isfinite(top) and top > bottom > 0):
            continue
        count = n_log // len(sides)
        a, b = math.log(bottom), math.log(top)
        for i in range(count):
            v = sign * math.exp(a + (b - a) * i / max(1, count - 1))
            if lo <= v <= hi:
                pts.append(v)
    return pts


def simulate(table, P, Q, n=None):
    """Max error of the long double evaluation in units of 2^-64 relative,
    with the argument where it occurs."""
    T = TableValues([mpf_of(LD, v) for v in P], [mpf_of(LD, v) for v in Q], table.scheme)
    K = Constants(LD, table.constants)
    worst, worst_x, worst_ulp = 0.0, None, 0.0
    pts = sample_points(table, n)
    scale = mp.mpf(2) ** 64
    with mp.workdps(40):
        for x in pts:
            y = table.evaluate(LD.mpf(x), T, K)
            ref = table.f(mp.mpf(x))
            if ref == 0:
                continue
            diff = abs(mp.mpf(y) - ref)
            err = float(diff / abs(ref) * scale)
            if err > worst:
                worst, worst_x = err, x
            # The same error in ulps of the exact result (an ulp is 2^-63 to
            # 2^-64 relative, by where |f| lies within its binade).
            ulp = mp.ldexp(1, int(mp.floor(mp.log(abs(ref), 2))) - 63)
            worst_ulp = max(worst_ulp, float(diff / ulp))
    return {"max_ulps": worst, "at": worst_x, "count": len(pts), "max_result_ulps": worst_ulp}
