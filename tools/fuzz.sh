#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) and runs each for a while.
#   tools/fuzz.sh [SECONDS] [TARGET ...]     targets: state_xml json driver picture sound (default: all)
# Seeds: fuzz/corpus/TARGET and fuzz/crashes/TARGET. New inputs collect in
# build-fuzz/corpus/TARGET; a crash is written to build-fuzz/artifacts/TARGET/ and, once
# fixed, belongs in fuzz/crashes/TARGET so that the normal test suite replays it.
set -euo pipefail

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(state_xml json driver picture sound)
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBAJKOLIN_FUZZ=ON \
    -DBAJKOLIN_CONTENT_CACHE="$top/build/content-cache" >/dev/null
fi
cmake --build "$build" -j "${BAJKOLIN_JOBS:-8}" --target "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/fuzz_$t.log"
  echo "== $t: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$corpus" "$top/fuzz/corpus/$t" $([ -d "$top/fuzz/crashes/$t" ] && echo "$top/fuzz/crashes/$t") >"$log" 2>&1; then
    status=1
    echo "   crash: see $log and $artifacts"
  fi
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^Done" "$log" | sed 's/^/   /' || true
done
exit $status
