#!/usr/bin/env bash
# Window build under Xvfb: time to the first presented frame, peak memory, and CPU used while idling.
# Usage: bench/window_bench.sh [path/to/solitaire]   (default build/release/solitaire)
set -euo pipefail
BIN=$(realpath "${1:-build/release/solitaire}")
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
TCK=$(getconf CLK_TCK)

echo "== start-up to the first presented frame (--exit-after 0), 5 runs"
for i in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    t0=$(date +%s.%N)
    /usr/bin/time -f "%e s wall in all, %M KiB peak" "$0" --data-dir "$1" --exit-after 0 2>"$1/start.txt"
    shown=$(grep -o "unix time [0-9.]*" "$1/start.txt" | cut -d" " -f3)
    awk -v a="$t0" -v b="$shown" "BEGIN{printf \"first frame %.0f ms after the process was started; \", (b - a) * 1000}"
    tail -n 1 "$1/start.txt"
  ' "$BIN" "$DATA"
done

echo "== CPU while idling: 10 s after the first deal has landed"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --data-dir "$1" --exit-after 18 2>"$1/err.txt" &
  pid=$!
  sleep 6
  read -r -a a < /proc/$pid/stat
  sleep 10
  read -r -a b < /proc/$pid/stat
  ticks=$(( (b[13] + b[14]) - (a[13] + a[14]) ))
  echo "CPU over 10 s idle: $ticks ticks of 1/$2 s = $(awk -v t=$ticks -v h=$2 "BEGIN{printf \"%.2f%%\", t / h / 10 * 100}") of one core"
  echo "peak memory: $(grep VmHWM /proc/$pid/status)"
  wait $pid
  grep -E "Frames presented" "$1/err.txt"
' "$BIN" "$DATA" "$TCK"
echo "(frames presented in all: the deal animation accounts for them; none are presented while idle)"
