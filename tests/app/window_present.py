#!/usr/bin/env python3
"""What the X server shows in the game's window is the game's own frame, to the pixel: at rest on the
home screen, after the window was unmapped and mapped again (the server lost its pixels and asked for
them), after a resize, with the win popup up on the table and after a resize under it. The window's
pixels are read from the server (XGetImage, through ctypes); the frame is the game's own screenshot,
taken as it ends right after. The log names the way frames are shown, and no shared memory segment of
the game is left once it has ended, cleanly or by kill -9.

Usage: window_present.py BINARY shm|surface  (under xvfb-run; `surface` for a server without MIT-SHM).
Exits 77 (skipped) without xdotool or a display.
"""
import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
WAY = sys.argv[2]
W, H = 360, 640
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
cairo = ctypes.CDLL(ctypes.util.find_library("cairo") or "libcairo.so.2")
for name in ("cairo_image_surface_create_from_png",):
    getattr(cairo, name).restype = ctypes.c_void_p
cairo.cairo_image_surface_create_from_png.argtypes = [ctypes.c_char_p]
for name in ("get_width", "get_height", "get_stride"):
    f = getattr(cairo, "cairo_image_surface_" + name)
    f.argtypes, f.restype = [ctypes.c_void_p], ctypes.c_int
cairo.cairo_image_surface_get_data.argtypes = [ctypes.c_void_p]
cairo.cairo_image_surface_get_data.restype = ctypes.c_void_p
cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]
display = None
# A window not mapped yet (or resizing) makes XGetImage fail: the look is then taken again, not fatal.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]


def rgb_rows(data, stride, w, h):
    """The red, green and blue bytes of 32-bit little-endian XRGB rows, without the padding or the top byte."""
    out = bytearray()
    for y in range(h):
        row = data[y * stride: y * stride + 4 * w]
        out += row[0::4] + row[1::4] + row[2::4]  # planes per row: equal rows give equal pictures
    return bytes(out)


def window_pixels(wid, w, h):
    img = x11.XGetImage(display, int(wid), 0, 0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
    if not img:
        return None
    i = img.contents
    if i.bits_per_pixel != 32 or i.byte_order != 0:
        sys.exit(f"the test reads 32-bit LSB-first pixels only, not {i.bits_per_pixel}-bit")
    data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
    out = rgb_rows(data, i.bytes_per_line, w, h)
    x11.XDestroyImage(img)
    return out


def png_pixels(path):
    s = cairo.cairo_image_surface_create_from_png(path.encode())
    w, h = cairo.cairo_image_surface_get_width(s), cairo.cairo_image_surface_get_height(s)
    stride = cairo.cairo_image_surface_get_stride(s)
    data = ctypes.string_at(cairo.cairo_image_surface_get_data(s), stride * h) if w > 0 else b""
    cairo.cairo_surface_destroy(s)
    return w, h, rgb_rows(data, stride, w, h)  # opaque: premultiplied is plain


def geometry(wid):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout
    g = dict(line.split("=", 1) for line in out.split())
    return int(g["WIDTH"]), int(g["HEIGHT"])


def at_rest(wid, w, h, seconds=20):
    """The window's pixels once they have stayed the same for three looks in a row, 0.3 s apart."""
    deadline = time.monotonic() + seconds
    last, same = None, 0
    while time.monotonic() < deadline:
        now = window_pixels(wid, w, h)
        same = same + 1 if now == last else 0
        if same >= 2:
            return now
        last = now
        time.sleep(0.3)
    return last


def differ(a, b, w):
    """How many pixels differ, and the box around them (planes per row, as rgb_rows lays them out)."""
    if len(a) != len(b):
        return f"sizes differ ({len(a)} and {len(b)} bytes)"
    bad, box = 0, [w, 1 << 30, -1, -1]
    for y in range(len(a) // (3 * w)):
        ra, rb = a[y * 3 * w:(y + 1) * 3 * w], b[y * 3 * w:(y + 1) * 3 * w]
        if ra == rb:
            continue
        for x in range(w):
            if ra[x] != rb[x] or ra[w + x] != rb[w + x] or ra[2 * w + x] != rb[2 * w + x]:
                bad += 1
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return f"{bad} pixels differ in x {box[0]}..{box[2]}, y {box[1]}..{box[3]}" if bad else ""


def segments_of(pid):
    with open("/proc/sysvipc/shm") as f:
        head = f.readline().split()
        rows = [dict(zip(head, line.split())) for line in f]
    return [r for r in rows if r.get("cpid") == str(pid)]


def classic_button(data):
    """Where the home screen's Classic button is at W x H, from a headless run of the same size."""
    p = subprocess.run([BIN, "--headless", "--control", "--size", f"{W}x{H}", "--data-dir", data, "--ads-fail-loads"],
                       input="wait 6\nstate\n", capture_output=True, text=True, timeout=60)
    b = json.loads(p.stdout.splitlines()[1])["state"]["game"]["buttons"]["OnButtonClassisClick"]
    return b["px"], b["py"]


class Game:
    def __init__(self, root, name, *extra):
        self.data = os.path.join(root, name)
        os.makedirs(self.data)
        self.shot = os.path.join(root, name + ".png")
        self.p = subprocess.Popen([BIN, "--size", f"{W}x{H}", "--data-dir", self.data, "--seed", "20",
                                   "--ads-fail-loads", "--screenshot", self.shot, *extra], stderr=subprocess.DEVNULL)
        self.wid = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.p.pid), "--name", "Solitaire"],
                                  capture_output=True, text=True, timeout=30).stdout.split()[0]

    def home(self):
        """Waits for the home screen, at rest (the boot screen and the loading overlay are still too)."""
        deadline = time.monotonic() + 30
        while "Analytics event: Main Screen" not in self.log() and time.monotonic() < deadline:
            time.sleep(0.1)
        return at_rest(self.wid, W, H)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=30)

    def log(self):
        if not os.path.exists(os.path.join(self.data, "solitaire.log")):
            return ""
        return open(os.path.join(self.data, "solitaire.log"), encoding="utf-8", errors="replace").read()

    def end_and_compare(self, what):
        """Takes the window's pixels at rest, ends the game (it writes its frame as it ends) and compares."""
        w, h = geometry(self.wid)
        shown = at_rest(self.wid, w, h)
        self.p.send_signal(signal.SIGTERM)
        status = self.p.wait(timeout=20)
        check(status == 0, f"{what}: status {status}")
        fw, fh, frame = png_pixels(self.shot)
        if check((fw, fh) == (w, h), f"{what}: the frame is {fw}x{fh}, the window {w}x{h}"):
            diff = differ(shown, frame, w)
            check(not diff, f"{what}: the window does not show the game's frame: {diff}")
        check(not segments_of(self.p.pid), f"{what}: a shared memory segment of the game is left")
        log = self.log()
        line = ("Window present: our own MIT-SHM image" if WAY == "shm"
                else "Window present: SDL's window surface (the X server has no MIT-SHM)")
        check(line in log, f"{what}: the log does not say {line!r}")
        check("from now on" not in log, f"{what}: the present fell back during the run")


def scenarios(root):
    # Killed outright: the segment was marked for removal as soon as the server had it.
    g = Game(root, "killed")
    g.home()
    g.p.kill()
    g.p.wait()
    deadline = time.monotonic() + 5
    while segments_of(g.p.pid) and time.monotonic() < deadline:
        time.sleep(0.1)
    check(not segments_of(g.p.pid), "kill -9: a shared memory segment of the game is left")

    # Home at rest; then the server loses the window's pixels and must be given them again.
    g = Game(root, "home")
    g.home()
    g.xdo("windowunmap", "--sync", g.wid)
    g.xdo("windowmap", "--sync", g.wid)
    g.end_and_compare("home, unmapped and mapped again")

    # A resize on the home screen.
    g = Game(root, "resize")
    g.home()
    g.xdo("windowsize", "--sync", g.wid, "450", "800")
    g.end_and_compare("home resized to 450x800")

    if WAY == "surface":  # SDL's own surface beyond this point is as it always was
        return
    # The table after the deal (its last frames recompose only the cards), the win popup over it, and
    # a resize under the popup.
    x, y = classic_button(os.path.join(root, "plan"))
    for name, popup, resize in (("table", False, None), ("popup", True, None),
                                ("popup-resized", True, ("540", "960"))):
        g = Game(root, name, "--dev-keys")
        g.home()
        g.xdo("mousemove", "--window", g.wid, str(x), str(y), "click", "1")
        time.sleep(5)  # the deal
        if not popup:
            g.end_and_compare("the table after the deal")
            continue
        g.xdo("windowfocus", "--sync", g.wid, "key", "space")
        time.sleep(1)
        check("Analytics event: You Win" in g.log(), f"{name}: the win popup did not open")
        if resize:
            at_rest(g.wid, W, H)
            g.xdo("windowmove", "--sync", g.wid, "0", "0")  # XGetImage wants all of it on the screen
            g.xdo("windowsize", "--sync", g.wid, *resize)
        g.end_and_compare(f"the win popup{' resized to 540x960' if resize else ''}")



def main():
    global display
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        print("xdotool or a display is missing: skipped")
        sys.exit(77)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    x11.XSetErrorHandler(ctypes.cast(ERROR_HANDLER, ctypes.c_void_p))
    root = tempfile.mkdtemp(prefix="solitaire-present-")
    try:
        scenarios(root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        sys.exit("; ".join(failures))
    print(f"the window shows the game's frames ({WAY})")


if __name__ == "__main__":
    main()
