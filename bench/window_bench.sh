#!/usr/bin/env bash
# Window build under Xvfb: time to the first presented frame, peak memory, and CPU used while idling.
# Usage: bench/window_bench.sh [path/to/solitaire]   (default build/release/solitaire)
set -euo pipefail
BIN=${1:-build/release/solitaire}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

echo "== start-up to first presented frame (--exit-after 0), 5 runs"
for i in 1 2 3 4 5; do
  run /usr/bin/time -f "%e s wall, %M KiB peak" "$BIN" --data-dir "$DATA" --exit-after 0 2>&1 \
    | grep -E "First frame|wall" | tr '\n' ' '
  echo
done

echo "== idle for 10 s after start-up (CPU time of the whole process, frames presented)"
run /usr/bin/time -f "%U s user, %S s system, %e s wall, %M KiB peak" \
  "$BIN" --data-dir "$DATA" --exit-after 12 2>&1 | grep -E "First frame|Frames presented|user" || true
echo "(subtract the start-up share: the first ~2 s include the deal animation once the table exists)"
