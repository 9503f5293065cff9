#!/usr/bin/env bash
# The browser stage: builds the wasm libraries when the cache lacks them, the page with the "web" preset,
# and runs the browser test against NATIVE_BINARY (the release build's solitaire). Exit 77 means the
# stage could not run here (no chromium, no npm package, no emscripten) and was skipped.
# WEB_JOBS sets the parallel compiles.
set -uo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build/release/solitaire}
jobs=${WEB_JOBS:-4}
skip() { echo "web stage skipped: $*"; exit 77; }
[ -x "$native" ] || { echo "no native build at $native"; exit 1; }
WEB_JOBS=$jobs bash scripts/web-deps.sh || skip "the wasm libraries could not be built (see above)"
. scripts/web-env.sh
command -v emcc >/dev/null || skip "emscripten is missing"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || skip "npm could not install puppeteer-core"
cmake --preset web >/dev/null || exit 1
cmake --build --preset web -j"$jobs" || exit 1
node tests/web/browser_test.js build/web "$native"
