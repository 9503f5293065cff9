#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest: the release build, then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer (the real-window test and the
# formatting check run once, in the release pass).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs" -E "WindowPlaythrough|Formatting"
