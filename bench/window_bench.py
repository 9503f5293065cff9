#!/usr/bin/env python3
"""The real binary in a real window (run it under Xvfb: bench/window_bench.sh does), one fresh process per
measurement, at 1080x1920 and 540x960.

Frame time: every presented frame's update + render + present from the game's own --frame-stats file, as
p50 / p99 / max per phase of a scripted game: the boot screen, home and the deal (screen changes included),
drags, draws from the stock, undos, the auto-win run
with the win popup and the celebration that follow, the win popup opening alone. Each phase runs in its own process after the
deal; its frames are told from the deal's by a marker: the first tap starts the clock, and its first three
ticks (three frames in a row recomposing the same small box) end the lead-in.

Idle: after that first move, with the clock running, frames presented and CPU used over 30 s.
Start-up: time from exec to the first presented frame (median of 20), and the peak memory of a game.
"""
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/release/solitaire")
SEED = "20"
TCK = os.sysconf("SC_CLK_TCK")
IDLE_SECONDS = 30
DEAL_SECONDS = 5.0  # from the Classic button: the deal starts after 2 s and takes about 2.2 s
AUTO_WIN_SECONDS = 4.0  # the flights home, then the win popup opens
CELEBRATION_SECONDS = 8.0  # the cards go round the screen, then the next deal begins


def rank(v): return v // 4
def suit(v): return v % 4
def colour(v): return (v % 4) // 2


class Control:
    """The same deal played headless, to find where things are and which taps lead to the auto-win."""

    def __init__(self, w, h, data):
        self.p = subprocess.Popen([BIN, "--headless", "--control", "--seed", SEED, "--data-dir", data, "--ads-fail-loads",
                                   "--size", f"{w}x{h}"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.w = w

    def cmd(self, c):
        self.p.stdin.write(c + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def game(self):
        return self.cmd("state")["state"]["game"]

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def card_top(g, v, w):
    c = g["cards"][v]
    return c["px"], c["py"] - w / 8 * 1.4 / 2 + 10  # the visible top strip of the card


def fits_foundation(g, v):
    for f in range(7, 11):
        col = g["collums"][f]
        if (not col and rank(v) == 0) or (col and suit(col[-1]) == suit(v) and rank(v) - rank(col[-1]) == 1):
            return True
    return False


def fits_tableau(g, v, skip):
    for c in range(7):
        if c == skip:
            continue
        col = g["collums"][c]
        if (not col and rank(v) == 12) or (col and colour(col[-1]) != colour(v) and rank(col[-1]) - rank(v) == 1):
            return True
    return False


def choose(g):
    waste = g["waste"]
    if waste and fits_foundation(g, waste[-1]):
        return waste[-1]
    for c in range(7):
        col = g["collums"][c]
        if col and fits_foundation(g, col[-1]):
            return col[-1]
    for c in range(7):
        col, down = g["collums"][c], g["cardFlip"][c]
        if down and len(col) > down and fits_tableau(g, col[down], c):
            return col[down]
    if waste and fits_tableau(g, waste[-1], -1):
        return waste[-1]
    return None


def dealt(ctl):
    """From the start to the table after the first deal, as a player gets there: the game state then, with
    when home came up and where its Classic button is (the window runs replay them)."""
    for _ in range(80):  # the boot screen, the loading overlay, then home
        if ctl.game().get("screen") == "Home":
            break
        ctl.cmd("wait 0.25")
    home_at = ctl.cmd("wait 0.5")["time"]
    classic = ctl.game()["buttons"]["OnButtonClassisClick"]
    ctl.cmd(f"tap {classic['px']} {classic['py']}")
    ctl.cmd(f"wait {DEAL_SECONDS}")
    start = ctl.game()
    start["homeAt"], start["classic"] = home_at, classic
    return start


def plan(w, h, data):
    """Positions after the deal, the taps of a greedy player up to the auto-win offer and its own tap, and
    where the win popup's button is."""
    ctl = Control(w, h, data)
    start = dealt(ctl)
    taps, idle = [], 0
    for _ in range(800):
        g = ctl.game()
        if "AutoWinPopUp" in g["popups"]:
            ctl.cmd("wait 0.4")
            b = ctl.game()["buttons"]["RunAutoWin"]
            taps.append((b["px"], b["py"]))
            ctl.cmd(f"tap {b['px']} {b['py']}")
            ctl.cmd(f"wait {AUTO_WIN_SECONDS}")
            g = ctl.game()
            if "PopupController" not in g["popups"]:
                sys.exit("the win popup did not open after the auto-win")
            ctl.close()
            return start, taps, g["buttons"]["OnButtonNextClick"]
        v = choose(g)
        if v is None:
            idle += 1
            if idle > len(g["stock"]) + len(g["waste"]) + 2:
                break
            x, y = g["stockPx"]
        else:
            idle = 0
            x, y = card_top(g, v, w)
        taps.append((x, y))
        ctl.cmd(f"tap {x} {y}")
        ctl.cmd("wait 0.45")
    sys.exit(f"the greedy player does not win seed {SEED}")


class Window:
    slow = []  # "Slow frame" log lines of every run so far
    keep = None  # a folder to copy each run's frame statistics into (--keep)

    def __init__(self, w, h, data, extra=()):
        self.data = data
        self.stats = os.path.join(data, "frames.jsonl")
        self.p = subprocess.Popen([BIN, "--seed", SEED, "--size", f"{w}x{h}", "--data-dir", data, "--ads-fail-loads",
                                   "--frame-stats", self.stats, *extra], stderr=subprocess.DEVNULL)
        self.wid = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.p.pid), "--name", "Solitaire"],
                                  capture_output=True, text=True, timeout=20).stdout.split()[0]

    def to_table(self, start):
        """Home shows after the boot screen and the loading overlay; its Classic button starts the deal."""
        time.sleep(start["homeAt"])
        self.tap(start["classic"]["px"], start["classic"]["py"])
        time.sleep(DEAL_SECONDS)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def tap(self, x, y):
        self.xdo("mousemove", "--window", self.wid, str(int(x)), str(int(y)), "mousedown", "1", "sleep", "0.05",
                 "mouseup", "1")

    def drag(self, x, y, dx, dy, steps):
        self.xdo("mousemove", "--window", self.wid, str(int(x)), str(int(y)), "mousedown", "1")
        for i in range(1, steps + 1):
            self.xdo("mousemove", "--window", self.wid, str(int(x + dx * i / steps)), str(int(y + dy * i / steps)))
            time.sleep(0.012)
        self.xdo("mouseup", "1")

    def cpu_ticks(self):
        with open(f"/proc/{self.p.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def cpu_ns(self):
        """CPU time of every thread alive now, in ns, from the scheduler's own account: the ticks above come
        in 10 ms steps, too coarse for 30 s of an idle game (one tick is 0.033 %). A thread that ends
        between two readings takes its time with it; nothing ends while the game idles."""
        total = 0
        for task in os.listdir(f"/proc/{self.p.pid}/task"):
            try:
                with open(f"/proc/{self.p.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total

    def peak_kib(self):
        with open(f"/proc/{self.p.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def finish(self):
        self.p.send_signal(signal.SIGTERM)
        self.p.wait(timeout=20)
        with open(os.path.join(self.data, "solitaire.log"), errors="replace") as f:
            Window.slow += [line.strip() for line in f if "Slow frame" in line]
        if Window.keep:
            os.makedirs(Window.keep, exist_ok=True)
            shutil.copy(self.stats, os.path.join(Window.keep, os.path.basename(os.path.dirname(self.data)) + "-" + os.path.basename(self.data) + ".jsonl"))
        with open(self.stats) as f:
            return [json.loads(line) for line in f]


def after_marker(frames, w):
    """The frames after the first three in a row that recompose the same small box: the clock's ticks (a
    card turning over also recomposes small boxes, but each one of another size)."""
    card = (w / 8) * (w / 8 * 1.4)
    for i in range(1, len(frames) - 2):
        p = frames[i]["pixels"]
        if p < 0.6 * card and frames[i + 1]["pixels"] == p and frames[i + 2]["pixels"] == p:
            return frames[i + 3:]
    sys.exit("no clock tick found after the first move")


def summary(name, frames):
    if not frames:
        return f"{name:24s} no frames"
    total = sorted(f["update_us"] + f["render_us"] + f["present_us"] for f in frames)
    render = sorted(f["render_us"] for f in frames)
    present = sorted(f["present_us"] for f in frames)
    pix = statistics.mean(f["pixels"] for f in frames)

    def q(a, p):
        return a[min(len(a) - 1, int(p * len(a)))] / 1000

    return (f"{name:24s} {len(frames):5d} frames  whole frame p50 {q(total, .5):5.2f} p99 {q(total, .99):5.2f} "
            f"max {total[-1] / 1000:6.2f} ms   render p99 {q(render, .99):5.2f}  present p99 {q(present, .99):5.2f}  "
            f"{pix / 1000:7.1f} kpx a frame")


def marker(win, start, w):
    """The first move: a tap on the top card of the first column that has one, then three clock ticks."""
    for c in range(7):
        if start["collums"][c]:
            win.tap(*card_top(start, start["collums"][c][-1], w))
            break
    time.sleep(3.5)


PHASES = ("deal", "drags", "draws", "undo", "celebration", "popup", "idle")


def bench_size(w, h, root, phases=PHASES, repeat=1):
    start, taps, next_button = plan(w, h, os.path.join(root, "plan"))
    undo = start["buttons"]["Undo"]
    results = []
    n = [0]
    peak = 0

    def fresh(extra=()):
        n[0] += 1
        win = Window(w, h, os.path.join(root, f"run{n[0]}"), extra)
        win.to_table(start)
        return win

    def deal():
        frames = fresh().finish()
        return frames[1:], frames[:1]

    def drags():
        win = fresh()
        marker(win, start, w)
        for c in range(7):
            col = start["collums"][c]
            if col:
                x, y = start["cards"][col[-1]]["px"], start["cards"][col[-1]]["py"]
                win.drag(x, y, -w * 0.3 if c > 3 else w * 0.3, h * 0.2, 30)
                time.sleep(0.5)
        return after_marker(win.finish(), w), []

    def draws():
        win = fresh()
        marker(win, start, w)
        for _ in range(20):
            win.tap(*start["stockPx"])
            time.sleep(0.45)
        return after_marker(win.finish(), w), []

    def undos():
        win = fresh()
        marker(win, start, w)
        for _ in range(8):
            win.tap(*start["stockPx"])
            time.sleep(0.45)
        for _ in range(9):
            win.tap(undo["px"], undo["py"])
            time.sleep(0.5)
        return after_marker(win.finish(), w), []

    def celebration():
        nonlocal peak
        win = fresh()
        win.tap(*taps[0])
        time.sleep(3.5)
        for i, (x, y) in enumerate(taps[1:]):
            if i == len(taps) - 2:
                time.sleep(0.5)  # the offer's popup opens
            win.tap(x, y)
            time.sleep(0.6)
        time.sleep(AUTO_WIN_SECONDS)
        win.tap(next_button["px"], next_button["py"])
        time.sleep(CELEBRATION_SECONDS)
        peak = max(peak, win.peak_kib())
        return after_marker(win.finish(), w), []

    def popup():
        win = fresh(["--dev-keys"])
        marker(win, start, w)
        win.xdo("windowfocus", "--sync", win.wid, "key", "space")
        time.sleep(2)
        return after_marker(win.finish(), w), []

    runs = {"deal": ("boot, home, table, deal", deal), "drags": ("drags", drags), "draws": ("draws", draws),
            "undo": ("undo", undos), "celebration": ("auto-win, popup, celebration", celebration),
            "popup": ("win popup opening", popup)}
    for name in phases:
        if name not in runs:
            continue
        title, run = runs[name]
        frames, first = [], []
        for _ in range(repeat):
            f, b = run()
            frames += f
            first += b
        if first:
            results.append(summary("first frame (boot screen)", first))
        results.append(summary(title, frames))

    if "idle" in phases:
        win = fresh()
        marker(win, start, w)
        a, a_ns = win.cpu_ticks(), win.cpu_ns()
        t0 = time.time()
        time.sleep(IDLE_SECONDS)
        b, b_ns = win.cpu_ticks(), win.cpu_ns()
        spent = time.time() - t0
        idle = after_marker(win.finish(), w)
        boxes = sorted({f["pixels"] for f in idle})
        cpu = (b - a) / TCK / spent * 100
        results.append(f"idle mid-game over {spent:.0f} s: {len(idle)} frames presented, pixels each {boxes[:4]}, "
                       f"CPU {b - a} ticks of 1/{TCK} s = {cpu:.3f} % of one core; "
                       f"scheduler's run time {(b_ns - a_ns) / 1e6:.1f} ms = {(b_ns - a_ns) / 1e7 / spent:.3f} %")
    if peak:
        results.append(f"peak memory over a whole game: {peak / 1024:.1f} MiB")
    results.append(f"loop passes with over 16 ms of work, in all these runs: {len(Window.slow)} {Window.slow[:3]}")
    Window.slow = []
    return results


def startup(w, h, root, runs=20):
    times, slow = [], []
    for i in range(runs):
        data = os.path.join(root, f"start{w}-{i}")
        t0 = time.time()
        subprocess.run([BIN, "--size", f"{w}x{h}", "--data-dir", data, "--exit-after", "0"],
                       stderr=subprocess.DEVNULL, check=True)
        with open(os.path.join(data, "solitaire.log")) as f:
            log = f.readlines()
        shown = [float(line.split("unix time ")[1].rstrip(")\n")) for line in log if "unix time" in line]
        slow += [line.strip() for line in log if "Slow frame" in line]
        times.append((shown[0] - t0) * 1000)
    times.sort()
    return (f"first frame from exec at {w}x{h}, {runs} runs: median {statistics.median(times):.0f} ms, "
            f"min {times[0]:.0f}, max {times[-1]:.0f}; loop passes over 16 ms: {len(slow)} {slow[:3]}")


def main():
    """Options after the binary: --sizes 1080,540 (widths: 1080x1920, 540x960), --phases deal,celebration,...
    (of PHASES), --repeat N (each phase's runs, frames pooled), --startup no, --keep DIR (each run's
    frame statistics copied there). Without any, everything once."""
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        sys.exit("needs xdotool and a display (run bench/window_bench.sh)")
    opts = dict(zip(sys.argv[2::2], sys.argv[3::2]))
    sizes = [int(v) for v in opts.get("--sizes", "1080,540").split(",")]
    phases = tuple(opts.get("--phases", ",".join(PHASES)).split(","))
    repeat = int(opts.get("--repeat", "1"))
    Window.keep = opts.get("--keep")
    root = tempfile.mkdtemp(prefix="solitaire-bench-")
    try:
        for w in sizes:
            h = w * 16 // 9
            print(f"== {w}x{h}", flush=True)
            if opts.get("--startup", "yes") != "no":
                print(startup(w, h, root), flush=True)
            for line in bench_size(w, h, os.path.join(root, f"{w}"), phases, repeat):
                print(line, flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
