# Sourced by the web scripts: where the WebAssembly tool chain and libraries live, outside the source
# tree so that a fresh clone reuses them. The CMake preset "web" looks in the same place.
WEB_CACHE=$HOME/.cache/solitaire-web
WEB_PREFIX=$WEB_CACHE/prefix
export EM_CONFIG=$WEB_CACHE/emscripten.config
export EM_PKG_CONFIG_PATH=$WEB_PREFIX/lib/pkgconfig
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# node 20 rejects the flag CMake's emulator default passes, and its own fetch clashes with emscripten's.
WEB_NODE="/usr/bin/node;--no-experimental-fetch"
