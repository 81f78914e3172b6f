#!/usr/bin/env python3
"""The viewer's commands as a user meets them: `borough view` under SDL's offscreen video driver,
snapshots and timelines of `borough run`, and their plot. Run by ctest (command.view), which sets
BOROUGH, BOROUGH_SOURCE and BOROUGH_BUILD."""
import csv
import importlib.util
import json
import os
import subprocess
import sys
import unittest

from command_test import BOROUGH, SOURCE, Folder, borough

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == PNG_MAGIC, path + " is no PNG"
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


class ViewTest(unittest.TestCase):
    def test_the_window_runs_headless_for_a_number_of_frames_and_records_them(self):
        with Folder() as f:
            # The dummy driver: the offscreen one loads the system's EGL, whose one-time
            # allocations the sanitizer pass would report as leaks of this command.
            env = dict(f.env, SDL_VIDEODRIVER="dummy")
            rec = os.path.join(f.path, "view.rec")
            r = borough("view", "--frames", "120", "--autopilot", "--seed", "2", "--data-dir",
                        os.path.join(f.path, "d"), "--record", rec, env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("120 frames shown, 120 game frames", r.stdout)
            self.assertIn("drawing ", r.stdout)
            replay = borough("replay", rec, env=f.env)
            self.assertEqual(replay.returncode, 0, replay.stdout + replay.stderr)

    def test_the_offscreen_driver_shows_120_frames(self):
        with Folder() as f:
            # Leaks are checked by the dummy-driver run above; the offscreen driver's EGL keeps
            # one-time allocations of its own.
            asan = os.environ.get("ASAN_OPTIONS", "")
            env = dict(f.env, SDL_VIDEODRIVER="offscreen",
                       ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
            r = borough("view", "--frames", "120", "--data-dir", os.path.join(f.path, "d"),
                        env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("120 frames shown", r.stdout)
            self.assertIn("offscreen video, software renderer", r.stdout)

    def test_no_video_driver_is_a_clear_error(self):
        with Folder() as f:
            env = dict(f.env, SDL_VIDEODRIVER="no-such-driver")
            r = borough("view", "--frames", "1", "--data-dir", os.path.join(f.path, "d"),
                        env=env)
            self.assertEqual(r.returncode, 1)
            self.assertIn("borough view: ", r.stderr)


class SnapshotTest(unittest.TestCase):
    def test_a_run_draws_its_snapshot_and_writes_its_timeline(self):
        with Folder() as f:
            png = os.path.join(f.path, "city.png")
            csv_path = os.path.join(f.path, "run.csv")
            r = borough("run", "--fresh", "--seconds", "3", "--snapshot", png, "--snapshot-at",
                        "1", "--timeline", csv_path, env=dict(f.env, DISPLAY=""))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(png_size(png), (1280, 720))
            with open(csv_path, newline="") as c:
                rows = list(csv.DictReader(c))
            self.assertEqual([row["second"] for row in rows], ["1", "2", "3"])
            self.assertEqual(rows[0]["health"], "100")

    def test_a_snapshot_leaves_the_run_as_it_was(self):
        with Folder() as f:
            logs = []
            for extra in ([], ["--snapshot", os.path.join(f.path, "s.png"), "--snapshot-at", "1"]):
                log = os.path.join(f.path, f"{len(logs)}.txt")
                r = borough("run", "--fresh", "--seed", "4", "--seconds", "3", "--log", log,
                            *extra, env=f.env)
                self.assertEqual(r.returncode, 0, r.stderr)
                with open(log, "rb") as events:
                    logs.append(events.read())
            self.assertEqual(logs[0], logs[1])

    def test_a_playtest_step_draws_a_snapshot_and_a_bad_one_is_malformed(self):
        with Folder() as f:
            png = os.path.join(f.path, "step.png")
            good = os.path.join(f.path, "good.json")
            with open(good, "w") as g:
                json.dump({"scene": "GamePlay", "steps": [{"seconds": 0.5}, {"snapshot": png}]}, g)
            r = borough("script", good, env=f.env)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertEqual(png_size(png), (1280, 720))
            bad = os.path.join(f.path, "bad.json")
            with open(bad, "w") as b:
                json.dump({"steps": [{"snapshot": "notes.txt"}]}, b)
            r = borough("script", bad, env=f.env)
            self.assertEqual(r.returncode, 2)
            self.assertIn('"snapshot" takes the name of a PNG file', r.stderr)

    def test_bad_snapshot_options_are_refused(self):
        with Folder() as f:
            r = borough("run", "--fresh", "--seconds", "1", "--snapshot-at", "1", env=f.env)
            self.assertEqual(r.returncode, 64, "--snapshot-at needs --snapshot")
            r = borough("run", "--fresh", "--seconds", "0", "--snapshot",
                        os.path.join(f.path, "missing", "x.png"), env=f.env)
            self.assertEqual(r.returncode, 1)
            self.assertIn("x.png", r.stderr)

    @unittest.skipUnless(importlib.util.find_spec("matplotlib"), "python3-matplotlib missing")
    def test_the_timeline_plots_as_a_png(self):
        with Folder() as f:
            csv_path = os.path.join(f.path, "run.csv")
            r = borough("run", "--fresh", "--seconds", "4", "--timeline", csv_path, env=f.env)
            self.assertEqual(r.returncode, 0, r.stderr)
            out = os.path.join(f.path, "run.png")
            plot = subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "plot_run.py"),
                                   csv_path, "-o", out], capture_output=True, text=True)
            self.assertEqual(plot.returncode, 0, plot.stderr)
            self.assertGreater(png_size(out)[1], 400)
            bad = os.path.join(f.path, "bad.csv")
            with open(bad, "w") as b:
                b.write("a,b\n1,2\n")
            plot = subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "plot_run.py"),
                                   bad], capture_output=True, text=True)
            self.assertEqual(plot.returncode, 1)
            self.assertIn("missing columns", plot.stderr)


if __name__ == "__main__":
    unittest.main()
