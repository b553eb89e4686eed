"""Weighted minimax fitting of polynomials and rationals P/Q with some
coefficients held fixed.

The quantity minimised is  max_t |W(t) * (P(t)/Q(t) - F(t))|  over a dense
grid, where F is the target of the fitted part and W turns its error into
the relative error of the final function value (W = B/f for a final value
f = A + B*P/Q). All arithmetic is in the global mpmath context `mp` at the
caller's working precision, except the inner iteration of the Lawson polish,
which runs in double precision on an orthonormalised, rescaled problem whose
residual is O(1).

Two solvers:
  remez()   rational Remez exchange with the linearised levelled equations
            W*(P - F*Q) = (-1)^i * E * Q_old at n+1 reference points;
  lawson()  Lawson's iteratively reweighted least squares on the linearised
            problem  min max |W*(P - F*Q)/Q0|  (exactly linear for fixed Q0),
            repeated with Q0 updated. It needs no Haar condition, so it also
            finds the optimum when fixed coefficients leave the remaining
            basis non-Haar, where the exchange can level at a worse value.
"""
import math
import operator

from mpmath import mp


class FitFailure(Exception):
    pass


def polyval(c, t):
    """Horner at the working precision (exact for the purpose of the fit)."""
    acc = c[-1]
    for k in range(len(c) - 2, -1, -1):
        acc = acc * t + c[k]
    return acc


class Problem:
    """A weighted fitting problem on [a, b] in the table variable t.

    sizes: (number of P coefficients, number of Q coefficients or 0);
    fixed: {("P", k) or ("Q", k): value} held exactly (mpf);
    target(t) -> (F, W): the fitted part's target and the weight at t.
    Points where W is 0 carry no error and are left out of the grid.
    """

    def __init__(self, a, b, sizes, fixed, target, grid_size=3000):
        self.a = mp.mpf(a)
        self.b = mp.mpf(b)
        self.np, self.nq = sizes
        self.fixed = dict(fixed)
        self.target = target
        for (arr, k) in self.fixed:
            n = self.np if arr == "P" else self.nq
            if not 0 <= k < n:
                raise ValueError("fixed coefficient %s[%d] outside the table" % (arr, k))
        self.free = [("P", k) for k in range(self.np) if ("P", k) not in self.fixed]
        self.free += [("Q", k) for k in range(self.nq) if ("Q", k) not in self.fixed]
        if self.nq and not any(v != 0 for v in self.fixed.values()):
            raise ValueError("a rational fit needs a normalisation (a nonzero fixed coefficient)")
        mid = (self.a + self.b) / 2
        half = (self.b - self.a) / 2
        m = grid_size
        ts = [mid - half * mp.cos(mp.pi * j / (m - 1)) for j in range(m)]
        ts[0], ts[-1] = self.a, self.b
        self.t, self.F, self.W = [], [], []
        for t in ts:
            F, W = target(t)
            if W != 0:
                self.t.append(t)
                self.F.append(F)
                self.W.append(W)
        if len(self.t) < 2 * (len(self.free) + 2):
            raise ValueError("grid too small for %d free coefficients" % len(self.free))

    # -- coefficients ------------------------------------------------------
    def assemble(self, values):
        """Full P and Q coefficient lists from the free values."""
        P = [mp.zero] * self.np
        Q = [mp.zero] * self.nq
        for (arr, k), v in self.fixed.items():
            (P if arr == "P" else Q)[k] = v
        for (arr, k), v in zip(self.free, values):
            (P if arr == "P" else Q)[k] = v
        return P, Q

    def free_values(self, P, Q):
        return [(P if arr == "P" else Q)[k] for (arr, k) in self.free]

    def with_fixed(self, extra):
        """A copy of this problem with more coefficients fixed (same grid)."""
        other = object.__new__(Problem)
        other.__dict__.update(self.__dict__)
        other.fixed = dict(self.fixed)
        other.fixed.update(extra)
        other.free = [key for key in self.free if key not in extra]
        return other

    # -- errors --------------------------------------------------------------
    def ratio(self, P, Q, t):
        return polyval(P, t) / polyval(Q, t) if self.nq else polyval(P, t)

    def errors(self, P, Q):
        return [w * (self.ratio(P, Q, t) - f) for t, f, w in zip(self.t, self.F, self.W)]

    def error_at(self, P, Q, t):
        F, W = self.target(t)
        return W * (self.ratio(P, Q, t) - F)

    def max_error(self, P, Q, refine=True):
        """Max |error| on the grid, each local maximum near the top refined by
        golden-section search between its grid neighbours."""
        e = self.errors(P, Q)
        a = [abs(v) for v in e]
        emax = max(a)
        if not refine:
            return emax
        best = emax
        m = len(a)
        for j in range(m):
            left = a[j - 1] if j > 0 else mp.zero
            right = a[j + 1] if j + 1 < m else mp.zero
            if a[j] < left or a[j] < right or a[j] < emax / 2:
                continue
            lo = self.t[j - 1] if j > 0 else self.t[j]
            hi = self.t[j + 1] if j + 1 < m else self.t[j]
            best = max(best, self._golden(P, Q, lo, hi))
        return best

    def _golden(self, P, Q, lo, hi, iterations=40):
        return self.locate(P, Q, lo, hi, iterations)[1]

    def locate(self, P, Q, lo, hi, iterations=40):
        """(t, |error|) of the largest |error| in [lo, hi] by golden-section
        search; the ends themselves are candidates too."""
        g = (mp.sqrt(5) - 1) / 2
        cands = [(abs(self.error_at(P, Q, lo)), lo), (abs(self.error_at(P, Q, hi)), hi)]
        c = hi - g * (hi - lo)
        d = lo + g * (hi - lo)
        fc = abs(self.error_at(P, Q, c))
        fd = abs(self.error_at(P, Q, d))
        cands += [(fc, c), (fd, d)]
        for _ in range(iterations):
            if fc > fd:
                hi, d, fd = d, c, fc
                c = hi - g * (hi - lo)
                fc = abs(self.error_at(P, Q, c))
                cands.append((fc, c))
            else:
                lo, c, fc = c, d, fd
                d = lo + g * (hi - lo)
                fd = abs(self.error_at(P, Q, d))
                cands.append((fd, d))
        e, t = max(cands, key=lambda p: p[0])
        return t, e


# ---------------------------------------------------------------------------
# Remez exchange

def _levelled(pb, ref, signs=None):
    return _levelled_at(pb, [(pb.t[j], pb.F[j], pb.W[j]) for j in ref], signs)


def _levelled_at(pb, pts, signs=None):
    """Solve W*(P - F*Q) = s_i*E*Q_old at the reference points (t, F, W),
    iterating Q_old."""
    n = len(pb.free)
    q_old = [mp.one] * len(pts)
    for _ in range(40):
        A = mp.matrix(n + 1, n + 1)
        rhs = mp.matrix(n + 1, 1)
        for i, (t, F, W) in enumerate(pts):
            s = signs[i] if signs else (1 if i % 2 == 0 else -1)
            for c, (arr, k) in enumerate(pb.free):
                if arr == "P":
                    A[i, c] = W * t ** k
                else:
                    A[i, c] = -W * F * t ** k
            A[i, n] = -s * q_old[i]
            fix = mp.zero if pb.nq else -F  # a polynomial is a quotient with Q = 1
            for (arr, k), v in pb.fixed.items():
                fix += v * t ** k if arr == "P" else -F * v * t ** k
            rhs[i] = -W * fix
        sol = mp.lu_solve(A, rhs)
        values = [sol[c] for c in range(n)]
        E = sol[n]
        P, Q = pb.assemble(values)
        if not pb.nq:
            return P, Q, E
        q_new = [polyval(Q, t) for (t, _, _) in pts]
        change = max(abs(a / b - 1) for a, b in zip(q_new, q_old))
        q_old = q_new
        if change <= mp.mpf(10) ** (-(mp.dps * 3 // 4)):
            break
    return P, Q, E


def _exchange(e, need):
    """One extremum per sign run of e, then drop the smallest to keep `need`
    alternating points. None if the error alternates too few times."""
    cands = []
    sign = 0
    for j, v in enumerate(e):
        s = 1 if v > 0 else (-1 if v < 0 else 0)
        if s == 0:
            continue
        if s != sign:
            cands.append(j)
            sign = s
        elif abs(v) > abs(e[cands[-1]]):
            cands[-1] = j
    if len(cands) < need:
        return None
    while len(cands) > need:
        if len(cands) - need == 1:
            if abs(e[cands[0]]) < abs(e[cands[-1]]):
                cands.pop(0)
            else:
                cands.pop()
            continue
        k = min(range(len(cands)), key=lambda i: abs(e[cands[i]]))
        if k == 0 or k == len(cands) - 1:
            cands.pop(k)
        else:
            cands.pop(k)
            # cands[k-1] and cands[k] now have the same sign: keep the larger
            if abs(e[cands[k - 1]]) < abs(e[cands[k]]):
                cands.pop(k - 1)
            else:
                cands.pop(k)
    return cands


def remez(pb, maxit=40, tol=1e-7, log=None, refine=True):
    """Rational Remez exchange. Returns (P, Q, info) for the best iterate;
    info['converged'] tells whether the levelled error reached the grid max."""
    n = len(pb.free)
    need = n + 1
    m = len(pb.t)
    mid = (pb.a + pb.b) / 2
    half = (pb.b - pb.a) / 2
    ref = []
    for i in range(need):
        target = mid - half * mp.cos(mp.pi * i / n) if n else mid
        j = min(range(m), key=lambda jj: abs(pb.t[jj] - target))
        while j in ref:
            j += 1
        ref.append(min(j, m - 1))
    ref = sorted(set(ref))
    while len(ref) < need:  # weights vanishing at an end squeezed two points together
        gaps = [ref[i + 1] - ref[i] for i in range(len(ref) - 1)]
        i = max(range(len(gaps)), key=lambda ii: gaps[ii])
        ref.insert(i + 1, (ref[i] + ref[i + 1]) // 2)
    best = None
    info = {"iterations": 0, "converged": False, "level": None}
    for it in range(maxit):
        info["iterations"] = it + 1
        try:
            P, Q, E = _levelled(pb, ref)
        except ZeroDivisionError:
            info["failure"] = "singular levelled system"
            break
        e = pb.errors(P, Q)
        emax = max(abs(v) for v in e)
        if best is None or emax < best[2]:
            best = (P, Q, emax)
            info["level"] = abs(E)
            info["reference"] = list(ref)
        if log:
            log("  remez %2d: level %s, max %s" % (it + 1, mp.nstr(abs(E), 6), mp.nstr(emax, 6)))
        if emax - abs(E) <= tol * emax:
            info["converged"] = True
            break
        new = _exchange(e, need)
        if new is None:
            info["failure"] = "error alternates fewer than %d times" % need
            break
        if new == ref:
            info["failure"] = "reference did not move"
            break
        ref = new
    if best is None:
        raise FitFailure(info.get("failure", "remez failed"))
    info["max"] = best[2]
    if info["converged"] and refine:
        _refine_continuous(pb, best, info, tol, log)
    return best[0], best[1], info


def _refine_continuous(pb, best, info, tol, log):
    """Second phase: move each reference point from its grid point to the
    true local extremum (golden section between the grid neighbours) and
    re-level, so that the result is the optimum on the interval rather
    than on the grid."""
    P, Q, _ = best
    ref = info["reference"]
    m = len(pb.t)
    need = len(ref)
    for it in range(8):
        e = pb.errors(P, Q)
        idx = _exchange(e, need) or ref
        pts = []
        top = max(abs(v) for v in e)
        for j in idx:
            lo = pb.t[max(j - 1, 0)]
            hi = pb.t[min(j + 1, m - 1)]
            t, v = pb.locate(P, Q, lo, hi)
            top = max(top, v)
            F, W = pb.target(t)
            pts.append((t, F, W))
        if log:
            log("  refine %d: level %s, max %s" % (it + 1, mp.nstr(abs(info["level"]), 8), mp.nstr(top, 8)))
        if top - abs(info["level"]) <= tol * top and it > 0:
            break
        try:
            P2, Q2, E = _levelled_at(pb, pts)
        except ZeroDivisionError:
            break
        P, Q = P2, Q2
        info["level"] = abs(E)
        info["continuous"] = True
    info["max"] = top
    best[0][:] = P
    best[1][:] = Q


def _columns_at(pb, Q, idx):
    """Rows of the linearised problem at grid points idx: the derivative of
    W*(P - F*Q)/Q0 with respect to each free coefficient, Q0 = Q."""
    rows = []
    for j in idx:
        t, F, W = pb.t[j], pb.F[j], pb.W[j]
        q0 = polyval(Q, t) if pb.nq else mp.one
        rows.append([(W * t ** k if arr == "P" else -W * F * t ** k) / q0 for (arr, k) in pb.free])
    return rows


def certify(pb, P, Q, ref):
    """Optimality check of a levelled solution without the Haar condition.

    The solution is optimal for the linearised problem (to the levelling
    tolerance) iff some convex combination of s_i*g_i over the reference
    points vanishes (s_i the error sign, g_i the row of the linearised
    problem): then no correction lowers all extremal errors at once
    (Kolmogorov's criterion, Gordan's alternative). Solves for those
    multipliers; returns (ok, multipliers)."""
    n = len(pb.free)
    if len(ref) != n + 1:
        return False, None
    rows = _columns_at(pb, Q, ref)
    signs = [1 if pb.W[j] * (pb.ratio(P, Q, pb.t[j]) - pb.F[j]) > 0 else -1 for j in ref]
    A = mp.matrix(n + 1, n + 1)
    rhs = mp.matrix(n + 1, 1)
    for i in range(n + 1):
        for k in range(n):
            A[k, i] = signs[i] * rows[i][k]
        A[n, i] = 1
    rhs[n] = 1
    try:
        lam = mp.lu_solve(A, rhs)
    except ZeroDivisionError:
        return False, None
    lam = [lam[i] for i in range(n + 1)]
    return min(lam) > 0, lam


# ---------------------------------------------------------------------------
# Lawson polish

def _mgs(cols):
    """Modified Gram-Schmidt with one reorthogonalisation: cols = U*R."""
    n = len(cols)
    U = []
    R = [[mp.zero] * n for _ in range(n)]
    for j in range(n):
        v = list(cols[j])
        for _ in range(2):
            for i in range(j):
                r = mp.fdot(U[i], v)
                R[i][j] += r
                ui = U[i]
                v = [a - r * b for a, b in zip(v, ui)]
        nrm = mp.sqrt(mp.fdot(v, v))
        if nrm == 0:
            raise FitFailure("dependent columns in the linearised problem")
        R[j][j] = nrm
        U.append([a / nrm for a in v])
    return U, R


def _cholesky_solve(G, g):
    n = len(g)
    L = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(i + 1):
            s = G[i][j] - sum(L[i][k] * L[j][k] for k in range(j))
            if i == j:
                if s <= 0:
                    s = 1e-300
                L[i][i] = math.sqrt(s)
            else:
                L[i][j] = s / L[j][j]
    y = [0.0] * n
    for i in range(n):
        y[i] = (g[i] - sum(L[i][k] * y[k] for k in range(i))) / L[i][i]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (y[i] - sum(L[k][i] * x[k] for k in range(i + 1, n))) / L[i][i]
    return x


def lawson_double(r, cols, weights=None, maxit=1500, gap=1e-3):
    """min_z max_j |r_j + sum_a cols[a][j] z_a| by Lawson's algorithm in double
    precision; cols are orthonormal. Returns (z, weights, max, lower bound,
    iterations). sqrt(sum u*res^2) with sum u = 1 at the weighted least-squares
    solution is a lower bound of the minimax value, which certifies the gap.

    Weights that fall below 1e-17 of the largest drop out of the normal
    equations (they no longer change them in double precision); a point
    whose residual exceeds the current lower bound is put back with a small
    weight, so no future extremal point is lost."""
    m = len(r)
    n = len(cols)
    u = list(weights) if weights else [1.0 / m] * m
    s = sum(u)
    u = [x / s for x in u]
    best_z, best_max, best_lb = None, float("inf"), 0.0
    active = [j for j in range(m) if u[j] > 0]
    it = 0
    for it in range(1, maxit + 1):
        acols = [[c[j] for j in active] for c in cols]
        ar = [r[j] for j in active]
        au = [u[j] for j in active]
        G = [[0.0] * n for _ in range(n)]
        g = [0.0] * n
        for a in range(n):
            ua = list(map(operator.mul, au, acols[a]))
            g[a] = -sum(map(operator.mul, ua, ar))
            for b in range(a + 1):
                G[a][b] = G[b][a] = sum(map(operator.mul, ua, acols[b]))
        z = _cholesky_solve(G, g)
        res = list(r)
        for a in range(n):
            za = z[a]
            res = [x + za * c for x, c in zip(res, cols[a])]
        emax = max(map(abs, res))
        lb = math.sqrt(math.fsum(u[j] * res[j] * res[j] for j in active))
        best_lb = max(best_lb, lb)
        if emax < best_max:
            best_z, best_max = z, emax
        if best_max - best_lb <= gap * best_max:
            break
        for j in active:
            u[j] *= abs(res[j])
        s = math.fsum(u[j] for j in active)
        top = 0.0
        for j in active:
            u[j] /= s
            top = max(top, u[j])
        floor = 1e-17 * top
        for j in range(m):
            if u[j] <= floor:
                u[j] = 1e-6 * top if abs(res[j]) > lb else 0.0
        active = [j for j in range(m) if u[j] > 0]
    return best_z, u, best_max, best_lb, it


def _gauss_solve(A, b):
    """Dense solve with partial pivoting (double); None if singular."""
    n = len(b)
    M = [list(row) + [b[i]] for i, row in enumerate(A)]
    for c in range(n):
        p = max(range(c, n), key=lambda i: abs(M[i][c]))
        if M[p][c] == 0:
            return None
        M[c], M[p] = M[p], M[c]
        piv = M[c][c]
        for i in range(c + 1, n):
            f = M[i][c] / piv
            if f:
                Mi, Mc = M[i], M[c]
                for k in range(c, n + 1):
                    Mi[k] -= f * Mc[k]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (M[i][n] - sum(M[i][k] * x[k] for k in range(i + 1, n))) / M[i][i]
    return x


def exchange_double(r, cols, start, maxit=3000):
    """Exact discrete minimax  min_z max_j |r_j + sum_a cols[a][j] z_a|  by the
    exchange (simplex) method on its dual: maximise sum_j y_j*r_j subject to
    sum_j y_j*g_j = 0, sum_j |y_j| = 1. A basis is n+1 signed points; its
    dual prices are the correction z and the level h, and the point of
    largest residual enters while the ratio test keeps the weights
    nonnegative. Needs no Haar condition. Starts from the n+1 points
    `start`. Returns (z, level, basis, weights) or None."""
    m = len(r)
    n = len(cols)
    # A point where every column vanishes (a fixed coefficient alone decides
    # the error there, as at t = 0 with P[0] and Q[0] held) bounds the level
    # from below but does not constrain z: it stays out of the exchange.
    live = [j for j in range(m) if max(abs(cols[a][j]) for a in range(n)) > 1e-13]
    dead = sorted(set(range(m)) - set(live))
    idx = [j for j in start if j in set(live)][: n + 1]
    if len(idx) < n + 1:
        return None
    gcol = lambda j: [cols[a][j] for a in range(n)]
    # Initial feasible basis: the null vector of the n x (n+1) matrix [g_j].
    A = [[cols[a][idx[i]] for i in range(n)] for a in range(n)]
    mu = _gauss_solve(A, [-cols[a][idx[n]] for a in range(n)])
    if mu is None:
        return None
    lam = mu + [1.0]
    total = sum(abs(v) for v in lam)
    sig = [1.0 if v >= 0 else -1.0 for v in lam]
    y = [abs(v) / total for v in lam]
    basis = list(zip(idx, sig))
    h = -float("inf")
    z = [0.0] * n
    for _ in range(maxit):
        B = [[0.0] * (n + 1) for _ in range(n + 1)]  # B[row][col]
        for i, (j, sg) in enumerate(basis):
            gj = gcol(j)
            for a in range(n):
                B[a][i] = sg * gj[a]
            B[n][i] = 1.0
        cB = [sg * r[j] for (j, sg) in basis]
        BT = [[B[col][row] for col in range(n + 1)] for row in range(n + 1)]
        pi = _gauss_solve(BT, cB)
        if pi is None:
            return None
        z = [-v for v in pi[:n]]
        h = pi[n]
        res = list(r)
        for a in range(n):
            za = z[a]
            res = [x + za * c for x, c in zip(res, cols[a])]
        k = max(live, key=lambda jj: abs(res[jj]))
        if abs(res[k]) <= h * (1 + 1e-13) + 1e-300:
            return z, max([h] + [abs(r[j]) for j in dead]), basis, y
        sk = 1.0 if res[k] > 0 else -1.0
        a_in = [sk * v for v in gcol(k)] + [1.0]
        w = _gauss_solve(B, a_in)
        if w is None:
            return None
        ratios = [(y[i] / w[i], i) for i in range(n + 1) if w[i] > 1e-14]
        if not ratios:
            return None
        theta, leave = min(ratios)
        y = [y[i] - theta * w[i] for i in range(n + 1)]
        y[leave] = theta
        basis[leave] = (k, sk)
    return z, max([h] + [abs(r[j]) for j in dead]), basis, y


def _peaks(weights, count):
    """Indices of the `count` largest local maxima of the weights (filled up
    with the next largest weights)."""
    m = len(weights)
    peaks = [j for j in range(m) if weights[j] > 0
             and (j == 0 or weights[j] >= weights[j - 1]) and (j == m - 1 or weights[j] >= weights[j + 1])]
    peaks.sort(key=lambda j: -weights[j])
    chosen = peaks[:count]
    if len(chosen) < count:
        rest = sorted((j for j in range(m) if j not in chosen), key=lambda j: -weights[j])
        chosen += rest[: count - len(chosen)]
    return sorted(chosen)


def lawson(pb, P, Q, outer=6, weights=None, log=None, gap=1e-3):
    """Polish (P, Q) to the minimax optimum of the linearised problem
    min max |W*(P - F*Q)/Q0| with the fixed coefficients of pb held, Q0 the
    current Q, and repeat with Q0 updated. Each pass runs Lawson's algorithm
    to within `gap`, then finishes exactly with the exchange method started
    from Lawson's heaviest points. Returns (P, Q, info)."""
    info = {"lawson_iterations": 0, "exact": False}
    prev = None
    n = len(pb.free)
    for o in range(outer):
        Q0 = [polyval(Q, t) for t in pb.t] if pb.nq else [mp.one] * len(pb.t)
        cols = []
        for (arr, k) in pb.free:
            if arr == "P":
                cols.append([w * t ** k / q0 for t, w, q0 in zip(pb.t, pb.W, Q0)])
            else:
                cols.append([-w * f * t ** k / q0 for t, f, w, q0 in zip(pb.t, pb.F, pb.W, Q0)])
        r0 = [w * (polyval(P, t) - f * q0) / q0 for t, f, w, q0 in zip(pb.t, pb.F, pb.W, Q0)]
        U, R = _mgs(cols)
        # Least-squares correction in full precision first: the residual that
        # reaches the double-precision iteration is then already at the level
        # of the minimax error, and its rescaled form is O(1).
        z_ls = [-mp.fdot(U[a], r0) for a in range(n)]
        r1 = list(r0)
        for a in range(n):
            r1 = [x + z_ls[a] * c for x, c in zip(r1, U[a])]
        scale = max(abs(x) for x in r1)
        if scale == 0:
            break
        rd = [float(x / scale) for x in r1]
        Ud = [[float(c) for c in col] for col in U]
        # Lawson to a few percent, then the exact exchange from its heaviest
        # points; should the exchange fail, Lawson alone to within `gap`.
        z, weights, dmax, dlb, its = lawson_double(rd, Ud, weights, gap=0.05, maxit=400)
        info["lawson_iterations"] += its
        how = "%d Lawson iterations" % its
        live = [w if max(abs(c[j]) for c in Ud) > 1e-13 else 0.0 for j, w in enumerate(weights)]
        ex = exchange_double(rd, Ud, _peaks(live, n + 1))
        if ex is not None and max(abs(v) for v in _residual(rd, Ud, ex[0])) <= dmax:
            z, dlb = ex[0], ex[1]
            dmax = max(abs(v) for v in _residual(rd, Ud, z))
            info["exact"] = True
            how += " + exchange"
        else:
            z, weights, dmax, dlb, its2 = lawson_double(rd, Ud, weights, gap=gap)
            info["lawson_iterations"] += its2
            how = "%d Lawson iterations (exchange failed)" % (its + its2)
        ztot = [z_ls[a] + scale * mp.mpf(z[a]) for a in range(n)]
        delta = [mp.zero] * n
        for i in range(n - 1, -1, -1):
            delta[i] = (ztot[i] - mp.fsum(R[i][k] * delta[k] for k in range(i + 1, n))) / R[i][i]
        values = [v + d for v, d in zip(pb.free_values(P, Q), delta)]
        P, Q = pb.assemble(values)
        emax = max(abs(v) for v in pb.errors(P, Q))
        info["max"] = emax
        info["lower_bound"] = mp.mpf(dlb) * scale
        if log:
            log("  polish %d: %s, max %s (linearised lower bound %s)"
                % (o + 1, how, mp.nstr(emax, 6), mp.nstr(info["lower_bound"], 6)))
        if not pb.nq:
            break  # exactly linear: one pass is the answer
        if prev is not None and abs(prev - emax) <= emax * mp.mpf("1e-6"):
            break
        prev = emax
    info["weights"] = weights
    return P, Q, info


def _residual(r, cols, z):
    res = list(r)
    for a in range(len(cols)):
        za = z[a]
        res = [x + za * c for x, c in zip(res, cols[a])]
    return res
