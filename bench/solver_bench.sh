#!/bin/bash
# The solver over 1000 deals from a fixed seed, draw one and draw three, one core each: the share of
# deals decided within the one-second budget, the median and p99 times and the share won.
# Usage: bench/solver_bench.sh [path/to/solitaire] [seed] [deals]
set -euo pipefail
bin=${1:-build/release/solitaire}
seed=${2:-1000}
deals=${3:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for draw in 1 3; do
    taskset -c "$((draw == 1 ? 0 : 1))" "$bin" --solve --seed "$seed" --draw "$draw" --deals "$deals" \
        >"$out/draw$draw.jsonl" &
done
wait
for draw in 1 3; do
    echo "draw $draw: $(tail -n 1 "$out/draw$draw.jsonl")"
done
