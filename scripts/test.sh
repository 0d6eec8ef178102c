#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: a normal build, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and (when clang is present) each
# fuzz harness for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/vyr-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
export CCACHE_BASEDIR="$root"
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYR_SANITIZE=ON -DVYR_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

if command -v clang++ >/dev/null 2>&1 && ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzzing"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_FUZZ=ON
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  fuzz_seconds=${VYR_FUZZ_SECONDS:-60}
  for harness in fuzz/fuzz_*.cpp; do
    name=$(basename "$harness" .cpp)
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$name"
    [ -d "$seeds" ] || seeds=""
    dict=""
    [ -f "fuzz/$name.dict" ] && dict="-dict=fuzz/$name.dict"
    echo "-- $name for ${fuzz_seconds}s"
    ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" \
      -artifact_prefix="build-fuzz/$name-" $dict "$corpus" $seeds
  done
fi
echo "== all tests passed"
