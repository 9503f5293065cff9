#!/usr/bin/env bash
# Frame times of the real window while the in-game check works on a worker (see bench/solver_frames.py).
# Usage: bench/solver_frames.sh [path/to/solitaire]   (default build/release/solitaire)
set -euo pipefail
BIN=$(realpath "${1:-build/release/solitaire}")
exec xvfb-run -a -s "-screen 0 1200x2000x24" python3 "$(dirname "$0")/solver_frames.py" "$BIN"
