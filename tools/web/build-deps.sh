#!/usr/bin/env bash
# Builds the web game's libraries from Debian's source packages, static and with threads, into
# a cache folder of the web build: build-web/deps/prefix. Nothing is installed into the system
# and nothing is vendored. The sources come through apt with a source list of our own in the
# cache folder (the mirror is the one this machine's apt already uses), so the system's apt
# configuration is left alone. The prefix is built again when this script changes.
#   tools/web/build-deps.sh DEPS_DIR
set -euo pipefail

deps="$(realpath -m "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$deps/prefix"
jobs="${DUSKMOOR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
stamp="$prefix/.built-by"
want="$(sha256sum "$here/build-deps.sh" | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    exit 0
fi

# Source package, then how it is built.
PACKAGES=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libogg libvorbis libsdl2-mixer libsdl2-image
          nlohmann-json3)

# Debian's emcc runs its optimiser on node with the modules Debian installs; node 20 refuses the
# flag emscripten's configure-time runs pass by default.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emulator="node;--no-experimental-fetch"
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$PKG_CONFIG_PATH"

started=$SECONDS
rm -rf "$prefix" "$deps/work"
mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/sources" "$deps/src" \
         "$deps/work" "$prefix/lib/pkgconfig"

# ---- the sources -------------------------------------------------------------------------
# The deb-src list says the same mirrors and suites as the machine's own list.
{
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && grep -q '^Types:.*\bdeb\b' "$f" && sed 's/^Types:.*/Types: deb-src/' "$f" && echo
    done
} >"$deps/apt/sources/debian-src.sources"
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$deps/apt/sources/debian-src.list"
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deps/apt/sources"
          -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o APT::Sandbox::User=root)
[ "$(id -u)" -eq 0 ] || apt_opts=("${apt_opts[@]:0:8}")
missing=()
for p in "${PACKAGES[@]}"; do
    compgen -G "$deps/src/${p}_*.dsc" >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web deps: fetching the sources of ${missing[*]}"
    apt-get -qq "${apt_opts[@]}" update
    (cd "$deps/src" && apt-get -qq "${apt_opts[@]}" source --download-only "${missing[@]}")
fi

unpack() {  # unpack PKG: the source tree with Debian's patches, in work/PKG
    local dsc
    dsc="$(ls "$deps/src/${1}"_*.dsc | sort -V | tail -1)"
    dpkg-source --no-check -x "$dsc" "$deps/work/$1" >/dev/null
}

cmake_build() {  # cmake_build PKG [cmake args]
    local pkg="$1"
    shift
    unpack "$pkg"
    emcmake cmake -S "$deps/work/$pkg" -B "$deps/work/$pkg/build-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "$@" >"$deps/work/$pkg.log" 2>&1 ||
        { tail -30 "$deps/work/$pkg.log"; exit 1; }
    cmake --build "$deps/work/$pkg/build-web" -j "$jobs" --target install >>"$deps/work/$pkg.log" 2>&1 ||
        { tail -30 "$deps/work/$pkg.log"; exit 1; }
    echo "web deps: $pkg built ($((SECONDS - started)) s)"
}

# zlib's own configure script, on a copy of its sources.
unpack zlib
(cd "$deps/work/zlib" && emconfigure ./configure --static --prefix="$prefix" >"$deps/work/zlib.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$deps/work/zlib.log" 2>&1) || { tail -30 "$deps/work/zlib.log"; exit 1; }
echo "web deps: zlib built ($((SECONDS - started)) s)"

zlib=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")
cmake_build libpng1.6 "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF
cmake_build freetype "${zlib[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON
cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_FREETYPE_SHARED=OFF -DSDL2TTF_HARFBUZZ_SHARED=OFF
cmake_build libogg -DINSTALL_DOCS=OFF
cmake_build libvorbis
cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_PNG_SHARED=OFF
cmake_build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# The add-on libraries install no pkg-config file when static: the game finds them as on the
# desktop, through files written here.
for lib in SDL2_ttf:"-lfreetype -lharfbuzz -lz" SDL2_image:"-lpng16 -lz" SDL2_mixer:"-lvorbisfile -lvorbis -logg"; do
    name="${lib%%:*}"
    cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name, static, for the web
Version: 2
Requires: sdl2
Cflags: -I\${prefix}/include/SDL2
Libs: \${prefix}/lib/lib$name.a ${lib#*:}
PC
done
echo "$want" >"$stamp"
echo "web deps: all built in $((SECONDS - started)) s"
