#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest: the release build, then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer. In each pass the real-window tests
# (Xvfb, about a minute and a half) run after all the others, so they hold nothing back; the formatting
# check runs once, in the release pass. Last, the browser build is played in headless chromium.
set -euo pipefail
cd "$(dirname "$0")"
step() { printf '\n==== %s  [%dm%02ds]\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

step "installing what is missing"
bash scripts/deps.sh
jobs=$(nproc)
# A sanitizer compile takes about half a gigabyte: no more of them at once than the memory holds.
mem_mb=$(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
asan_jobs=$((mem_mb / 600))
((asan_jobs < 1)) && asan_jobs=1
((asan_jobs > jobs)) && asan_jobs=$jobs

step "release: building with $jobs jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
step "release: tests"
ctest --preset release -j"$jobs" -LE window
step "release: real-window tests under Xvfb (about a minute and a half; they report as they go)"
ctest --preset release -L window -V

step "sanitizers: building with $asan_jobs jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$asan_jobs"
step "sanitizers: tests"
ctest --preset asan -j"$jobs" -LE window -E Formatting
step "sanitizers: real-window tests under Xvfb"
ctest --preset asan -L window -V

step "browser: the WebAssembly build in headless chromium (the first run builds the wasm libraries)"
web_status=0
WEB_JOBS=$jobs bash tests/web/run.sh build/release/solitaire || web_status=$?
if [ "$web_status" -eq 77 ]; then
  echo "the browser stage was skipped (reason above); everything else passed"
elif [ "$web_status" -ne 0 ]; then
  exit "$web_status"
fi
step "all passed"
