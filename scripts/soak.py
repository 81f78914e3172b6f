#!/usr/bin/env python3
"""Soak: plays the city headless for a long stretch of game time and watches what grows.

Runs `borough run --seconds N --seed S --log FILE` and every second of wall time samples the
process's resident memory (VmRSS, and its anonymous and file-backed parts) and CPU time, together
with the game time and the live object count (objects created minus destroyed) read from the
event log as it is written. It fails when
resident memory grows by more than --rss-growth (5 %) over its value at five game minutes, or
when the live object count keeps growing (its highest value in the second half of the run is
above its highest value before then).

CPU time per game second depends on what else the machine runs, so when the run enters its last
game hour a fresh run of one game hour with the same seed starts beside it: the two hours are
measured under the same load, and their ratio says whether a game second costs more late in a
long run than early in a fresh one.

    scripts/soak.py                                  # one game hour, seed 5
    scripts/soak.py --seconds 36000 --rss-growth 2   # ten game hours, within 2 %
    scripts/soak.py --seconds 1800 --seed 1          # a run that leaves the city and comes back

Figures go to stdout: a table every --report game minutes and a closing verdict.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def rss_kb(pid):
    """Resident memory in kB: (all, anonymous, file-backed), or None."""
    found = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key = line.split(":", 1)[0]
                if key in ("VmRSS", "RssAnon", "RssFile"):
                    found[key] = int(line.split()[1])
    except OSError:
        return None
    if "VmRSS" not in found:
        return None
    return found["VmRSS"], found.get("RssAnon", 0), found.get("RssFile", 0)


def cpu_seconds(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except (OSError, IndexError, ValueError):
        return None


class LogTail:
    """Reads the event log as it grows: game time of the last line, live objects so far."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = b""
        self.game = 0.0
        self.live = 0

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return
        self.offset += len(data)
        data = self.rest + data
        lines = data.split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            parts = line.split(b" ", 3)
            if len(parts) < 3:
                continue
            try:
                self.game = float(parts[0])
            except ValueError:
                continue
            if parts[2] == b"created":
                self.live += 1
            elif parts[2] == b"destroyed":
                self.live -= 1


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--borough", default=os.path.join(ROOT, "build", "borough"))
    ap.add_argument("--seconds", type=float, default=3600, help="game seconds (default 3600)")
    ap.add_argument("--seed", type=int, default=5)
    ap.add_argument("--rss-growth", type=float, default=5.0,
                    help="allowed growth of resident memory after five game minutes, percent")
    ap.add_argument("--report", type=float, default=5, help="table row every N game minutes")
    ap.add_argument("--sample", type=float, default=1.0, help="wall seconds between samples")
    args = ap.parse_args(argv)

    work = tempfile.mkdtemp(prefix="borough-soak-")
    log = os.path.join(work, "events.log")
    cmd = [args.borough, "run", "--seconds", str(args.seconds), "--seed", str(args.seed),
           "--data-dir", os.path.join(work, "data"), "--log", log]
    print("soak: " + " ".join(cmd), flush=True)
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    tail = LogTail(log)
    samples = []  # (game s, rss kB, live objects, cpu s, anonymous rss kB, file rss kB)
    fresh, fresh_tail, fresh_samples = None, None, []  # the fresh hour beside the last one
    fresh_log = os.path.join(work, "fresh.log")
    while proc.poll() is None:
        time.sleep(args.sample)
        rss, cpu = rss_kb(proc.pid), cpu_seconds(proc.pid)
        tail.poll()
        if rss is not None and cpu is not None:
            samples.append((tail.game, rss[0], tail.live, cpu, rss[1], rss[2]))
        if fresh is None and args.seconds > 3600 and tail.game >= args.seconds - 3600:
            fresh = subprocess.Popen(
                [args.borough, "run", "--seconds", "3600", "--seed", str(args.seed), "--data-dir",
                 os.path.join(work, "fresh"), "--log", fresh_log],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            fresh_tail = LogTail(fresh_log)
        if fresh is not None and fresh.poll() is None:
            c = cpu_seconds(fresh.pid)
            fresh_tail.poll()
            if c is not None:
                fresh_samples.append((fresh_tail.game, 0, 0, c))
    out, err = proc.communicate()
    if fresh is not None:
        fresh.wait()
    wall = time.monotonic() - start
    if proc.returncode != 0:
        sys.stdout.write(out.decode(errors="replace"))
        sys.stderr.write(err.decode(errors="replace"))
        print("soak: FAIL: borough run exited with %d" % proc.returncode)
        return 1
    tail.poll()

    print("%10s %10s %10s %10s %10s %14s"
          % ("game min", "RSS MB", "anon MB", "file MB", "live objs", "CPU ms/game s"))
    next_row, last = 0.0, None
    for s in samples:
        if s[0] / 60.0 >= next_row:
            rate = ""
            if last and s[0] > last[0]:
                rate = "%.2f" % (1000.0 * (s[3] - last[3]) / (s[0] - last[0]))
            print("%10.1f %10.1f %10.1f %10.1f %10d %14s"
                  % (s[0] / 60.0, s[1] / 1024.0, s[4] / 1024.0, s[5] / 1024.0, s[2], rate))
            next_row += args.report
            last = s
    print("wall %.0f s for %.0f game s; final live objects %d" % (wall, tail.game, tail.live))

    settled = [s for s in samples if s[0] >= 300.0]
    if len(settled) < 2:
        print("soak: FAIL: too few samples after five game minutes (%d)" % len(settled))
        return 1
    base = settled[0]
    top = max(s[1] for s in settled)
    growth = 100.0 * (top - base[1]) / base[1]
    half = args.seconds / 2.0
    early = max((s[2] for s in samples if s[0] < half), default=0)
    late = max((s[2] for s in samples if s[0] >= half), default=0)
    hour = [s for s in samples if s[0] <= 3600.0]
    final_hour = [s for s in samples if s[0] >= samples[-1][0] - 3600.0]

    def per_game_second(run):
        if len(run) < 2 or run[-1][0] <= run[0][0]:
            return float("nan")
        return 1000.0 * (run[-1][3] - run[0][3]) / (run[-1][0] - run[0][0])

    print("RSS at 5 min %.1f MB, highest after %.1f MB (%+.2f %%), at the end %.1f MB"
          % (base[1] / 1024.0, top / 1024.0, growth, samples[-1][1] / 1024.0))
    print("live objects: highest in the first half %d, in the second half %d" % (early, late))
    print("CPU per game second: first hour %.2f ms, last hour %.2f ms"
          % (per_game_second(hour), per_game_second(final_hour)))
    if fresh_samples:
        # The same span of the last hour, so both are measured under the same load.
        span = [s for s in samples if s[0] >= samples[-1][0] - fresh_samples[-1][0]]
        cpu_late, cpu_early = per_game_second(span), per_game_second(fresh_samples)
        print("CPU per game second beside each other: the last %.0f game s %.2f ms, a fresh run's "
              "first %.0f game s %.2f ms (ratio %.2f)"
              % (span[-1][0] - span[0][0], cpu_late, fresh_samples[-1][0] - fresh_samples[0][0],
                 cpu_early, cpu_late / cpu_early if cpu_early else float("nan")))
    ok = True
    if growth > args.rss_growth:
        print("soak: FAIL: resident memory grew %.2f %% (allowed %.1f %%)" % (growth, args.rss_growth))
        ok = False
    if late > early:
        print("soak: FAIL: live objects keep growing (%d after %d)" % (late, early))
        ok = False
    print("soak: %s" % ("ok" if ok else "FAIL"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
