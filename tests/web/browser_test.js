// The browser build in Debian's chromium, headless, on a page this test serves from 127.0.0.1:
//   1. start-up: the time to the first frame and to a dealt table, the transfer size, memory;
//   2. a classic deal played to the win with touch events (the page's control function reads the board
//      and moves the page's clock), then a reload must find what the win stored;
//   3. the same seed and size as the native headless build, compared pixel by pixel;
//   4. a phone screen at three device pixels per CSS pixel, turned to landscape and back;
//   5. frame times at 1080x1920 while cards are played in real time;
//   6. the check of the position, which runs without threads here: a deal proved lost shows its notice;
//   7. the back key and the browser's back gesture each take settings back home; on home they leave the
//      page running (a page cannot be closed from inside);
//   8. the page's fetch: remote settings from another origin bring the poster with its picture; a
//      picture that is not one, and an address that answers 404, leave the page as it was.
// Usage: node browser_test.js WEB_BUILD_DIR NATIVE_BINARY (WEB_STAGES, below, picks stages). Exit 0
// passed, 1 failed, 77 skipped.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { decodePng } = require("./png.js");
const { serve, kFiles } = require("../../scripts/web-serve.js");

const [webDir, nativeBin] = process.argv.slice(2);
const SEED = 20;
const W = 540, H = 960;
const figures = {};
const say = (line) => console.log(line);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) { /* next */ }
    }
  return null;
}

let puppeteer;
try {
  puppeteer = require("puppeteer-core");
} catch (e) {
  say("puppeteer-core is not installed (npm ci in tests/web): skipped");
  process.exit(77);
}
const chromium = findChromium();
if (!chromium) {
  say("chromium is not on PATH: skipped");
  process.exit(77);
}

// The same greedy player as the window test: foundations first, then moves that uncover a card, then
// the waste onto the tableau, else the stock.
const rank = (v) => v >> 2, suit = (v) => v % 4, colour = (v) => (v % 4) >> 1;
function fitsFoundation(g, v) {
  for (let f = 7; f < 11; ++f) {
    const col = g.collums[f];
    if ((!col.length && rank(v) === 0) ||
        (col.length && suit(col[col.length - 1]) === suit(v) && rank(v) - rank(col[col.length - 1]) === 1))
      return true;
  }
  return false;
}
function fitsTableau(g, v, skip) {
  for (let c = 0; c < 7; ++c) {
    if (c === skip) continue;
    const col = g.collums[c];
    if ((!col.length && rank(v) === 12) ||
        (col.length && colour(col[col.length - 1]) !== colour(v) && rank(col[col.length - 1]) - rank(v) === 1))
      return true;
  }
  return false;
}
function choose(g) {
  const waste = g.waste;
  if (waste.length && fitsFoundation(g, waste[waste.length - 1])) return waste[waste.length - 1];
  for (let c = 0; c < 7; ++c) {
    const col = g.collums[c];
    if (col.length && fitsFoundation(g, col[col.length - 1])) return col[col.length - 1];
  }
  for (let c = 0; c < 7; ++c) {
    const col = g.collums[c], down = g.cardFlip[c];
    if (down && col.length > down && fitsTableau(g, col[down], c)) return col[down];
  }
  if (waste.length && fitsTableau(g, waste[waste.length - 1], -1)) return waste[waste.length - 1];
  return null;
}
// Where to touch a card: the visible top strip (a card under others shows only that).
function cardPoint(g, v, width) {
  const c = g.cards[v];
  return [c.px, c.py - (width / 8) * 1.4 / 2 + 10];
}

// Runs in the page: the time when the table is dealt, else 0.
function isDealt() {
  const g = Module.control("state").state.game;
  if (!g || !g.isClickCard || g.chiaBai) return 0;
  for (let c = 0; c < 7; ++c) {
    const col = g.collums[c];
    if (!col.length || !g.cards[col[col.length - 1]].faceUp) return 0;
  }
  return performance.now();
}

// Where the game opens on its home screen, its Classic button deals a game, as a player gets there.
// With `virtual`, the page's clock moves only through the control; otherwise it runs in real time.
async function enterClassic(page, virtual) {
  for (let i = 0; i < 600; ++i) {
    const g = (await state(page)).game;
    if (g && (g.screen === undefined || g.screen === "PlayGame")) return;  // a game opens straight away
    if (g && g.screen === "Home") {
      virtual ? await control(page, "wait 0.5") : await sleep(500);
      const b = (await state(page)).game.buttons.OnButtonClassisClick;
      check(b, "the home screen has no Classic button");
      await page.touchscreen.tap(b.px / page.ratio, b.py / page.ratio);
      virtual ? await control(page, "frames 2") : await sleep(100);
      return;
    }
    virtual ? await control(page, "wait 0.1") : await sleep(100);
  }
  throw new Error("neither a game nor the home screen came up");
}

class Browser {
  constructor(tmp) {
    this.tmp = tmp;
    this.crashes = [];
  }
  async start() {
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  `--user-data-dir=${fs.mkdtempSync(path.join(this.tmp, "profile-"))}`];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    this.browser = await puppeteer.launch({ executablePath: chromium, ignoreDefaultArgs: true, args,
                                            protocolTimeout: 120000 });
  }
  // A page in a context of its own (its own IndexedDB), `width` x `height` device pixels at `ratio`.
  async open(url, width, height, ratio = 1) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    page.problems = [];
    page.on("pageerror", (e) => page.problems.push("page error: " + e.message));
    page.on("error", (e) => {
      this.crashes.push(e.message);
      page.problems.push("the tab was lost: " + e.message);
    });
    page.on("console", (m) => {
      if (m.type() === "error" && !/favicon|404/.test(m.text())) page.problems.push("console: " + m.text());
    });
    await page.setViewport({ width: width / ratio, height: height / ratio, deviceScaleFactor: ratio,
                             hasTouch: true, isMobile: true });
    page.ratio = ratio;
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.solitaireFirstFrame !== undefined,
                               { timeout: 60000, polling: 20 });
    return page;
  }
  async close() {
    if (this.browser) await this.browser.close();
  }
}

async function control(page, line) {
  const reply = await page.evaluate((l) => Module.control(l), line);
  if (!reply.ok) throw new Error(`control "${line}": ${reply.error}`);
  return reply;
}
async function state(page) {
  return (await control(page, "state")).state;
}
function check(condition, what) {
  if (!condition) throw new Error(what);
}

// 1. Start-up, in real time: three loads, each in a fresh context (nothing cached but what the browser
// keeps of the compiled code); the median and the slowest are reported.
async function startUp(browser, base) {
  const first = [], started = [], dealtAt = [];
  let page;
  for (let i = 0; i < 3; ++i) {
    if (page) await page.browserContext().close();
    page = await browser.open(`${base}/solitaire.html?seed=${SEED}`, W, H);
    first.push(await page.evaluate(() => Module.solitaireFirstFrame));
    started.push(await page.evaluate(() => Module.solitaireFirstFrame - Module.solitaireRunAt));
    await enterClassic(page, false);
    // A dealt table: the deal has run, every column shows its top card and the table takes touches.
    dealtAt.push(await (await page.waitForFunction(isDealt, { timeout: 60000, polling: 16 })).jsonValue());
  }
  const median = (v) => Math.round([...v].sort((a, b) => a - b)[1]);
  figures.firstFrameMs = median(first);
  figures.firstFrameSlowestMs = Math.round(Math.max(...first));
  figures.gameStartToFirstFrameMs = median(started);
  figures.dealtTableMs = median(dealtAt);
  const metrics = await page.metrics();
  figures.wasmMemoryMB = +(await page.evaluate(() => Module.HEAPU8.length / 1048576)).toFixed(1);
  figures.jsHeapMB = +(metrics.JSHeapUsedSize / 1048576).toFixed(1);
  const shown = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(shown[0] === W && shown[1] === H, `the canvas is ${shown} pixels, not ${W}x${H}`);
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// 2. A whole deal played with touches; the page's clock moves only through the control, so the play
// is the same in every run. Then a reload must find the win's records.
async function playToWin(browser, base) {
  const url = `${base}/solitaire.html?seed=${SEED}&virtual-time`;
  const page = await browser.open(url, W, H);
  const log = [];
  const run = async (line) => {
    const r = await control(page, line);
    return r;
  };
  const look = async () => {
    const s = await state(page);
    log.push(...s.log);
    return s;
  };
  const touch = async (x, y) => {
    await page.touchscreen.tap(x, y);  // real touchstart and touchend on the canvas
    await run("wait 0.45");
  };
  await enterClassic(page, true);
  const before = (await look()).store;
  await run("wait 4.5");
  let taps = 0, idle = 0, won = false;
  // An advertisement shown over the table is closed as a player would, once it offers its close button.
  const closeAd = async (g) => {
    const b = g.buttons.CloseInterstitial;
    if (!b) return false;
    await touch(b.px, b.py);
    return true;
  };
  for (let i = 0; i < 800 && !won; ++i) {
    const g = (await look()).game;
    if (await closeAd(g)) continue;
    if (g.popups.includes("Interstitial")) {
      await run("wait 0.5");
      continue;
    }
    if (g.popups.includes("AutoWinPopUp")) {
      await run("wait 0.4");
      const b = (await look()).game.buttons.RunAutoWin;
      await touch(b.px, b.py);
      for (let k = 0; k < 60 && !log.some((l) => l.includes("You Win")); ++k) {
        await run("wait 0.5");
        await closeAd((await look()).game);
      }
      await run("wait 2");
      won = true;
      break;
    }
    const v = choose(g);
    let x, y;
    if (v === null) {
      if (++idle > g.stock.length + g.waste.length + 2) break;
      [x, y] = g.stockPx;
    } else {
      idle = 0;
      [x, y] = cardPoint(g, v, W);
    }
    await touch(x, y);
    ++taps;
  }
  check(won, `seed ${SEED} did not reach the auto-win offer after ${taps} touches`);
  const after = await look();
  check(log.some((l) => l.includes("You Win")), "the log has no win: " + log.slice(-5).join(" | "));
  // What the win stored: every key that is new or changed.
  const records = Object.keys(after.store).filter((k) =>
    JSON.stringify(after.store[k]) !== JSON.stringify(before[k]));
  check(records.length > 0, "the win changed nothing in the store");
  figures.touches = taps + 1;
  figures.recordKeys = records.length;
  // The copy to IndexedDB runs after the frame that wrote; let it end before reloading.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.waitForFunction(() => Module.solitaireSync && !Module.solitaireSync.running,
                             { timeout: 20000, polling: 20 });
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.solitaireFirstFrame !== undefined,
                             { timeout: 60000, polling: 20 });
  const kept = (await state(page)).store;
  const lost = records.filter((k) => JSON.stringify(kept[k]) !== JSON.stringify(after.store[k]));
  check(!lost.length, `after the reload the store lacks what the win wrote: ${lost.join(", ")}`);
  check(!page.problems.length, page.problems.join("; "));
  say(`  won seed ${SEED} with ${figures.touches} touches; ${records.length} stored values kept after the reload`);
  await page.browserContext().close();
}

// The native headless build's picture after the same commands.
function nativeShot(tmp, commands) {
  return new Promise((resolve, reject) => {
    const file = path.join(tmp, "native.png");
    const p = spawn(nativeBin, ["--headless", "--control", "--seed", String(SEED), "--size", `${W}x${H}`,
                                "--data-dir", fs.mkdtempSync(path.join(tmp, "native-"))],
                    { stdio: ["pipe", "pipe", "inherit"] });
    p.on("error", reject);
    p.on("exit", (code) => code === 0 ? resolve(decodePng(fs.readFileSync(file))) :
                                        reject(new Error(`the native build ended with status ${code}`)));
    p.stdin.end(commands.join("\n") + `\nshot ${file}\n`);
    p.stdout.resume();
  });
}

// 3. Pixels: the same seed, size and commands in the page and in the native build.
async function comparePixels(browser, base, tmp) {
  const commands = ["wait 5"];
  const page = await browser.open(`${base}/solitaire.html?seed=${SEED}&virtual-time`, W, H);
  for (const c of commands) await control(page, c);
  // Two frames: the page has shown what the commands made.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const shot = await page.screenshot({ type: "png", clip: { x: 0, y: 0, width: W, height: H } });
  const web = decodePng(shot);
  const native = await nativeShot(tmp, commands);
  check(web.width === native.width && web.height === native.height,
        `the pictures differ in size: ${web.width}x${web.height} against ${native.width}x${native.height}`);
  // A pixel counts as an edge when the native picture changes around it (anti-aliasing lives there).
  const at = (img, x, y, c) => img.rgba[(y * img.width + x) * 4 + c];
  let differ = 0, inside = 0, strayLarge = 0, maxDiff = 0;
  const where = [];
  for (let y = 0; y < H; ++y)
    for (let x = 0; x < W; ++x) {
      let d = 0;
      for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(at(web, x, y, c) - at(native, x, y, c)));
      if (!d) continue;
      ++differ;
      maxDiff = Math.max(maxDiff, d);
      let spread = 0;
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = Math.min(W - 1, Math.max(0, x + dx)), ny = Math.min(H - 1, Math.max(0, y + dy));
          for (let c = 0; c < 3; ++c) spread = Math.max(spread, Math.abs(at(native, nx, ny, c) - at(native, x, y, c)));
        }
      if (spread >= 24) continue;
      ++inside;
      if (d > 2) ++strayLarge;
      if (where.length < 5) where.push(`${x},${y} by ${d}`);
    }
  figures.pixelsDiffering = differ;
  figures.pixelsDifferingAwayFromEdges = inside;
  figures.pixelsDifferingBy3OrMoreAwayFromEdges = strayLarge;
  figures.pixelMaxChannelDiff = maxDiff;
  say(`  screenshot against the native build: ${differ} of ${W * H} pixels differ (largest channel difference ` +
      `${maxDiff}), ${inside} of them away from an edge${where.length ? " (" + where.join("; ") + ")" : ""}`);
  // Away from edges only the last bit of a smooth shade may differ (the two maths libraries round
  // differently); anything more is a wrong picture.
  check(strayLarge === 0, `${strayLarge} pixels differ by more than 2 away from any edge`);
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// 4. A phone's screen: the canvas has the real pixel size at a device pixel ratio of 3 and follows the
// window when it turns; a wide window shows the widest 9:16 strip of it.
async function rotation(browser, base) {
  const page = await browser.open(`${base}/solitaire.html?seed=${SEED}&virtual-time`, 1080, 1920, 3);
  await enterClassic(page, true);
  await control(page, "wait 4.5");
  const turnTo = async (cssW, cssH, want) => {
    await page.setViewport({ width: cssW, height: cssH, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.waitForFunction((w, h) => Module.canvas.width === w && Module.canvas.height === h,
                               { timeout: 10000, polling: 20 }, want[0], want[1]);
    await control(page, "frames 2");
    // The interface was laid out for the new size: its buttons lie inside the canvas.
    const g = (await state(page)).game;
    for (const [name, b] of Object.entries(g.buttons))
      check(b.px > 0 && b.px < want[0] && b.py > 0 && b.py < want[1],
            `after turning to ${want}, the button ${name} is at ${b.px},${b.py}`);
  };
  check(await page.evaluate(() => Module.canvas.width === 1080 && Module.canvas.height === 1920),
        "the canvas does not have the screen's real pixel size");
  await turnTo(640, 360, [Math.round(Math.floor(360 * 9 / 16) * 3), 1080]);
  await turnTo(360, 640, [1080, 1920]);
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// 5. Frame times at 1080x1920 in real time, while the greedy player moves cards; the touches have
// started the sound.
async function frameTimes(browser, base) {
  const fw = 1080, fh = 1920;
  const page = await browser.open(`${base}/solitaire.html?seed=${SEED}`, fw, fh);
  await enterClassic(page, false);
  await page.waitForFunction(isDealt, { timeout: 60000, polling: 50 });
  const from = await page.evaluate(() => Module.solitaireFrames.length);
  for (let i = 0; i < 25; ++i) {
    const g = (await state(page)).game;
    const v = choose(g);
    const [x, y] = v === null ? g.stockPx : cardPoint(g, v, fw);
    await page.touchscreen.tap(x, y);
    await sleep(450);
  }
  // Browsers start sound only inside a user's gesture: the first touch opened it.
  check(await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext &&
                                     Module.SDL2.audioContext.state === "running")),
        "no sound is playing after the touches");
  const ms = (await page.evaluate((n) => Module.solitaireFrames.slice(n).map((f) => f.ms), from))
    .sort((a, b) => a - b);
  check(ms.length > 20, `only ${ms.length} frames were shown while cards moved`);
  const pct = (p) => ms[Math.min(ms.length - 1, Math.floor(p * ms.length))];
  figures.frames1080x1920 = ms.length;
  figures.frameP50Ms = +pct(0.5).toFixed(2);
  figures.frameP99Ms = +pct(0.99).toFixed(2);
  figures.frameMaxMs = +ms[ms.length - 1].toFixed(2);
  figures.firstFrame1080x1920Ms = +(await page.evaluate(() => Module.solitaireFrames[0].ms)).toFixed(2);
  figures.wasmMemory1080x1920MB = +(await page.evaluate(() => Module.HEAPU8.length / 1048576)).toFixed(1);
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// 6. The page has no threads, so the solver's check runs when its answer is first asked for, on a small
// budget: seed 16's deal is proved lost at once in both draw modes, so its notice must come up.
async function lostDealNotice(browser, base) {
  const page = await browser.open(`${base}/solitaire.html?seed=16&virtual-time`, W, H);
  await enterClassic(page, true);
  await control(page, "wait 4.5");
  let g = (await state(page)).game;
  for (let i = 0; i < 100 && g.winCheck.pending; ++i) {
    await control(page, "wait 0.1");
    g = (await state(page)).game;
  }
  check(g.winCheck.verdict === "lost", `the check says "${g.winCheck.verdict}" of a lost deal`);
  check(g.popups.includes("NoWinNotice"), `the notice is not up (popups: ${g.popups.join(", ")})`);
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// 7. The device's back button reaches a page as the Escape key or as a step back in its history.
async function backKey(browser, base) {
  const page = await browser.open(`${base}/solitaire.html?seed=${SEED}&virtual-time`, W, H);
  const screen = async () => (await state(page)).game.screen;
  for (let i = 0; i < 600 && (await screen()) !== "Home"; ++i) await control(page, "wait 0.1");
  await control(page, "wait 1");
  const openSettings = async (when) => {
    const b = (await state(page)).game.buttons.ButtonSettingClick;
    check(b, "the home screen has no settings button");
    await page.touchscreen.tap(b.px / page.ratio, b.py / page.ratio);
    await control(page, "wait 1.5");
    check((await screen()) === "Settings", `a tap on settings ${when} opened "${await screen()}"`);
  };
  const backs = [["the Escape key", () => page.keyboard.press("Escape")],
                 ["a step back in the history", () => page.evaluate(() => history.back())]];
  for (const [how, press] of backs) {
    await openSettings(`before ${how}`);
    await press();
    await sleep(300);  // popstate comes to the page a moment later, on its own clock
    await control(page, "wait 1.5");
    check((await screen()) === "Home", `${how} on settings left the page on "${await screen()}"`);
  }
  // On home the game would close; a page stays, still on home and still taking touches.
  for (const [how, press] of backs) {
    await press();
    await sleep(300);
    await control(page, "wait 1");
    check((await screen()) === "Home", `${how} on home left the page on "${await screen()}"`);
    await openSettings(`after ${how} on home`);
    await page.keyboard.press("Escape");
    await control(page, "wait 1.5");
  }
  // The step back took no history entry of the page's: the address is still the game's.
  check((await page.evaluate(() => location.href)).includes("solitaire.html"), "the page left its address");
  check(!page.problems.length, page.problems.join("; "));
  await page.browserContext().close();
}

// A small PNG of one colour, made here (truecolour, no filter).
function solidPng(width, height, rgb) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, "ascii");
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // truecolour
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) rows.set(rgb, y * (width * 3 + 1) + 1 + x * 3);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                        chunk("IDAT", zlib.deflateSync(rows)), chunk("IEND", Buffer.alloc(0))]);
}

// 8. Remote settings and the poster's picture from a server of another origin (another port), which
// allows the page to read them, as a real one would have to.
async function remoteFetch(browser, base) {
  const http = require("http");
  const hits = {};
  const bodies = {};
  const remote = http.createServer((req, res) => {
    const name = new URL(req.url, "http://127.0.0.1").pathname;
    hits[name] = (hits[name] || 0) + 1;
    const body = bodies[name];
    res.writeHead(body ? 200 : 404, { "Access-Control-Allow-Origin": "*",
                                      "Content-Type": name.endsWith(".png") ? "image/png" : "text/plain" });
    res.end(body || "not here\n");
  });
  await new Promise((r) => remote.listen(0, "127.0.0.1", r));
  const at = `http://127.0.0.1:${remote.address().port}`;
  bodies["/poster.png"] = solidPng(120, 90, [200, 40, 40]);
  bodies["/text.png"] = Buffer.from("hello, not a picture");
  bodies["/good"] = `${at}/poster.png , https://promo.example/app , Other Game\n`;
  bodies["/bad-picture"] = `${at}/text.png,https://promo.example/app,Other Game`;
  try {
    const cases = [["/good", true], ["/bad-picture", false], ["/missing", false]];
    for (const [settings, shown] of cases) {
      const url = `${base}/solitaire.html?seed=${SEED}&virtual-time&remote-settings=` +
                  encodeURIComponent(at + settings);
      const page = await browser.open(url, W, H);
      // The fetches run on the browser's own clock, beside the page's virtual one: give them a moment
      // while the loading overlay is still up.
      await control(page, "frames 2");
      await sleep(1500);
      let g = (await state(page)).game;
      for (let i = 0; i < 600 && g.screen !== "Home"; ++i) {
        await control(page, "wait 0.1");
        g = (await state(page)).game;
      }
      await control(page, "wait 0.5");
      g = (await state(page)).game;
      check(g.popups.includes("Poster") === shown,
            `remote settings ${settings}: the poster is ${shown ? "not " : ""}up (popups: ${g.popups.join(", ")})`);
      check(hits[settings] === 1, `remote settings ${settings} were asked for ${hits[settings] || 0} times`);
      if (shown) {
        const b = g.buttons.PosterClick;
        check(b, "the poster has no button");
        await page.touchscreen.tap(b.px / page.ratio, b.py / page.ratio);
        await control(page, "wait 0.5");
        check(!(await state(page)).game.popups.includes("Poster"), "a tap on the poster left it up");
      }
      // A refused picture is a line in the log, not an error of the page.
      check(!page.problems.length, page.problems.join("; "));
      await page.browserContext().close();
    }
    check(hits["/poster.png"] === 1 && hits["/text.png"] === 1,
          `the pictures were asked for ${hits["/poster.png"]} and ${hits["/text.png"]} times`);
  } finally {
    remote.close();
  }
}

function transferSize() {
  let raw = 0, packed = 0;
  for (const name of Object.keys(kFiles)) {
    const body = fs.readFileSync(path.join(webDir, name));
    raw += body.length;
    packed += zlib.gzipSync(body, { level: 9 }).length;
  }
  figures.transferKB = Math.round(packed / 1024);
  figures.uncompressedKB = Math.round(raw / 1024);
}

async function main() {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "solitaire-web-"));
  const server = await serve(webDir, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = new Browser(tmp);
  let failed = false;
  // WEB_STAGES="back key,pixels" runs only the stages whose names hold one of the parts.
  const only = process.env.WEB_STAGES ? process.env.WEB_STAGES.split(",") : null;
  try {
    transferSize();
    await browser.start();
    for (const [name, stage] of [["start-up", () => startUp(browser, base)],
                                 ["a deal to the win, then a reload", () => playToWin(browser, base)],
                                 ["pixels against the native build", () => comparePixels(browser, base, tmp)],
                                 ["a turning phone screen", () => rotation(browser, base)],
                                 ["frame times at 1080x1920", () => frameTimes(browser, base)],
                                 ["the notice of a lost deal", () => lostDealNotice(browser, base)],
                                 ["the back key and the back gesture", () => backKey(browser, base)],
                                 ["remote settings and a picture fetched", () => remoteFetch(browser, base)]]) {
      if (only && !only.some((part) => name.includes(part))) continue;
      const t0 = Date.now();
      try {
        await stage();
        say(`ok    ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
      } catch (e) {
        failed = true;
        say(`FAIL  ${name}: ${e.message}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  if (browser.crashes.length) say(`tabs lost: ${browser.crashes.length}`);
  say("figures " + JSON.stringify(figures));
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
