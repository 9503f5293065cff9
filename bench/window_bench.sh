#!/usr/bin/env bash
# The real binary in a window under Xvfb, on a screen large enough for 1080x1920: frame times per phase of
# a scripted game, the idle cost mid-game, start-up and peak memory (see bench/window_bench.py).
# Usage: bench/window_bench.sh [path/to/solitaire [--sizes 1080,540] [--phases deal,celebration] [--repeat N]
#        [--startup no]]   (default build/release/solitaire, every phase once at both sizes)
set -euo pipefail
BIN=$(realpath "${1:-build/release/solitaire}")
shift || true
exec xvfb-run -a -s "-screen 0 1200x2000x24" python3 "$(dirname "$0")/window_bench.py" "$BIN" "$@"
