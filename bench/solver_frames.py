#!/usr/bin/env python3
"""Frame times while the in-game check thinks: the real binary in a window (run under Xvfb, see
bench/solver_frames.sh), a deal whose check runs out of its budget after every move (seed 40) beside one
the check settles at once (seed 20), 60 stock taps each, at 1080x1920 and 540x960. Each stock tap is a
settled change, so each starts a new check on a worker while the frames of the draw are drawn."""
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_bench as wb  # noqa: E402


def run(seed, w, h, root):
    wb.SEED = seed
    ctl = wb.Control(w, h, os.path.join(root, f"plan{seed}-{w}"))
    start = wb.dealt(ctl)
    ctl.close()
    win = wb.Window(w, h, os.path.join(root, f"run{seed}-{w}"))
    win.to_table(start)
    wb.marker(win, start, w)
    for _ in range(60):
        win.tap(*start["stockPx"])
        time.sleep(0.45)
    frames = wb.after_marker(win.finish(), w)
    with open(os.path.join(win.data, "solitaire.log"), errors="replace") as f:
        checks = sum(1 for line in f if "No way to win" in line)
    return wb.summary(f"seed {seed} {w}x{h}", frames) + f"   (lost notices: {checks})"


def main():
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        sys.exit("needs xdotool and a display (run bench/solver_frames.sh)")
    root = tempfile.mkdtemp(prefix="solitaire-solver-frames-")
    try:
        for w, h in ((1080, 1920), (540, 960)):
            for seed in ("40", "20"):
                print(run(seed, w, h, root), flush=True)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
