#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's archive, skipping what is already there.
set -euo pipefail
PKGS=(g++ cmake make pkg-config libsdl2-dev libsdl2-image-dev libcairo2-dev
      libx11-dev libxext-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev libgmock-dev
      libbenchmark-dev fonts-dejavu-core xvfb xauth xdotool python3 clang-format git)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}" >&2
log=$(mktemp)
if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
       $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "Could not install: ${missing[*]}" >&2
  exit 1
fi
rm -f "$log"
