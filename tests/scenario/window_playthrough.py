#!/usr/bin/env python3
"""A whole deal in the real window under Xvfb, played with real mouse events, from start to the end.

First the same seed is played headless through the control protocol with a simple greedy player, which
records the taps that lead from the home screen's Classic button to the auto-win offer. Then the window is
started with that seed (the deal is the same) and the taps are replayed with xdotool as real X mouse
clicks. The game's log must then show the offer, the win and the next deal; the play screen's back button
then leads home, where Escape (the device's back key) ends the program with status 0. Run it under
xvfb-run; exits 77 (skipped) without xdotool or a display.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
SEED = "20"
W, H = 540, 960


def rank(v): return v // 4
def suit(v): return v % 4
def colour(v): return (v % 4) // 2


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
    """Foundations first, then moves that uncover a card, then the waste onto the tableau, else the stock."""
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


def plan_headless(data):
    p = subprocess.Popen([BIN, "--headless", "--control", "--seed", SEED, "--data-dir", data, "--ads-fail-loads"],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(c):
        p.stdin.write(c + "\n")
        p.stdin.flush()
        return json.loads(p.stdout.readline())

    def game():
        return cmd("state")["state"]["game"]

    half = W / 8 * 1.4 / 2
    taps, idle = [], 0
    for _ in range(600):  # the boot screen, the loading overlay, then home
        if game()["screen"] == "Home":
            break
        cmd("frames 1")
    cmd("wait 0.5")
    b = game()["buttons"]["OnButtonClassisClick"]
    taps.append((b["px"], b["py"]))
    cmd(f"tap {b['px']} {b['py']}")
    cmd("wait 4.5")
    back = game()["buttons"]["OnButtonBackClick"]
    for _ in range(800):
        g = game()
        if "AutoWinPopUp" in g["popups"]:
            cmd("wait 0.4")
            b = game()["buttons"]["RunAutoWin"]
            taps.append((b["px"], b["py"]))
            cmd(f"tap {b['px']} {b['py']}")
            cmd("wait 0.5")  # the win opens the result popup; its next button leads on
            b = game()["buttons"]["OnButtonNextClick"]
            taps.append((b["px"], b["py"]))
            p.stdin.close()
            p.wait()
            return taps, (back["px"], back["py"])
        v = choose(g)
        if v is None:
            idle += 1
            if idle > len(g["stock"]) + len(g["waste"]) + 2:
                break
            x, y = g["stockPx"]
        else:
            idle = 0
            c = g["cards"][v]
            x, y = c["px"], c["py"] - half + 10  # the visible top strip of the card
        taps.append((x, y))
        cmd(f"tap {x} {y}")
        cmd("wait 0.45")
    p.kill()
    sys.exit(f"the headless plan for seed {SEED} did not reach the auto-win offer")


def main():
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        print("xdotool or a display is missing: skipped")
        sys.exit(77)
    data = tempfile.mkdtemp(prefix="solitaire-window-")
    try:
        print("planning the deal headless...", flush=True)
        taps, back = plan_headless(os.path.join(data, "plan"))
        print(f"replaying {len(taps)} clicks in the window (about {int(len(taps) * 0.8 + 15)} s)", flush=True)
        win_data = os.path.join(data, "window")
        shot = os.path.join(data, "end.png")
        game = subprocess.Popen([BIN, "--seed", SEED, "--data-dir", win_data, "--ads-fail-loads", "--exit-after", "90",
                                 "--screenshot", shot])
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "Solitaire"], capture_output=True,
                             text=True, timeout=20).stdout.split()[0]
        def click(x, y):
            subprocess.run(["xdotool", "mousemove", "--window", wid, str(int(x)), str(int(y)),
                            "mousedown", "1", "sleep", "0.05", "mouseup", "1"], check=True)

        time.sleep(1.5 + 3.0 + 1.0)  # the boot screen, the loading overlay, the home screen's fade
        for i, (x, y) in enumerate(taps):
            if i >= len(taps) - 2:
                time.sleep(0.5)  # the offer's popup opens, then the result popup
            click(x, y)
            # Classic: the first deal starts 2 s in and takes about 2.1 s; then every flight and turn-over
            # of a click has ended.
            time.sleep(4.8 if i == 0 else 0.75)
        time.sleep(5.2 + 1.8 + 1.0)  # the celebration, then the next deal begins
        click(*back)
        time.sleep(1.0)
        subprocess.run(["xdotool", "key", "--window", wid, "Escape"], check=True)
        try:
            status = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            sys.exit("Escape on the home screen did not end the program")
        log = open(os.path.join(win_data, "solitaire.log"), encoding="utf-8", errors="replace").read()
        if status != 0:  # a sanitizer report would make this 1
            sys.exit(f"the window ended with status {status} after Escape on the home screen")
        order = ["Analytics event: Main Screen", "Analytics event: Classic Game Play", "Analytics event: Auto Win",
                 "Analytics event: You Win", "Show ad NewGame", "Back on the home screen: closing the game",
                 "Frames presented"]
        at = 0
        for line in order:
            found = log.find(line, at)
            if found < 0:
                print(log[-3000:])
                sys.exit(f"the window log lacks '{line}' after the previous step ({len(taps)} taps replayed)")
            at = found
        if "Analytics event: You Lose" in log:
            sys.exit("the window reported a loss")
        print(f"won in the window with {len(taps)} real clicks; the next deal started; home and out with Escape")
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
