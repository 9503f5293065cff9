#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) and serves it on http://127.0.0.1:8000/ (PORT=...).
# The first run builds the wasm libraries into ~/.cache/solitaire-web (some minutes); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/web-deps.sh
. scripts/web-env.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"${WEB_JOBS:-4}"
exec node scripts/web-serve.js build/web "${PORT:-8000}"
