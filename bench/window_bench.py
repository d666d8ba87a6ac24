#!/usr/bin/env python3
"""The game in a real window, measured: time to the first picture, frame times per scene, peak
resident memory split into our own and shared libraries, and the CPU a still screen takes.

Runs the built game with --window --script (bench/window/*.txt); without a display it starts
Xvfb. Every figure comes from the game's own stats lines, except memory, which is sampled from
/proc/PID/smaps while the game runs. The machine may be shared: start-up is run several times and
the median is the figure.

  bench/window_bench.py [--game build/release/vardune] [--runs 5] [--check]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOALS = {"first_frame_s": 0.25, "p95_ms": 8.0, "own_mb": 80.0, "idle_cpu_percent": 1.0}
MOTION = ("conversation", "map-walk", "battle-spin")


def start_xvfb(width, height):
    """A private X server; returns (process, display)."""
    if not shutil.which("Xvfb"):
        sys.exit("window_bench: no display and no Xvfb (tools/setup --bench installs it)")
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("window_bench: Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def smaps_split(pid):
    """Resident kB of (our own, shared libraries) now: libraries are mappings of .so files."""
    own = libs = 0
    shared_lib = False
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(None, 1)[0]
                if first.endswith(":"):
                    if first == "Rss:":
                        kb = int(line.split()[1])
                        if shared_lib:
                            libs += kb
                        else:
                            own += kb
                    continue
                parts = line.split(None, 5)
                path = parts[5].strip() if len(parts) > 5 else ""
                shared_lib = ".so" in os.path.basename(path)
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        return None
    return own, libs


class MemoryWatch(threading.Thread):
    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.done = pid, False
        self.peak_own = self.peak_libs = self.peak_total = 0

    def run(self):
        while not self.done:
            split = smaps_split(self.pid)
            if split:
                own, libs = split
                self.peak_own = max(self.peak_own, own)
                self.peak_libs = max(self.peak_libs, libs)
                self.peak_total = max(self.peak_total, own + libs)
            time.sleep(0.05)


def parse_stats(path):
    out = []
    if not os.path.exists(path):
        return out
    for line in open(path):
        words = line.split()
        if len(words) < 2 or words[0] != "stats":
            continue
        fields = {"label": words[1]}
        for w in words[2:]:
            k, _, v = w.partition("=")
            fields[k] = float(v)
        out.append(fields)
    return out


def run_game(game, script, env, work, watch_memory=False):
    stats = os.path.join(work, "stats.txt")
    if os.path.exists(stats):
        os.remove(stats)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    # Seeded, so every run plays the same battle and runs compare.
    cmd = [game, "--window", "--script", script, "--stats", stats, "--data-dir", data, "--size", "1280x720",
           "--seed", "1"]
    log = open(os.path.join(work, "game.log"), "w")
    launched = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, cwd=work)
    watch = MemoryWatch(proc.pid) if watch_memory else None
    if watch:
        watch.start()
    code = proc.wait()
    if watch:
        watch.done = True
        watch.join()
    log.close()
    if code != 0:
        sys.stdout.write(open(os.path.join(work, "game.log")).read()[-3000:])
        sys.exit(f"window_bench: the game failed ({code}) on {script}")
    lines = parse_stats(stats)
    for l in lines:
        for key in ("first_frame", "settled"):
            if l.get(key + "_at", 0) > 0:
                l[key + "_from_launch_s"] = l[key + "_at"] - launched
    return lines, watch


def renderer_line(work):
    for line in open(os.path.join(work, "game.log")):
        if "Renderer" in line or "renderer" in line:
            return line.strip()
    return "(not logged)"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build/release/vardune"))
    ap.add_argument("--runs", type=int, default=5, help="start-ups to take the median of")
    ap.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    args = ap.parse_args()
    game = os.path.abspath(args.game)
    if not os.access(game, os.X_OK):
        sys.exit(f"window_bench: build the game first ({game})")
    env = dict(os.environ)
    # Where there is no sound card, SDL's silent device still runs all the sound work a player's
    # machine does (decoding, mixing).
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    xvfb = None
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        xvfb, env["DISPLAY"] = start_xvfb(1280, 720)
    work = tempfile.mkdtemp(prefix="vardune-bench-")
    try:
        starts = []
        for _ in range(max(args.runs, 1)):
            lines, _ = run_game(game, os.path.join(ROOT, "bench/window/startup.txt"), env, work)
            l = lines[0]
            starts.append((l["first_frame_from_launch_s"], l.get("settled_from_launch_s", float("nan")),
                           l["first_frame_s"], l["settled_s"]))
        renderer = renderer_line(work)
        tour, watch = run_game(game, os.path.join(ROOT, "bench/window/tour.txt"), env, work, watch_memory=True)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)

    misses = []
    print(f"window bench: 1280x720, display {'Xvfb' if xvfb else env.get('DISPLAY')}, {renderer}")
    launch = statistics.median(s[0] for s in starts)
    settled = statistics.median(s[1] for s in starts)
    print(f"first picture: median {launch:.3f} s from launch (runs {', '.join(f'{s[0]:.3f}' for s in starts)})"
          f"  goal < {GOALS['first_frame_s']} s")
    print(f"title complete with its art: median {settled:.3f} s (runs {', '.join(f'{s[1]:.3f}' for s in starts)})"
          f"  goal < {GOALS['first_frame_s']} s")
    print(f"  of which in main(): first picture {statistics.median(s[2] for s in starts):.3f} s, complete "
          f"{statistics.median(s[3] for s in starts):.3f} s (the rest is loading the program and its libraries)")
    if launch >= GOALS["first_frame_s"] or not settled < GOALS["first_frame_s"]:
        misses.append("first frame")
    print(f"{'scene':<14}{'frames':>7}{'drawn':>7}{'median':>9}{'p95':>9}{'p99':>9}{'longest':>9}  ms")
    for l in tour:
        if l["label"] in ("idle",):
            continue
        print(f"{l['label']:<14}{int(l['frames']):>7}{int(l['drawn']):>7}{l['median_ms']:>9.2f}{l['p95_ms']:>9.2f}"
              f"{l['p99_ms']:>9.2f}{l['longest_ms']:>9.2f}")
        if l["label"] in MOTION and l["p95_ms"] >= GOALS["p95_ms"]:
            misses.append(f"p95 {l['label']}")
    idle = next((l for l in tour if l["label"] == "idle"), None)
    if idle:
        print(f"still title for 10 s: {idle['cpu_percent']:.2f} % of a core, {int(idle['drawn'])} frames drawn"
              f"  goal < {GOALS['idle_cpu_percent']} %")
        if idle["cpu_percent"] >= GOALS["idle_cpu_percent"]:
            misses.append("idle CPU")
    own, libs = watch.peak_own / 1024, watch.peak_libs / 1024
    print(f"peak resident: {watch.peak_total / 1024:.1f} MB, own {own:.1f} MB (goal < {GOALS['own_mb']} MB), "
          f"shared libraries {libs:.1f} MB")
    if own >= GOALS["own_mb"]:
        misses.append("own memory")
    print("goals: " + ("all met" if not misses else "missed: " + ", ".join(misses)))
    return 1 if misses and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
