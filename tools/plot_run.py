#!/usr/bin/env python3
"""Draws a run's timeline (borough run --timeline FILE.csv) as a PNG of stacked plots sharing the
game-time axis: money and gems, health and stamina, the wanted level, people and cars active, and
the frame time.

Usage: python3 tools/plot_run.py TIMELINE.csv [-o PLOT.png] [--title TEXT]
Exit status: 0 written, 1 the file is missing or is no timeline, 2 matplotlib is not installed
(the Debian package python3-matplotlib, which scripts/setup.sh installs).
"""
import argparse
import csv
import sys

COLUMNS = ["second", "money", "gems", "health", "stamina", "wanted", "people_active",
           "cars_active", "frame_ms"]
PANELS = [
    ("money and gems", [("money", "money ($)"), ("gems", "gems")]),
    ("health and stamina", [("health", "health"), ("stamina", "stamina")]),
    ("wanted level", [("wanted", "stars")]),
    ("population", [("people_active", "people active"), ("cars_active", "cars active")]),
    ("frame time", [("frame_ms", "ms per frame")]),
]


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.DictReader(f)
        missing = [c for c in COLUMNS if c not in (reader.fieldnames or [])]
        if missing:
            raise ValueError(f"{path}: no timeline (missing columns {', '.join(missing)})")
        rows = []
        for n, row in enumerate(reader, start=2):
            try:
                rows.append({c: float(row[c]) for c in COLUMNS})
            except (TypeError, ValueError):
                raise ValueError(f"{path}:{n}: a value is not a number")
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("timeline")
    parser.add_argument("-o", "--output", help="the PNG (default: the timeline's name, .png)")
    parser.add_argument("--title", default=None)
    args = parser.parse_args()
    try:
        rows = read(args.timeline)
    except (OSError, ValueError) as e:
        print(f"plot_run: {e}", file=sys.stderr)
        return 1
    try:
        import matplotlib
        matplotlib.use("Agg")  # no display needed
        import matplotlib.pyplot as plt
    except ImportError:
        print("plot_run: matplotlib is missing (apt-get install python3-matplotlib)",
              file=sys.stderr)
        return 2
    output = args.output or (args.timeline.rsplit(".", 1)[0] + ".png")
    seconds = [r["second"] for r in rows]
    fig, axes = plt.subplots(len(PANELS), 1, sharex=True, figsize=(10, 2.1 * len(PANELS)))
    for ax, (title, series) in zip(axes, PANELS):
        for column, label in series:
            ax.plot(seconds, [r[column] for r in rows], label=label, linewidth=1.2)
        ax.set_ylabel(title, fontsize=8)
        ax.grid(True, alpha=0.3)
        ax.legend(loc="upper left", fontsize=7)
    axes[-1].set_xlabel("game seconds")
    fig.suptitle(args.title or args.timeline, fontsize=10)
    fig.tight_layout()
    fig.savefig(output, dpi=90)
    print(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
