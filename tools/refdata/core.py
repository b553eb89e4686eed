"""Reference-data machinery: dataset registry, confirmed mpmath evaluation,
exact rounding to long double and the tests/data/<name>.tsv writer.

A value is written only after it has been computed at two working precisions
(2x and 3x the confirmation target) that agree to `bits` bits relative; on
disagreement both precisions are doubled, up to `max_prec`, and the generator
stops with an error naming the point if they never agree. An optional exact
evaluation (`exact=`) must agree with the mpmath value too.
"""
import math
import multiprocessing
import os
import struct
import zlib
from fractions import Fraction

import mpmath
from mpmath import mp

ARG_KINDS = ("unsigned", "int", "float", "double", "long double")
RESULT_KINDS = ("float", "double", "long double")

DBL_MAX = Fraction(2**53 - 1) * Fraction(2) ** (1024 - 53)
DBL_MIN = Fraction(1, 2**1022)
FLT_MAX = Fraction(2**24 - 1) * Fraction(2) ** (128 - 24)
FLT_MIN = Fraction(1, 2**126)
LDBL_MAX_EXP = 16384          # values below 2^16384
LDBL_QUANTUM = -16445         # exponent of the smallest long double denormal

_REGISTRY = {}


class DatasetError(Exception):
    pass


class Undefined(DatasetError):
    """The reference has no finite real value at the point (a pole, or a
    point outside the domain)."""


class Dataset:
    """One reference dataset.

    name       file stem: tests/data/<name>.tsv
    function   what the accuracy test evaluates (exported or internal name)
    title      one line saying what the values are
    args       "n:unsigned x:double" (kinds: unsigned, int, float, double, long
               double written as long_double)
    result     "float", "double" or "long double": the type the tested
               routine returns; a float or double dataset drops points whose
               value overflows the type or lies below its smallest normal
               (FLT_MIN, DBL_MIN), a long double one those beyond LDBL_MAX
    expr       the mpmath expression, as printed in the header
    reference  callable(*args) -> mpf, evaluated at the current mp.prec; double
               and long double arguments arrive as exact mpf, integers as int
    points     callable(rng) -> iterable of (region, args tuple)
    exact      optional callable(*args) -> Fraction, the exact value, used as a
               second, independent confirmation
    relabel    optional callable(region, args, value) -> region, to move points
               into a region defined by the value (e.g. near a zero)
    bits       confirmation target: relative agreement 2^-bits (default 160,
               so that ref_lo, 64 bits below ref_hi, is itself exact to ~96 bits)
    seed       RNG seed; by default derived from the name
    notes      extra header comment lines
    limit      optional: keep a random subset (deterministic) of this many of
               the points in range, chosen after the evaluation (for variants
               whose range drops an unknown share of the points)
    skip_undefined
               drop points where the reference is infinite, NaN or complex at
               every precision (for variants whose rounded arguments may land
               on a pole or a domain bound) instead of stopping
    """

    def __init__(self, name, function, title, args, result, expr, reference, points,
                 exact=None, relabel=None, bits=160, max_prec=8192, seed=None, notes=(),
                 module=None, limit=None, skip_undefined=False):
        if result not in RESULT_KINDS:
            raise DatasetError("%s: result must be one of %s" % (name, RESULT_KINDS))
        self.name = name
        self.function = function
        self.title = title
        self.args = parse_args(name, args)
        self.result = result
        self.expr = expr
        self.reference = reference
        self.points = points
        self.exact = exact
        self.relabel = relabel
        self.bits = bits
        self.max_prec = max_prec
        self.seed = zlib.crc32(name.encode()) if seed is None else seed
        self.notes = tuple(notes)
        self.module = module
        self.limit = limit
        self.skip_undefined = skip_undefined


def parse_args(name, decl):
    out = []
    for item in decl.split():
        arg, _, kind = item.partition(":")
        kind = kind.replace("_", " ")
        if not arg or kind not in ARG_KINDS:
            raise DatasetError("%s: bad argument declaration %r (want NAME:KIND, KIND in %s)"
                               % (name, item, ", ".join(k.replace(" ", "_") for k in ARG_KINDS)))
        out.append((arg, kind))
    if not out:
        raise DatasetError("%s: no arguments" % name)
    return out


def dataset(name, **kw):
    """Decorator: registers the decorated point generator as dataset `name`."""
    def wrap(points):
        register(Dataset(name, points=points, module=points.__module__, **kw))
        return points
    return wrap


def register(ds):
    if ds.name in _REGISTRY:
        raise DatasetError("dataset %r registered twice (%s and %s)"
                           % (ds.name, _REGISTRY[ds.name].module, ds.module))
    _REGISTRY[ds.name] = ds


def registry():
    return dict(_REGISTRY)


# Functions that make datasets from the registered ones (the float and long
# double variants of the exported functions' datasets, sets/precisions.py),
# run once after every module of sets/ is imported.
_DERIVERS = []


def deriver(fn):
    """Decorator: fn(registry) -> iterable of Dataset, registered after all
    modules are loaded."""
    _DERIVERS.append(fn)
    return fn


def derive_all():
    for fn in _DERIVERS:
        for ds in fn(registry()):
            register(ds)


# ---------------------------------------------------------------------------
# Exact binary values: (sign, man, exp) meaning (-1)^sign * man * 2^exp.

def mpf_parts(v):
    if not mpmath.isfinite(v):
        raise DatasetError("non-finite value %s" % v)
    sign, man, exp, _ = v._mpf_
    return sign, int(man), exp


def round_binary(sign, man, exp, p, qmin):
    """Round to p significant bits with smallest quantum 2^qmin (denormals),
    to nearest, ties to even. Returns (sign, m, q)."""
    if man == 0:
        return sign, 0, 0
    top = exp + man.bit_length() - 1
    q = max(top - (p - 1), qmin)
    if exp >= q:
        m = man << (exp - q)
    else:
        s = q - exp
        m = man >> s
        rem = man - (m << s)
        half = 1 << (s - 1)
        if rem > half or (rem == half and (m & 1)):
            m += 1
    if m >> p:
        m >>= 1
        q += 1
    return sign, m, q


def round_long_double(sign, man, exp):
    r = round_binary(sign, man, exp, 64, LDBL_QUANTUM)
    if r[1] and r[2] + r[1].bit_length() > LDBL_MAX_EXP:
        raise DatasetError("value beyond the long double range")
    return r


def subtract(a, b):
    """Exact a - b of two (sign, man, exp) values."""
    e0 = min(a[2], b[2]) if a[1] and b[1] else (a[2] if a[1] else b[2])
    va = (-1) ** a[0] * (a[1] << (a[2] - e0)) if a[1] else 0
    vb = (-1) ** b[0] * (b[1] << (b[2] - e0)) if b[1] else 0
    d = va - vb
    return (1 if d < 0 else 0), abs(d), e0


def split_long_double(v):
    """(hi, lo): hi the long double nearest v, lo the long double nearest v - hi."""
    parts = mpf_parts(v)
    hi = round_long_double(*parts)
    lo = round_long_double(*subtract(parts, hi))
    return hi, lo


def to_fraction(sign, man, exp):
    f = Fraction(man) * (Fraction(2) ** exp)
    return -f if sign else f


def hex_long_double(sign, m, q):
    """Exact hex float of m * 2^q in the style of printf("%La"): the leading hex
    digit carries the top four bits of the 64-bit significand."""
    if m == 0:
        return "-0x0p+0" if sign else "0x0p+0"
    shift = 64 - m.bit_length()
    m <<= shift
    q -= shift
    lead = m >> 60
    frac = "%015x" % (m & ((1 << 60) - 1))
    frac = frac.rstrip("0")
    body = "0x%x.%s" % (lead, frac) if frac else "0x%x" % lead
    return "%s%sp%+d" % ("-" if sign else "", body, q + 60)


def format_arg(value, kind):
    if kind == "unsigned":
        if not isinstance(value, int) or not 0 <= value < 2**32:
            raise DatasetError("unsigned argument out of range: %r" % (value,))
        return str(value)
    if kind == "int":
        if not isinstance(value, int) or not -2**31 <= value < 2**31:
            raise DatasetError("int argument out of range: %r" % (value,))
        return str(value)
    if kind == "double":
        if not isinstance(value, float) or value != value or value in (float("inf"), float("-inf")):
            raise DatasetError("double argument must be a finite float: %r" % (value,))
        return value.hex()
    if kind == "float":
        # a double holding a float (binary32) exactly, written as the double
        if not isinstance(value, float) or value != value or value in (float("inf"), float("-inf")):
            raise DatasetError("float argument must be a finite float: %r" % (value,))
        if to_float(value) != value:
            raise DatasetError("float argument is not a binary32 value: %r" % (value,))
        return value.hex()
    # long double: an mpf holding a long double exactly (converted at 128 bits:
    # at the default 53 the low bits of a 64-bit value would be rounded away)
    with mp.workprec(128):
        parts = mpf_parts(mpmath.mpf(value))
    r = round_long_double(*parts)
    if to_fraction(*r) != to_fraction(*parts):
        raise DatasetError("long double argument is not a long double: %s" % value)
    return hex_long_double(*r)


def to_float(x):
    """The binary32 value nearest the double x (ties to even), as a Python
    float; +-inf beyond the float range."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def mp_arg(value, kind):
    if kind in ("unsigned", "int"):
        return value
    return mpmath.mpf(value)  # exact: every double and long double fits in mp.prec >= 64


# ---------------------------------------------------------------------------
# Confirmed evaluation of one point.

def _agree(v1, v2, bits):
    if not (mpmath.isfinite(v1) and mpmath.isfinite(v2)):
        return False
    if v2 == 0 or v1 == 0:
        return v1 == v2
    with mp.workprec(max(mp.prec, 64) + 64):
        return abs(v1 - v2) <= abs(v2) * mpmath.ldexp(1, -bits)


def evaluate(ds, args):
    p1, p2 = 2 * ds.bits, 3 * ds.bits
    while True:
        values = []
        for prec in (p1, p2):
            with mp.workprec(prec):
                v = ds.reference(*[mp_arg(a, k) for a, (_, k) in zip(args, ds.args)])
                if isinstance(v, mpmath.mpc):
                    if v.imag != 0:
                        raise Undefined("complex reference value %s" % v)
                    v = v.real
                values.append(+mpmath.mpf(v))
        if _agree(values[0], values[1], ds.bits):
            break
        if not (mpmath.isfinite(values[0]) or mpmath.isfinite(values[1])):
            raise Undefined("no finite reference value: %s at %d bits, %s at %d bits"
                            % (values[0], p1, values[1], p2))
        p1, p2 = 2 * p1, 2 * p2
        if p2 > ds.max_prec:
            raise DatasetError("reference not confirmed: %s at %d bits vs %s at %d bits"
                               % (values[0], p1 // 2, values[1], p2 // 2))
    v = values[1]
    if ds.exact is not None:
        x = ds.exact(*args)
        with mp.workprec(p2 + 64):
            xv = mpmath.mpf(x.numerator) / x.denominator
            ok = (xv == v) if (xv == 0 or v == 0) else abs(xv - v) <= abs(xv) * mpmath.ldexp(1, -ds.bits)
        if not ok:
            raise DatasetError("mpmath value %s disagrees with the exact value %s"
                               % (mpmath.nstr(v, 40), mpmath.nstr(xv, 40)))
    return v


def out_of_range(ds, v):
    """Why a value cannot be used with this dataset's result type, or None."""
    if v == 0:
        return None
    a = abs(to_fraction(*mpf_parts(v)))
    if ds.result == "double":
        if a > DBL_MAX:
            return "overflow"
        if a < DBL_MIN:
            return "underflow"
    elif ds.result == "float":
        if a > FLT_MAX:
            return "overflow"
        if a < FLT_MIN:
            return "underflow"
    elif a >= Fraction(2) ** LDBL_MAX_EXP:
        return "overflow"
    return None


# Worker state for the process pool (fork start method: the dataset is
# inherited, not pickled).
_WORK = None


def _work(item):
    region, args = item
    try:
        v = evaluate(_WORK, args)
        why = out_of_range(_WORK, v)
        if why:
            return ("skip", why)
        if _WORK.relabel is not None:
            region = _WORK.relabel(region, args, v)
        hi, lo = split_long_double(v)
        return ("ok", region, hex_long_double(*hi), hex_long_double(*lo))
    except (Undefined, ValueError, ZeroDivisionError) as e:
        # mpmath raises ValueError at a pole (zeta(1)) and the like
        if _WORK.skip_undefined:
            return ("skip", "undefined")
        raise DatasetError("%s at %s %r: %s" % (_WORK.name, region, args, e)) from None
    except DatasetError as e:
        raise DatasetError("%s at %s %r: %s" % (_WORK.name, region, args, e)) from None


def generate(ds, jobs=None, log=print):
    """Return the full text of tests/data/<name>.tsv."""
    from sampling import Rng
    global _WORK
    rng = Rng(ds.seed)
    items, seen = [], set()
    for region, args in ds.points(rng):
        args = tuple(args)
        if len(args) != len(ds.args):
            raise DatasetError("%s: point %r has %d arguments, want %d"
                               % (ds.name, args, len(args), len(ds.args)))
        if not region or any(c.isspace() for c in region) or region == "all":
            raise DatasetError("%s: bad region name %r" % (ds.name, region))
        key = tuple(format_arg(a, k) for a, (_, k) in zip(args, ds.args))
        if key in seen:
            continue
        seen.add(key)
        items.append((region, args, key))

    _WORK = ds
    work = [(r, a) for r, a, _ in items]
    jobs = jobs or os.cpu_count() or 1
    if jobs > 1 and len(work) > 64:
        with multiprocessing.get_context("fork").Pool(jobs) as pool:
            results = pool.map(_work, work, chunksize=16)
    else:
        results = [_work(w) for w in work]

    lines, counts, skipped = [], {}, {}
    chosen = None
    if ds.limit is not None:
        ok = [i for i, res in enumerate(results) if res[0] != "skip"]
        if len(ok) > ds.limit:
            pick = Rng(ds.seed ^ 0x5DEECE66D)
            for i in range(ds.limit):  # partial Fisher-Yates shuffle
                j = pick.integer(i, len(ok) - 1)
                ok[i], ok[j] = ok[j], ok[i]
            chosen = set(ok[:ds.limit])
    for index, ((_, _, key), res) in enumerate(zip(items, results)):
        if res[0] == "skip":
            skipped[res[1]] = skipped.get(res[1], 0) + 1
            continue
        if chosen is not None and index not in chosen:
            continue
        _, region, hi, lo = res
        counts[region] = counts.get(region, 0) + 1
        lines.append("\t".join((region,) + key + (hi, lo)))

    cmd = "python3 tools/refdata/gen.py %s" % ds.name
    argspec = " ".join("%s:%s" % (n, k.replace(" ", "_")) for n, k in ds.args)
    header = [
        "# %s: %s" % (ds.name, ds.title),
        "# function: %s" % ds.function,
        "# args: %s" % argspec,
        "# result: %s" % ds.result.replace(" ", "_"),
        "# reference: %s" % ds.expr,
        "# confirmed: two working precisions (from %d and %d bits) agree to 2^-%d relative%s"
        % (2 * ds.bits, 3 * ds.bits, ds.bits,
           "; an exact evaluation agrees too" if ds.exact is not None else ""),
        "# ref_hi: the long double nearest the value; ref_lo: the long double nearest (value - ref_hi)",
    ]
    header += ["# %s" % n for n in ds.notes]
    header += [
        "# regions: %s" % " ".join("%s=%d" % kv for kv in counts.items()),
        "# dropped (outside the %s range): %s"
        % (ds.result, " ".join("%s=%d" % kv for kv in sorted(skipped.items())) or "none"),
        "# generated by: %s" % cmd,
        "# columns: region %s ref_hi ref_lo" % " ".join(n for n, _ in ds.args),
    ]
    log("%s: %d points (%s)%s" % (ds.name, len(lines),
                                  ", ".join("%s %d" % kv for kv in counts.items()),
                                  "; dropped " + ", ".join("%s %d" % kv for kv in sorted(skipped.items()))
                                  if skipped else ""))
    return "\n".join(header + lines) + "\n"
