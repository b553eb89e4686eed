#!/usr/bin/python3
"""Plots of the accuracy report: one PNG per exported function.

Reads the per-point tables that velth-accuracy-report writes (one
<name>.tsv per function: dataset, region, main argument, the library's and
the peer's errors in ulps of double and, for oscillating functions, in ulps of
the envelope) and draws |error| against the main argument, this library over
the std:: peer, on a logarithmic error axis.

    /usr/bin/python3 tools/report/plot.py POINTS_DIR OUT_DIR
"""
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402

FLOOR = 1e-3  # exact results (error 0) are drawn here


def read_points(path):
    meta, rows, columns = {}, [], None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                key, _, value = line[1:].partition(":")
                meta[key.strip()] = value.strip()
            elif columns is None:
                columns = line.split("\t")
            elif line:
                rows.append(dict(zip(columns, line.split("\t"))))
    return meta, rows


def magnitude(text):
    v = float(text)  # "nan", "inf" and "-inf" included
    return abs(v)


def nice_ceiling(v):
    """The smallest of 1, 2, 5 times a power of ten at or above v."""
    if v <= 0:
        return 1.0
    e = math.floor(math.log10(v))
    for m in (1, 2, 5, 10):
        if m * 10.0 ** e >= v:
            return m * 10.0 ** e
    return 10.0 ** (e + 1)


def nice_step(span, count):
    """A round number of decades between ticks, for about `count` ticks."""
    for step in (1, 2, 5, 10, 20, 25, 50, 100, 200, 500):
        if span / step <= count:
            return step
    return 1000


class Axis:
    """The horizontal axis. Arguments span up to 600 decades (1e-300 to
    1e300), beyond what matplotlib's own log scales draw, so positions are
    computed here and the ticks labelled by hand.

    - linear: x itself;
    - log: log10(x);
    - signedlog: log10|x| on each side of 0: the positive arguments to the
      right and the negative ones to the left, each side from its smallest
      |x| outwards, with 0 (if present) in the gap between them;
    - symlog: linear within +-L, where L (a round number) holds 80% of the
      points, mapped to [-1, 1]; beyond it the decades out to the largest
      |x| share [1, 2] and [-2, -1] equally, so the bulk of the points keeps
      its detail and the far arguments stay on the plot. Linear when no point
      lies beyond 10 L."""

    def __init__(self, xs, scale):
        self.scale = scale
        if scale == "signedlog":  # the smallest decade on each side
            self.k_min = {}
            for sign in (1, -1):
                side = [abs(x) for x in xs if x * sign > 0]
                self.k_min[sign] = math.floor(math.log10(min(side))) if side else 0
        if scale == "symlog":
            mags = sorted(abs(x) for x in xs)
            self.lin = nice_ceiling(mags[int(0.8 * (len(mags) - 1))]) if mags else 1.0
            top = max(mags + [self.lin])
            self.decades = max(1.0, math.log10(top / self.lin))
            if top <= 10 * self.lin:  # nothing far out: a plain linear axis reads best
                self.scale = "linear"

    def __call__(self, x):
        if self.scale == "log":
            return math.log10(x)
        if self.scale == "signedlog":
            if x == 0:
                return 0.0
            sign = 1 if x > 0 else -1
            return sign * (0.5 + math.log10(abs(x)) - self.k_min[sign])
        if self.scale == "symlog":
            a = abs(x)
            t = a / self.lin if a <= self.lin else 1 + math.log10(a / self.lin) / self.decades
            return math.copysign(t, x)
        return x

    def label(self, arg):
        if self.scale == "log":
            return f"{arg} (log scale)"
        if self.scale == "signedlog":
            return f"{arg} (log scale of |{arg}| on each side of 0)"
        if self.scale == "symlog":
            return f"{arg} (linear within ±{self.lin:g}, logarithmic beyond)"
        return arg

    def set_ticks(self, ax, positions):
        if self.scale == "linear" or not positions:
            return
        ticks, labels = [], []
        if self.scale == "log":
            lo, hi = math.floor(min(positions)), math.ceil(max(positions))
            step = nice_step(hi - lo, 12)
            for k in range(-(-lo // step) * step, hi + 1, step):
                ticks.append(k)
                labels.append(f"$10^{{{k}}}$")
            ax.set_xlim(lo - 0.02 * (hi - lo + 1), hi + 0.02 * (hi - lo + 1))
        elif self.scale == "signedlog":
            lo, hi = min(positions + [0.0]), max(positions + [0.0])
            step = nice_step(hi - lo, 12)
            for sign, end in ((1, hi), (-1, -lo)):
                if end <= 0:
                    continue
                k = -(-self.k_min[sign] // step) * step
                while 0.5 + k - self.k_min[sign] <= end + 1e-9:
                    ticks.append(sign * (0.5 + k - self.k_min[sign]))
                    labels.append(("−" if sign < 0 else "") + f"$10^{{{k}}}$")
                    k += step
            if 0.0 in positions:
                ticks.append(0.0)
                labels.append("0")
            ax.set_xlim(lo - 0.02 * (hi - lo + 1), hi + 0.02 * (hi - lo + 1))
        else:
            inner = matplotlib.ticker.MaxNLocator(nbins=8, symmetric=True).tick_values(-self.lin, self.lin)
            for v in inner:
                if abs(v) <= self.lin * (1 + 1e-12):
                    ticks.append(self(v))
                    labels.append(f"{v:g}")
            k0 = math.log10(self.lin)
            step = nice_step(self.decades, 5)
            k = (math.floor(k0) // step + 1) * step
            while k <= k0 + self.decades + 1e-9:
                for sign in (1, -1):
                    if (sign > 0 and max(positions) > 1) or (sign < 0 and min(positions) < -1):
                        ticks.append(self(sign * 10.0 ** k))
                        labels.append(("−" if sign < 0 else "") + f"$10^{{{k}}}$")
                k += step
            lo, hi = min(positions + [-1.0]), max(positions + [1.0])
            ax.set_xlim(lo - 0.02 * (hi - lo), hi + 0.02 * (hi - lo))
        ax.set_xticks(ticks)
        ax.set_xticklabels(labels, fontsize=8)


def panel(ax, rows, arg_key, lib_key, peer_key, axis, peer_name, measure):
    xs_lib, ys_lib, xs_peer, ys_peer = [], [], [], []
    inf_lib, inf_peer, failed = [], [], []
    for r in rows:
        x = axis(float(r[arg_key]))
        e = magnitude(r[lib_key])
        if math.isinf(e):
            inf_lib.append(x)
        else:
            xs_lib.append(x)
            ys_lib.append(max(e, FLOOR))
        if r["peer_status"] != "ok":
            failed.append(x)
            continue
        e = magnitude(r[peer_key])
        if math.isinf(e):
            inf_peer.append(x)
        else:
            xs_peer.append(x)
            ys_peer.append(max(e, FLOOR))
    finite = ys_lib + ys_peer
    top = 10.0 ** (math.ceil(math.log10(max(finite + [10.0]))) + 1)
    ax.scatter(xs_peer, ys_peer, s=6, marker="s", color="tab:orange", alpha=0.45, linewidths=0,
               label=peer_name, rasterized=False)
    ax.scatter(xs_lib, ys_lib, s=6, marker="o", color="tab:blue", alpha=0.6, linewidths=0,
               label="libvelth_math_tr1")
    if inf_peer:
        ax.scatter(inf_peer, [top] * len(inf_peer), s=14, marker="^", color="tab:orange",
                   label=f"{peer_name}: infinite error ({len(inf_peer)})")
    if inf_lib:
        ax.scatter(inf_lib, [top] * len(inf_lib), s=14, marker="^", color="tab:blue",
                   label=f"libvelth_math_tr1: infinite error ({len(inf_lib)})")
    if failed:
        ax.scatter(failed, [top * 3] * len(failed), s=14, marker="x", color="tab:red", linewidths=0.8,
                   label=f"{peer_name}: threw or NaN ({len(failed)})")
    ax.axhline(1.0, color="0.4", linestyle="--", linewidth=0.8)
    ax.set_yscale("log")
    ax.set_ylim(FLOOR / 2, top * 10)
    axis.set_ticks(ax, [axis(float(r[arg_key])) for r in rows])
    ax.set_ylabel(f"|error|, {measure}")
    ax.grid(True, which="major", linewidth=0.3, color="0.8")
    ax.legend(loc="upper left", bbox_to_anchor=(1.005, 1.0), fontsize=7, markerscale=1.5, borderaxespad=0)


def plot(path, out_dir):
    meta, rows = read_points(path)
    name = meta["function"]
    peer = meta["peer"]
    arg = meta["main_arg"]
    scale = meta["scale"]
    envelope = meta.get("envelope") == "yes"
    datasets = sorted({r["dataset"] for r in rows})
    panels = 2 if envelope else 1
    fig, axes = plt.subplots(panels, 1, figsize=(12, 3.8 * panels + 0.6), sharex=True, squeeze=False)
    fig.suptitle(f"{name} and {peer}: error across {arg} ({', '.join(datasets)}; {len(rows)} points)",
                 fontsize=10)
    axis = Axis([float(r["arg"]) for r in rows], scale)
    panel(axes[0][0], rows, "arg", "library", "peer", axis, peer, "ulps of double")
    if envelope:
        panel(axes[1][0], rows, "arg", "library_envelope", "peer_envelope", axis, peer,
              "ulps of the envelope")
    axes[-1][0].set_xlabel(axis.label(arg))
    fig.text(0.99, 0.005, f"errors of 0 drawn at {FLOOR:g}; dashed line: 1 ulp", ha="right", va="bottom",
             fontsize=7, color="0.4")
    fig.tight_layout()
    out = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + ".png")
    fig.savefig(out, dpi=100, metadata={"Software": None})
    plt.close(fig)
    print(f"wrote {out}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    points_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(n for n in os.listdir(points_dir) if n.endswith(".tsv"))
    if not names:
        sys.exit(f"no per-point tables in {points_dir}")
    for n in names:
        plot(os.path.join(points_dir, n), out_dir)


if __name__ == "__main__":
    main()
