#!/usr/bin/env python3
"""The real window's life under Xvfb (run on a 1366x768 screen): it opens inside the screen at 9:16,
follows a resize, keeps stderr quiet, takes an exact landscape size with one warning line, and ends
cleanly with status 0 and the settings store closed on SIGTERM, on SIGINT during start-up and when
another program closes the window.
Exits 77 (skipped) without xdotool or a display.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def start(data, *extra):
    err = open(os.path.join(data, "err.txt"), "w")
    p = subprocess.Popen([BIN, "--data-dir", data, *extra], stderr=err)
    return p, err


def takes_quit_signals(p):
    """Waits until the program has taken SIGINT over (blocked for its signal thread), which it does
    first thing in main. A signal before that, while the loader or a sanitizer's runtime is still
    starting, kills any program; a loaded machine can stretch that moment past a fixed sleep."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and p.poll() is None:
        try:
            with open(f"/proc/{p.pid}/status") as f:
                for line in f:
                    if line.startswith("SigBlk:") and int(line.split()[1], 16) & (1 << (signal.SIGINT - 1)):
                        return True
        except OSError:
            pass
        time.sleep(0.001)
    return False


def window_of(p):
    out = subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.pid), "--name", "Solitaire"],
                         capture_output=True, text=True, timeout=20).stdout.split()
    return out[0]


def geometry(wid):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout
    return dict(line.split("=", 1) for line in out.split())


def ended(p, data, what, err, expected_err=""):
    try:
        status = p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        status = "still running"
    err.close()
    text = open(os.path.join(data, "err.txt"), encoding="utf-8", errors="replace").read()
    check(status == 0, f"{what}: status {status}")
    # A closed SQLite store in WAL mode leaves no -wal file behind.
    check(not os.path.exists(os.path.join(data, "settings.db-wal")), f"{what}: the store was not closed")
    check(text == expected_err, f"{what}: stderr is not what a player should see: {text[:500]!r}")
    return text


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        print("xdotool or a display is missing: skipped")
        sys.exit(77)
    root = tempfile.mkdtemp(prefix="solitaire-lifecycle-")
    try:
        # Fitted to the screen, then resized by someone else, then SIGTERM.
        data = os.path.join(root, "term")
        os.makedirs(data)
        shot = os.path.join(root, "term.png")
        p, err = start(data, "--screenshot", shot)
        wid = window_of(p)
        time.sleep(1.0)
        g = geometry(wid)
        w, h, y = int(g["WIDTH"]), int(g["HEIGHT"]), int(g["Y"])
        check(w * 16 == h * 9 and h <= 768 - 40, f"the window {w}x{h} does not fit 1366x768 at 9:16")
        check(y >= 0 and y + h <= 768, f"the window at y={y} is off the screen")
        subprocess.run(["xdotool", "windowsize", wid, "450", "800"], check=True)
        time.sleep(1.0)
        p.send_signal(signal.SIGTERM)
        ended(p, data, "SIGTERM", err)
        check(os.path.exists(shot) and png_size(shot) == (450, 800),
              f"the last frame after the resize is not 450x800: {png_size(shot) if os.path.exists(shot) else None}")
        log = open(os.path.join(data, "solitaire.log"), encoding="utf-8", errors="replace").read()
        check("Frames presented" in log, "SIGTERM did not end the loop")

        # An exact landscape size: one warning line, and the size is used.
        data = os.path.join(root, "size")
        os.makedirs(data)
        p, err = start(data, "--size", "800x600")
        wid = window_of(p)
        time.sleep(0.5)
        g = geometry(wid)
        check((g["WIDTH"], g["HEIGHT"]) == ("800", "600"), f"--size 800x600 opened {g['WIDTH']}x{g['HEIGHT']}")
        p.send_signal(signal.SIGTERM)
        ended(p, data, "--size 800x600", err,
              "solitaire: warning: the window 800x600 is landscape; the game is laid out for portrait\n")

        # SIGINT before the window is even up.
        data = os.path.join(root, "int")
        os.makedirs(data)
        p, err = start(data)
        check(takes_quit_signals(p), "SIGINT at start: the program never took SIGINT over")
        p.send_signal(signal.SIGINT)
        ended(p, data, "SIGINT at start", err)

        # Another program destroys the window.
        data = os.path.join(root, "close")
        os.makedirs(data)
        p, err = start(data)
        wid = window_of(p)
        time.sleep(1.0)
        subprocess.run(["xdotool", "windowclose", wid], check=True)
        ended(p, data, "window closed by xdotool", err)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        sys.exit("; ".join(failures))
    print("the window fits, follows a resize and ends cleanly")


if __name__ == "__main__":
    main()
