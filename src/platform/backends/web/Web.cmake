# The browser build: the same targets as the native one, linked against the static WebAssembly libraries
# that scripts/web-deps.sh builds. The page is solitaire.html, .js, .wasm and .data (the packed fonts).
set(SOLITAIRE_WEB_PREFIX "$ENV{HOME}/.cache/solitaire-web/prefix" CACHE PATH "Where web-deps.sh installed the wasm libraries")
if(NOT EXISTS "${SOLITAIRE_WEB_PREFIX}/lib/libcairo.a")
  message(FATAL_ERROR "No wasm libraries in ${SOLITAIRE_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()
set(_web_dir ${CMAKE_CURRENT_LIST_DIR})
# Desktop-only platform files: the page decodes pictures and fetches through the browser instead.
set(SOLITAIRE_WEB_EXCLUDE ".*/platform/net/(PictureDecode|Curl[^/]*)\\.cpp$")

# The imported targets the native build finds through pkg-config, here made from the prefix's archives.
# Named libraries are linked by path: a bare -lSDL2 would turn into emscripten's own port.
function(_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  list(TRANSFORM ARG_LIBS PREPEND "${SOLITAIRE_WEB_PREFIX}/lib/lib")
  list(TRANSFORM ARG_LIBS APPEND ".a")
  list(TRANSFORM ARG_INCLUDES PREPEND "${SOLITAIRE_WEB_PREFIX}/include")
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()
_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES /SDL2 "")
_web_library(PkgConfig::CAIRO LIBS cairo pixman-1 fontconfig freetype expat png16 z
             INCLUDES /cairo /pixman-1 /freetype2 "")
_web_library(PkgConfig::FONTCONFIG LIBS fontconfig freetype expat z INCLUDES "")
_web_library(PkgConfig::SQLITE LIBS sqlite3 INCLUDES "")
# Nothing in the platform layer uses these two; the page fetches through the browser.
add_library(PkgConfig::SDL2_IMAGE INTERFACE IMPORTED)
add_library(PkgConfig::CURL INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${SOLITAIRE_WEB_PREFIX}/include")
# No threads unless the page is cross-origin isolated: the game runs its start-up work in turn.
add_library(Threads::Threads INTERFACE IMPORTED)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(SOLITAIRE_BENCH OFF CACHE BOOL "" FORCE)
add_compile_options(-msimd128 -msse2)  # the pixel loops' SSE2 maps onto wasm SIMD
include_directories(SYSTEM ${_web_dir}/compat)  # headers the browser's C library lacks

# The page itself, once the game's target exists.
function(_web_page)
  set(fonts /usr/share/fonts/truetype/dejavu)
  if(EXISTS "${SOLITAIRE_WEB_PREFIX}/fonts/DejaVuSans.ttf")
    set(fonts "${SOLITAIRE_WEB_PREFIX}/fonts")  # cut down to the characters the game shows
  endif()
  # The page is ours, copied beside the script (emcc's own page step cannot run here: its HTML minifier
  # call is broken in this emscripten).
  set_target_properties(solitaire PROPERTIES SUFFIX ".js")
  configure_file(${_web_dir}/shell.html ${CMAKE_BINARY_DIR}/solitaire.html COPYONLY)
  target_link_options(solitaire PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sUSE_SDL=0
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # Named, so that the linker takes their objects out of the platform archive.
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_web_control,_web_page_event,_web_fetch_done
    "@${_web_dir}/audio.rsp"
    -lidbfs.js "SHELL:--pre-js ${_web_dir}/pre.js"
    # SHELL: keeps CMake from merging the repeated option.
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${_web_dir}/fonts.conf@/fonts/conf/fonts.conf")
  set_property(TARGET solitaire APPEND PROPERTY LINK_DEPENDS
               ${_web_dir}/pre.js ${_web_dir}/fonts.conf ${_web_dir}/audio.rsp)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _web_page)
