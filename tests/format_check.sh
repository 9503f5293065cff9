#!/usr/bin/env bash
# Formatting is mechanical: every C++ file must match .clang-format. Exits 77 (skipped) without clang-format.
set -u
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: skipped"; exit 77; }
bad=0
for f in $(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h'); do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || { echo "not formatted: $f"; bad=1; }
done
exit $bad
