#!/usr/bin/env bash
# Installs what is missing, builds (Release), then runs the app or the tests.
#   tools/setup.sh run    install what the app needs, build it and its pack, start it in its window
#   tools/setup.sh test   install everything, build everything and run the whole test suite
#   tools/setup.sh sanitize   the whole test suite again, built with clang's AddressSanitizer
#                             and UndefinedBehaviorSanitizer (in build-asan/)
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run|test|sanitize) ;;
  *) echo "usage: tools/setup.sh run|test|sanitize" >&2; exit 2 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

# What building the app and its content pack and running it need.
run_packages=(
  build-essential cmake pkg-config g++
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
  libpugixml-dev nlohmann-json3-dev libicu-dev libsndfile1-dev libglib2.0-dev libopusfile-dev
  libebur128-dev libsoxr-dev libopusenc-dev libogg-dev libzip-dev nettle-dev
  python3 espeak-ng sox libsox-fmt-all opus-tools librsvg2-bin praat ffmpeg help2man xdg-utils
)
# What the tests, benchmarks, sanitizer build and package checks need besides.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev flac zip unzip
  xvfb xauth dbus libglib2.0-bin desktop-file-utils appstream dpkg-dev lintian
  playerctl openbox xdotool xclip x11-utils python3-gi gir1.2-gtk-3.0
  clang libclang-rt-dev
  nodejs chromium gir1.2-webkit2-4.1
)
packages=("${run_packages[@]}")
[ "$mode" != run ] && packages+=("${test_packages[@]}")
# Debian's npm, unless a node from elsewhere brought its own (the two conflict).
[ "$mode" != run ] && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
if [ "$mode" = sanitize ]; then
  asan="$top/build-asan"
  if [ ! -f "$asan/CMakeCache.txt" ]; then
    # The content pack comes from the normal build's cache when there is one.
    CC=clang CXX=clang++ cmake -S "$top" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAJKOLIN_SANITIZE=ON \
      -DBAJKOLIN_CONTENT_CACHE="$build/content-cache"
  fi
  cmake --build "$asan" -j "$jobs"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$top/tools/sanitizers/lsan.supp"
  # The tests that run the window build go without the leak check: SDL unloads its video and
  # sound drivers before the check runs, so their caches show up as leaks of unknown modules
  # (the record screen's tests open SDL's capture driver the same way).
  window='^(desktop_|WindowSound[.]|WindowBuildTest[.]|RecordInTheApp[.])'
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$asan" --output-on-failure -j "$jobs" -E "$window"
  exec env ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$asan" --output-on-failure -j "$jobs" -R "$window"
fi

case "$mode" in
  run)
    # Only the app and its pack; a build folder the tests made keeps its tests.
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAJKOLIN_TESTS=OFF
    fi
    cmake --build "$build" -j "$jobs" --target bajkolin
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: run it headless instead, e.g. $build/src/bajkolin --headless --script FILE (see README)."
      exit 1
    fi
    exec "$build/src/bajkolin"
    ;;
  test)
    if ! grep -q '^BAJKOLIN_TESTS:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
      cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAJKOLIN_TESTS=ON
    fi
    cmake --build "$build" -j "$jobs"
    # The browser tests' driver, pinned by tests/web/package-lock.json.
    npm ci --prefix "$top/tests/web" --no-audit --no-fund --loglevel=error
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
esac
