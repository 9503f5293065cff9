#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: no tests, no benchmarks) and starts it.
# Extra arguments go to the game and mean what they mean where run.sh was started: a relative
# --screenshot or --data-dir lands in the caller's folder, not in the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/deps.sh"
(
  cd "$here"
  cmake --preset release >/dev/null
  cmake --build --preset release --target solitaire -j"$(nproc)"
) >&2
exec "$here/build/release/solitaire" "$@"
