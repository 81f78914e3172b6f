#!/usr/bin/env python3
"""The borough command as a user meets it. Run by ctest (command.*), which sets BOROUGH (the
executable), BOROUGH_SOURCE, BOROUGH_BUILD and CMAKE."""
import fcntl
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BOROUGH = os.environ.get("BOROUGH", "build/borough")
SOURCE = os.environ.get("BOROUGH_SOURCE", ".")
BUILD = os.environ.get("BOROUGH_BUILD", "build")
CMAKE = os.environ.get("CMAKE", "cmake")


class Folder:
    """A temporary folder that is also TMPDIR for the commands run in it."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="borough-command-test-")
        self.env = dict(os.environ, TMPDIR=self.path)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def leftovers(self, prefix):
        return [n for n in os.listdir(self.path) if n.startswith(prefix)]


def borough(*args, env=None, timeout=120):
    return subprocess.run([BOROUGH, *args], capture_output=True, text=True, env=env,
                          timeout=timeout)


def wait_for(predicate, what, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def locked(folder):
    """Whether another process holds the data folder's lock."""
    path = os.path.join(folder, "borough.lock")
    if not os.path.exists(path):
        return False
    with open(path, "a") as f:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return True
        fcntl.flock(f, fcntl.LOCK_UN)
        return False


class UsageTest(unittest.TestCase):
    def test_bad_values_are_usage_errors_with_a_short_message(self):
        cases = [
            (["run", "--seconds", "nan"], "--seconds"),
            (["run", "--seconds", "1e30"], "--seconds"),
            (["run", "--seconds", "-1"], "--seconds"),
            (["run", "--seconds", "inf"], "--seconds"),
            (["run", "--seconds", "ten"], "--seconds"),
            (["run", "--fresh", "--data-dir", "/tmp/x"], "excludes"),
            (["bench", "--filter", "["], "--filter"),
            (["foo"], "unknown subcommand foo"),
            (["run", "-q", "-v", "--seconds", "0"], "exclude each other"),
        ]
        for args, says in cases:
            with self.subTest(args=args):
                r = borough(*args)
                self.assertEqual(r.returncode, 64, r.stderr)
                self.assertIn(says, r.stderr)
                self.assertLess(len(r.stderr), 300, "a short message, not a dump")
                self.assertEqual(r.stdout, "")

    def test_an_unknown_scene_lists_the_scenes(self):
        with Folder() as f:
            r = borough("run", "--fresh", "--scene", "Nowhere", "--seconds", "1", env=f.env)
            self.assertEqual(r.returncode, 1)
            self.assertIn("the scenes are:", r.stderr)
            self.assertIn("Sample", r.stderr)
            self.assertEqual(f.leftovers("borough-run-"), [])

    def test_each_help_ends_with_examples_exit_codes_and_the_environment(self):
        for sub in ["run", "script", "bench"]:
            with self.subTest(sub=sub):
                r = borough(sub, "--help")
                self.assertEqual(r.returncode, 0)
                for part in ["Examples:", "Exit status:", "BOROUGH_DATA", "XDG_DATA_HOME"]:
                    self.assertIn(part, r.stdout)

    def test_a_run_from_the_splash_goes_through_the_main_menu_into_the_city(self):
        with Folder() as f:
            r = borough("run", "--fresh", "--scene", "Splash", "--seconds", "20", "--json",
                        env=f.env)
            self.assertEqual(r.returncode, 0, r.stderr)
            summary = json.loads(r.stdout)
            self.assertEqual(summary["scenes"]["loaded"], ["Splash", "MainMenu", "GamePlay"])
            self.assertIsNotNone(summary["player"], "the city's player is out")
            text = borough("run", "--fresh", "--seconds", "1", env=f.env)
            self.assertIn("scenes: GamePlay;", text.stdout, "the city stays the default")

    def test_a_relative_xdg_data_home_is_ignored(self):
        with Folder() as f:
            env = dict(f.env, XDG_DATA_HOME="relative/data", HOME=f.path)
            r = borough("run", "--scene", "Sample", "--seconds", "0.1", "--json", env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            summary = json.loads(r.stdout)
            self.assertEqual(summary["data_dir"], os.path.join(f.path, ".local/share/borough"))

    def test_verbosity_sets_the_log_echo(self):
        # The city logs info lines as it starts (the advert SDK): -v echoes them, the default
        # (warnings and up) and -q (errors only) do not; -q keeps the command's own errors.
        with Folder() as f:
            for flags, echoed in [(["-v"], True), ([], False), (["-q"], False)]:
                with self.subTest(flags=flags):
                    r = borough("run", *flags, "--fresh", "--seconds", "0.5", env=f.env)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual("[info] " in r.stderr, echoed, r.stderr)
            r = borough("run", "-q", "--fresh", "--scene", "Nowhere", env=f.env)
            self.assertEqual(r.returncode, 1)
            self.assertIn("the scenes are", r.stderr)


    def test_the_city_generator_writes_nothing_for_help_or_a_bad_argument(self):
        tool = os.path.join(SOURCE, "tools", "make_city.py")
        with Folder() as f:
            for args, status in [(["--help"], 0), (["--bogus"], 2)]:
                with self.subTest(args=args):
                    r = subprocess.run(["python3", tool, *args, "--root", f.path],
                                       capture_output=True, text=True)
                    self.assertEqual(r.returncode, status, r.stderr)
                    self.assertEqual(os.listdir(f.path), [])


class InterruptTest(unittest.TestCase):
    def interrupt_run(self, sig, status):
        with Folder() as f:
            log = os.path.join(f.path, "events.txt")
            proc = subprocess.Popen(
                [BOROUGH, "run", "--fresh", "--scene", "Sample", "--seconds", "1000000",
                 "--log", log, "--json"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                text=True, env=f.env)
            wait_for(lambda: os.path.exists(log) and os.path.getsize(log) > 20000, "frames")
            proc.send_signal(sig)
            out, err = proc.communicate(timeout=60)
            self.assertEqual(proc.returncode, status, err)
            summary = json.loads(out)
            self.assertEqual(summary["interrupted"], signal.Signals(sig).name)
            self.assertGreater(summary["frames"], 0)
            self.assertTrue(summary["fresh"])
            self.assertFalse(os.path.exists(summary["data_dir"]), "the fresh folder is removed")
            with open(log, "rb") as events:
                self.assertTrue(events.read().endswith(b"\n"), "the log ends on a whole line")
            self.assertEqual(f.leftovers("borough-run-"), [])

    def test_sigint_ends_a_run_with_its_summary(self):
        self.interrupt_run(signal.SIGINT, 130)

    def test_sigterm_ends_a_run_with_its_summary(self):
        self.interrupt_run(signal.SIGTERM, 143)

    def test_sigint_ends_a_playtest_and_removes_its_temporary_folder(self):
        with Folder() as f:
            script = os.path.join(f.path, "long.json")
            with open(script, "w") as s:
                json.dump({"scene": "Sample", "steps": [{"expect": "time.frameCount", "eq": 0},
                                                        {"seconds": 1000000}]}, s)
            proc = subprocess.Popen([BOROUGH, "script", script], stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True, env=f.env)
            wait_for(lambda: f.leftovers("borough-script-"), "the playtest's folder")
            time.sleep(0.5)
            proc.send_signal(signal.SIGINT)
            out, err = proc.communicate(timeout=60)
            self.assertEqual(proc.returncode, 130, err)
            self.assertEqual(out.splitlines()[-1], "1 passed, 0 failed (interrupted)")
            self.assertEqual(f.leftovers("borough-script-"), [])


class LockTest(unittest.TestCase):
    def test_a_second_command_on_one_data_folder_is_refused(self):
        with Folder() as f:
            data = os.path.join(f.path, "progress")
            first = subprocess.Popen(
                [BOROUGH, "run", "--data-dir", data, "--scene", "Sample", "--seconds", "1000000"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=f.env)
            try:
                wait_for(lambda: locked(data), "the first run's lock")
                second = borough("run", "--data-dir", data, "--scene", "Sample", "--seconds", "1",
                                 env=f.env)
                self.assertEqual(second.returncode, 75)
                self.assertIn("in use by another borough command", second.stderr)
                script = os.path.join(f.path, "t.json")
                with open(script, "w") as s:
                    json.dump({"scene": "Sample", "data_dir": data, "steps": [{"wait": 1}]}, s)
                third = borough("script", script, env=f.env)
                self.assertEqual(third.returncode, 75, third.stdout + third.stderr)
            finally:
                first.terminate()
                first.wait(timeout=60)
            self.assertEqual(first.returncode, 143)
            again = borough("run", "--data-dir", data, "--scene", "Sample", "--seconds", "1",
                            env=f.env)
            self.assertEqual(again.returncode, 0, again.stderr)


class OutputTest(unittest.TestCase):
    def test_the_summary_names_the_data_folder_and_the_frame_time_spread(self):
        with Folder() as f:
            data = os.path.join(f.path, "progress")
            r = borough("run", "--data-dir", data, "--scene", "Sample", "--seconds", "2",
                        "--json", env=f.env)
            self.assertEqual(r.returncode, 0, r.stderr)
            s = json.loads(r.stdout)
            self.assertEqual(s["data_dir"], data)
            self.assertFalse(s["fresh"])
            self.assertIsNone(s["interrupted"])
            ms = s["frame_ms"]
            self.assertTrue(0 <= ms["p50"] <= ms["p99"] <= ms["worst"], ms)
            text = borough("run", "--data-dir", data, "--scene", "Sample", "--seconds", "1",
                           env=f.env)
            self.assertIn("data folder " + data + " (kept for the next run)", text.stdout)
            self.assertIn("frame time p50 ", text.stdout)

    def test_fresh_runs_with_one_seed_give_the_same_event_log(self):
        with Folder() as f:
            logs = []
            for n in range(2):
                log = os.path.join(f.path, f"{n}.txt")
                r = borough("run", "--fresh", "--seconds", "5", "--seed", "3", "--log", log,
                            env=f.env)
                self.assertEqual(r.returncode, 0, r.stderr)
                with open(log, "rb") as events:
                    logs.append(events.read())
            self.assertEqual(logs[0], logs[1])
            self.assertEqual(f.leftovers("borough-run-"), [])

    def test_run_sh_writes_only_the_summary_to_stdout(self):
        with Folder() as f:
            env = dict(f.env, BOROUGH_RUN_BUILD=os.environ["BOROUGH_BUILD"])
            r = subprocess.run([os.path.join(SOURCE, "scripts/run.sh"), "--fresh", "--scene",
                                "Sample", "--seconds", "1", "--json"],
                               capture_output=True, text=True, env=env, timeout=240)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(json.loads(r.stdout)["scene"], "Sample")

    def test_script_json_lines_all_parse(self):
        r = borough("script", "--json", os.path.join(SOURCE, "tests/scenarios/sample_store.json"))
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = [json.loads(line) for line in r.stdout.splitlines()]
        self.assertTrue(all(line["ok"] for line in lines[:-1]))
        self.assertEqual(lines[-1]["failed"], 0)
        self.assertEqual(lines[-1]["passed"], len(lines) - 1)


class InstallTest(unittest.TestCase):
    def test_the_installed_command_finds_the_installed_data(self):
        with Folder() as f:
            prefix = os.path.join(f.path, "prefix")
            r = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            exe = os.path.join(prefix, "bin", "borough")
            data = os.path.join(prefix, "share", "borough", "data")
            self.assertTrue(os.path.isfile(os.path.join(data, "scenes", "Sample.json")))
            self.assertTrue(os.path.isfile(os.path.join(prefix, "share/doc/borough/README.md")))
            env = {k: v for k, v in f.env.items() if k != "BOROUGH_DATA"}
            r = borough_at(exe, "run", "--fresh", "--scene", "Sample", "--seconds", "1", env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            # The installed data, not the source tree's: a scene removed from it is gone.
            os.remove(os.path.join(data, "scenes", "Sample.json"))
            r = borough_at(exe, "run", "--fresh", "--scene", "Sample", "--seconds", "1", env=env)
            self.assertEqual(r.returncode, 1)
            self.assertIn(data, r.stderr)


def borough_at(exe, *args, env=None):
    return subprocess.run([exe, *args], capture_output=True, text=True, env=env, timeout=120)


if __name__ == "__main__":
    unittest.main()
