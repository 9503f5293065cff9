#!/usr/bin/env bash
# Builds the C libraries the game links as static WebAssembly libraries, from Debian's own source
# packages, into a cache outside the tree (see web-env.sh). Each library has a stamp: a second run
# builds only what is missing. WEB_JOBS sets the parallel compiles (default 4).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/web-env.sh"
jobs=${WEB_JOBS:-4}

# Tools from the archive: the compiler, the browser for the tests, and what the library builds run.
PKGS=(emscripten nodejs autotools-dev chromium chromium-driver tcl gperf autoconf automake libtool make cmake
      pkg-config python3 xz-utils bzip2 fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}" >&2
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$WEB_CACHE"/{src,build,stamps} "$WEB_PREFIX"
stamp() { [ -f "$WEB_CACHE/stamps/$1" ]; }
done_() { touch "$WEB_CACHE/stamps/$1"; }
log() { printf '[web-deps %dm%02ds] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*" >&2; }

# Emscripten's own configuration with a writable cache: Debian's is frozen inside /usr.
if ! stamp emscripten; then
  log "emscripten configuration and system library cache"
  rm -rf "$WEB_CACHE/em-cache"
  cp -a /usr/share/emscripten/cache "$WEB_CACHE/em-cache"
  rm -f "$WEB_CACHE/em-cache/cache.lock"
  sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  printf "\nCACHE = '%s'\nFROZEN_CACHE = False\n" "$WEB_CACHE/em-cache" >>"$EM_CONFIG"
  done_ emscripten
fi

# Debian's source packages through a private list with deb-src lines: the machine's lists stay as they are.
apt_dir=$WEB_CACHE/apt
APT_OPTS=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
[ "$(id -u)" -ne 0 ] && APT_OPTS=("${APT_OPTS[@]:0:8}")
fetch_sources() {
  local need=0 p
  for p in "$@"; do ls "$WEB_CACHE/src/${p}_"*.orig.tar.* >/dev/null 2>&1 || need=1; done
  [ $need -eq 0 ] && return 0
  mkdir -p "$apt_dir"/{parts,lists/partial,cache/archives/partial}
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  [ -f "$apt_dir/updated" ] || { apt-get -qq "${APT_OPTS[@]}" update && touch "$apt_dir/updated"; }
  for p in "$@"; do
    ls "$WEB_CACHE/src/${p}_"*.orig.tar.* >/dev/null 2>&1 && continue
    # Only the upstream tarball is used; a missing Debian diff is no loss.
    (cd "$WEB_CACHE/src" && apt-get -qq "${APT_OPTS[@]}" source --download-only "$p" >/dev/null 2>&1) || true
    ls "$WEB_CACHE/src/${p}_"*.orig.tar.* >/dev/null 2>&1 || { echo "cannot fetch the source of $p" >&2; exit 1; }
  done
}
# Unpacks the upstream tarball of a source package afresh; prints the folder.
unpack() {
  local dir=$WEB_CACHE/build/$1
  rm -rf "$dir" && mkdir -p "$dir"
  local tarball
  tarball=$(ls "$WEB_CACHE/src/${1}_"*.orig.tar.* | grep -v -- '-[a-z0-9]*\.tar' | head -1)
  tar xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

fetch_sources zlib pixman freetype expat libpng1.6 fontconfig cairo libsdl2 sqlite3

CFLAGS_WEB="-O2"
cmake_lib() {  # folder, then CMake options
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/_build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
    -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_NODE" "$@" >"$src/_log" 2>&1 ||
    { tail -30 "$src/_log" >&2; exit 1; }
  cmake --build "$src/_build" -j"$jobs" >>"$src/_log" 2>&1 && cmake --install "$src/_build" >>"$src/_log" 2>&1 ||
    { tail -30 "$src/_log" >&2; exit 1; }
}
auto_lib() {  # folder, then configure options
  local src=$1
  shift
  # Older config.sub files do not know the wasm host; the one from the archive's autotools does.
  find "$src" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  (cd "$src" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --host=wasm32-unknown-emscripten \
     --prefix="$WEB_PREFIX" --disable-shared --enable-static "$@" >_log 2>&1 &&
   for sub in ${MAKE_DIRS:-.}; do
     emmake make -C "$sub" -j"$jobs" >>_log 2>&1 && emmake make -C "$sub" install >>_log 2>&1 || exit 1
   done && { [ -z "${MAKE_DIRS:-}" ] || emmake make install-pkgconfigDATA >>_log 2>&1 || true; }) ||
    { tail -30 "$src/_log" >&2; exit 1; }
}
# Only the libraries, not the test programs and tools (some of them want threads).

if ! stamp zlib; then
  log "zlib"
  d=$(unpack zlib)
  (cd "$d" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$WEB_PREFIX" >_log 2>&1 &&
   emmake make -j"$jobs" libz.a >>_log 2>&1 && emmake make install >>_log 2>&1) || { tail -30 "$d/_log" >&2; exit 1; }
  done_ zlib
fi

if ! stamp pixman; then
  log "pixman"
  d=$(unpack pixman)
  MAKE_DIRS=pixman auto_lib "$d" --disable-openmp --disable-gtk --disable-libpng --disable-mmx --disable-sse2 --disable-ssse3 \
    --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-timers
  done_ pixman
fi

if ! stamp freetype; then
  log "freetype"
  d=$(unpack freetype)
  # The zlib built above, not freetype's own copy.
  cmake_lib "$d" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$WEB_PREFIX" -DZLIB_LIBRARY="$WEB_PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$WEB_PREFIX/include"
  done_ freetype
fi

if ! stamp expat; then
  log "expat"
  d=$(unpack expat)
  cmake_lib "$d/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_FUZZERS=OFF
  # fontconfig's configure reads the feature from the installed header.
  grep -q "define XML_DTD 1" "$WEB_PREFIX/include/expat_config.h" 2>/dev/null ||
    echo "#define XML_DTD 1" >>"$WEB_PREFIX/include/expat_config.h"
  done_ expat
fi

if ! stamp libpng; then
  log "libpng"
  d=$(unpack libpng1.6)
  cmake_lib "$d" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$WEB_PREFIX/include"
  done_ libpng
fi

if ! stamp fontconfig; then
  log "fontconfig"
  d=$(unpack fontconfig)
  # The page carries its fonts and configuration under /fonts (see the web backend).
  auto_lib "$d" --disable-docs --disable-nls --disable-cache-build --disable-iconv --with-expat="$WEB_PREFIX" \
    --with-default-fonts=/fonts --with-baseconfigdir=/fonts/conf --with-templatedir=/fonts/conf/avail \
    --with-cache-dir=/tmp/fontconfig --sysconfdir=/fonts/etc --localstatedir=/tmp
  done_ fontconfig
fi

if ! stamp cairo; then
  log "cairo"
  d=$(unpack cairo)
  # wasm traps on a call through a function pointer of another type: curves are flattened by calling
  # two-argument line_to functions through the three-argument spline callback. Each gets a wrapper
  # of the right type.
  python3 - "$d/src" <<'EOF'
import re, sys
src = sys.argv[1]
def patch(name, funcs, extra=""):
    path = f"{src}/{name}"
    text = open(path).read()
    protos, bodies = "", ""
    for f in funcs:
        w = f + "_as_spline"
        text, n = re.subn(r"\(cairo_spline_add_point_func_t\) ?" + f + r"\b", w, text)
        assert n > 0, (name, f)
        protos += f"static cairo_status_t {w} (void *, const cairo_point_t *, const cairo_slope_t *);\n"
        bodies += (f"static cairo_status_t\n{w} (void *closure, const cairo_point_t *point, "
                   f"const cairo_slope_t *tangent)\n{{\n    return {f} (closure, point);\n}}\n")
    if extra:
        text, n = re.subn(r"\(cairo_spline_add_point_func_t\)cpf->line_to,\s*cpf->closure,",
                          "_cpf_line_to_as_spline, cpf,", text)
        assert n == 1
        protos += "static cairo_status_t _cpf_line_to_as_spline (void *, const cairo_point_t *, const cairo_slope_t *);\n"
        bodies += extra
    last = [m.end() for m in re.finditer(r"^#include [^\n]*\n", text, re.M)][-1]
    open(path, "w").write(text[:last] + protos + text[last:] + "\n" + bodies)
patch("cairo-path-fill.c", ["_cairo_filler_line_to"])
patch("cairo-path-in-fill.c", ["_cairo_in_fill_line_to"])
patch("cairo-path-stroke-traps.c", ["line_to_dashed"])
patch("cairo-path-stroke.c", ["_cairo_stroker_line_to_dashed", "_cairo_stroker_line_to"])
patch("cairo-path-fixed.c", [], extra=(
    "static cairo_status_t\n_cpf_line_to_as_spline (void *closure, const cairo_point_t *point, "
    "const cairo_slope_t *tangent)\n{\n    cpf_t *cpf = closure;\n    return cpf->line_to (cpf->closure, point);\n}\n"))
EOF
  # No threads in the page: cairo is told so, rather than failing to find a mutex.
  MAKE_DIRS=src CFLAGS_WEB="$CFLAGS_WEB -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no auto_lib "$d" --enable-ft --enable-fc --enable-png --disable-xlib \
    --disable-xcb --disable-xlib-xrender --disable-quartz --disable-win32 --disable-gl --disable-glesv2 \
    --disable-script --disable-interpreter --disable-trace --disable-symbol-lookup --disable-gobject \
    --disable-full-testing --disable-gtk-doc --disable-ps --disable-pdf --disable-svg --disable-valgrind \
    --disable-pthread
  done_ cairo
fi

if ! stamp sdl2; then
  log "SDL2"
  d=$(unpack libsdl2)
  cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  done_ sdl2
fi

if ! stamp sqlite; then
  log "SQLite (amalgamation)"
  d=$(unpack sqlite3)
  # The amalgamation is generated by the host's tools, then compiled for the web.
  (cd "$d" && mkdir -p _host && cd _host && ../configure >../_log 2>&1 && make sqlite3.c >>../_log 2>&1) ||
    { tail -30 "$d/_log" >&2; exit 1; }
  (cd "$d/_host" && emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
     -c sqlite3.c -o sqlite3.o && emar rcs "$WEB_PREFIX/lib/libsqlite3.a" sqlite3.o &&
   cp sqlite3.h sqlite3ext.h "$WEB_PREFIX/include/") || exit 1
  mkdir -p "$WEB_PREFIX/lib/pkgconfig"
  printf 'prefix=%s\nName: sqlite3\nDescription: SQLite\nVersion: 3.40.1\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$WEB_PREFIX" >"$WEB_PREFIX/lib/pkgconfig/sqlite3.pc"
  done_ sqlite
fi
if ! stamp json; then
  # Header only: the host's copy serves the page as well.
  dpkg-query -W nlohmann-json3-dev >/dev/null 2>&1 || { echo "nlohmann-json3-dev is missing (scripts/deps.sh)" >&2; exit 1; }
  rm -rf "$WEB_PREFIX/include/nlohmann" && cp -r /usr/include/nlohmann "$WEB_PREFIX/include/"
  done_ json
fi
log "the web libraries are ready in $WEB_PREFIX"
