#!/usr/bin/env bash
# Builds the C libraries of the web build for WebAssembly from Debian 12's source packages.
#
#   tools/web/deps.sh [PREFIX]
#
# PREFIX defaults to a per-machine cache keyed by the emcc version and the recipes' version, so a
# second checkout (or CI's next run on the same machine) reuses it. Each library leaves a
# stamp; a rebuild only builds what has no stamp. Prints the prefix as its last line.
# Nothing is downloaded at build time by emcc: Emscripten's ports are never used.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v emcc >/dev/null || { echo "deps.sh: emcc not found (apt-get install emscripten)" >&2; exit 1; }
emcc_version="$(emcc -dumpversion)"
# Bumped when a recipe below changes what it builds.
recipes=2
key="emcc$emcc_version-r$recipes"
prefix="${1:-${BAJKOLIN_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/bajkolin/web-deps-$key}}"
work="$prefix/.work"
mkdir -p "$prefix"/{lib,include,share} "$work"
prefix="$(cd "$prefix" && pwd)"
work="$prefix/.work"
jobs="${BAJKOLIN_WEB_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

# One lock per prefix: two checkouts sharing the cache build it once.
exec 8>"$prefix/.lock"
flock 8

# Every object shares one memory with the threads, so everything is built with -pthread.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
export LDFLAGS="-pthread"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

# Our own apt state: a deb-src list for bookworm, lists in the work folder.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
          -o APT::Sandbox::User=root)

# fetch PKG: the folder of Debian's source package PKG, unpacked by fetch_all.
fetch() {
  local dir
  dir="$(find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" 2>/dev/null | head -1)"
  [ -n "$dir" ] || { echo "deps.sh: source of $1 not unpacked" >&2; return 1; }
  echo "$dir"
}

sources=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image libogg opus
         opusfile libvorbis flac libsndfile pugixml nlohmann-json3 libebur128 libsoxr libopusenc
         libzip nettle)
fetch_all() {
  local pkg missing=()
  mkdir -p "$work/src"
  for pkg in "${sources[@]}"; do fetch "$pkg" >/dev/null 2>&1 || missing+=("$pkg"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  apt-get "${apt_opts[@]}" -qq update
  (cd "$work/src" && apt-get "${apt_opts[@]}" -qq source "${missing[@]}" >/dev/null)
}

timings="$prefix/build-times.txt"
# step NAME FUNCTION: runs FUNCTION once, leaving a stamp and its wall and CPU seconds.
step() {
  local name="$1" fn="$2" t TIMEFORMAT="%R %U %S"
  [ -f "$prefix/.stamp-$name" ] && return 0
  echo "== $name" >&2
  # A child shell of its own, so that set -e holds inside the build steps.
  if ! { time bash -euo pipefail -c "$fn" >"$work/$name.log" 2>&1; } 2>"$work/$name.time"; then
    echo "deps.sh: $name failed, see $work/$name.log" >&2
    tail -30 "$work/$name.log" >&2
    return 1
  fi
  read -r -a t <"$work/$name.time"
  awk -v n="$name" -v r="${t[0]}" -v u="${t[1]}" -v s="${t[2]}" \
    'BEGIN { printf "%-10s wall %5.0fs  cpu %5.0fs\n", n, r, u + s }' >>"$timings"
  touch "$prefix/.stamp-$name"
}

# CMake's check_type_size reads the size out of the compiled test, which emcc's output does
# not hold in that form; wasm32's sizes are fixed, so they are given.
type_sizes=()
for kv in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
          INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8 SIZE_T=4 UNSIGNED_LONG=4 \
          SIZEOF_INT64_T=8 SIZEOF_LONG=4 SIZEOF_LONG_LONG=8 SIZEOF_SSIZE_T=4 SIZEOF_WCHAR_T=4 \
          SIZEOF_VOIDP=4 SIZEOF_OFF_T=8; do
  type_sizes+=("-D${kv}" "-DHAVE_${kv%%=*}=TRUE")
done
type_size_flags="${type_sizes[*]}"

cmake_build() { # SRC BUILD_SUBDIR [cmake args...]
  local src="$1" b="$work/build-$2"; shift 2
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW $type_size_flags "$@"
  cmake --build "$b" -j"$jobs"
  cmake --install "$b"
}

auto_build() { # SRC [configure args...]
  local src="$1"; shift
  cd "$src"
  [ -x configure ] || NOCONFIGURE=1 autoreconf -fi
  # Older config.sub files know wasm32 but not emscripten as a system.
  emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-none \
    --disable-shared --enable-static "$@"
  emmake make -j"$jobs"
  emmake make install
}

b_zlib() { local s; s="$(fetch zlib)"; cd "$s"; emconfigure ./configure --prefix="$prefix" --static; emmake make -j"$jobs" libz.a; emmake make install; }
b_libpng() { cmake_build "$(fetch libpng1.6)" libpng -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"; }
b_libjpeg() { cmake_build "$(fetch libjpeg-turbo)" libjpeg -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib"; }
b_freetype() {
  cmake_build "$(fetch freetype)" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$prefix"
}
b_sdl2() {
  cmake_build "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
b_sdl2_ttf() {
  cmake_build "$(fetch libsdl2-ttf)" sdl2_ttf -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
b_sdl2_image() {
  cmake_build "$(fetch libsdl2-image)" sdl2_image -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
b_ogg() { cmake_build "$(fetch libogg)" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
b_vorbis() { cmake_build "$(fetch libvorbis)" vorbis -DOGG_ROOT="$prefix"; }
b_opus() { auto_build "$(fetch opus)" --disable-extra-programs --disable-doc --disable-stack-protector --disable-intrinsics --disable-rtcd; }
b_flac() {
  cmake_build "$(fetch flac)" flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF -DOGG_ROOT="$prefix"
}
b_opusfile() { auto_build "$(fetch opusfile)" --disable-http --disable-examples --disable-doc; }
b_sndfile() {
  cmake_build "$(fetch libsndfile)" sndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF \
    -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF
}
b_pugixml() { cmake_build "$(fetch pugixml)" pugixml -DPUGIXML_BUILD_TESTS=OFF; }
b_json() { cmake_build "$(fetch nlohmann-json3)" json -DJSON_BuildTests=OFF -DJSON_Install=ON; }
b_ebur128() { cmake_build "$(fetch libebur128)" ebur128 -DBUILD_STATIC_LIBS=ON -DENABLE_INTERNAL_QUEUE_H=ON; }
b_soxr() { cmake_build "$(fetch libsoxr)" soxr -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DWITH_OPENMP=OFF -DWITH_LSR_BINDINGS=OFF -DWITH_CR32S=OFF -DWITH_CR64S=OFF -DWITH_VR32=OFF; }
b_opusenc() { auto_build "$(fetch libopusenc)" --disable-examples --disable-doc; }
b_nettle() {
  local s; s="$(fetch nettle)"
  # Debian's patches leave configure.ac newer than what autoconf made from it; the build would
  # then run autoheader, which is not needed: the made files are right.
  (cd "$s" && touch aclocal.m4 && touch configure config.h.in && touch stamp-h.in)
  auto_build "$s" --disable-assembler --disable-openssl --disable-documentation --disable-public-key --disable-fat
}
b_libzip() {
  cmake_build "$(fetch libzip)" libzip -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DZLIB_ROOT="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
}
b_fonts() { mkdir -p "$prefix/share/fonts"; cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$prefix/share/fonts/"; }

# Three chains that need nothing of each other run side by side: most of the time goes into
# configure checks, one emcc start each, which one core does no faster than two.
chain_pictures() {
  step zlib b_zlib && step libpng b_libpng && step libjpeg b_libjpeg && step freetype b_freetype &&
    step libzip b_libzip
}
chain_sound() {
  step ogg b_ogg && step opus b_opus && step opusfile b_opusfile && step vorbis b_vorbis &&
    step flac b_flac && step sndfile b_sndfile && step opusenc b_opusenc
}
chain_rest() { step pugixml b_pugixml && step json b_json && step fonts b_fonts && step ebur128 b_ebur128 && step soxr b_soxr &&
    step nettle b_nettle; }
fetch_all
export prefix work jobs type_size_flags
export -f fetch cmake_build auto_build $(compgen -A function b_)
start=$(date +%s)
step sdl2 b_sdl2 & sdl=$!
chain_pictures & pictures=$!
chain_sound & sound=$!
chain_rest & rest=$!
failed=0
for job in $sdl $pictures $sound $rest; do wait "$job" || failed=1; done
[ "$failed" = 0 ] || exit 1
# SDL's own libraries need SDL and the picture libraries.
step sdl2_ttf b_sdl2_ttf || exit 1
step sdl2_image b_sdl2_image || exit 1
echo "all wall $(( $(date +%s) - start ))s" >>"$timings"
echo "$prefix"
