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
# Each phase's line says when it began, in seconds from the start, so that a log shows where
# the time went.
phase() { echo "== $* (at ${SECONDS} s)"; }

# CI builds each tree once: the libraries compile in batches, every tree keeps only the
# debug information a backtrace or a sanitizer report needs (file and line), and lld links
# (a test program links in a fraction of the default linker's time).
fast_link=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
# GCC hands its assembly to the assembler through a pipe, not a temporary file per source.
gcc_pipe=(-DCMAKE_CXX_FLAGS=-pipe -DCMAKE_C_FLAGS=-pipe)
phase "normal build"
# Each test runs in one tree. The sanitizer tree runs them all, the window tests among them:
# a window test drives the program's C++ back end (files read, panels linked, transfers) as an
# installer does, and there the sanitizers check it for memory faults. The optimised tree only
# runs the largest installation's report: it spends its time drawing and compressing thousands
# of pages in Qt, which the sanitizers do not look into, and takes many minutes under them. So
# this tree builds that test's program and what it links, not the program, the QML compiled
# ahead of time or any other test. The benchmarks are built with a developer's tree (see
# README), not here: they are no tests, and their programs and the largest installation they
# compile cost CI minutes.
# The tree is optimised at -O1: the report spends its time in drawing, and -O2 only makes the
# build longer.
report_test=facility_tst_largestreport
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_UNITY_BUILD=ON -DVYR_BUILD_BENCH=OFF "${fast_link[@]}" "${gcc_pipe[@]}" \
  -DVYR_TEST_LAYERS= -DVYR_EXTRA_TESTS=$report_test \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cmake --build build -j "$jobs" --target "$report_test"
# The report keeps one core busy for a minute or more with nothing else to do: it runs beside
# the sanitizer build and tests, and its result is read at the end.
ctest --test-dir build --output-on-failure -R "^$report_test\$" >build/largestreport.log 2>&1 &
report_pid=$!
# The fuzz tree builds from here on beside everything else, at the lowest priority: it takes
# the cores the window tests leave while they wait for their screens, and those a test run's
# last long tests leave idle. While the machine is busy it compiles one file at a time (the
# load limit), so that it holds little memory. It runs in a process group of its own, so that
# once the tests are over the fuzzing phase can stop it and finish it on every core (the load
# average stays over the limit for a minute or more after the tests end). A session of its own is
# a scheduling group of its own where the kernel groups sessions (autogroup): between groups the
# processes' nice values count for nothing, and the fuzz build took half the cores from the
# sanitizer build. The group itself is given the lowest priority.
fuzz_build_pid=""
if command -v clang++ >/dev/null 2>&1 && ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  # -O1 as libFuzzer advises; line tables are all a crash report reads.
  (CC=clang CXX=clang++ nice -n 19 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_FUZZ=ON \
     -DVYR_UNITY_BUILD=ON "${fast_link[@]}" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
     "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" &&
   exec setsid sh -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' fuzzbuild \
     cmake --build build-fuzz -j "$jobs" --target fuzzers -- -l "$((jobs + 1))") >build/fuzzbuild.log 2>&1 &
  fuzz_build_pid=$!
fi

phase "sanitizer build"
# The engine compiles the QML as it loads it here: the C++ made of it ahead of time is Qt's
# code, which the sanitizers do not look into, and compiling it costs minutes.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVYR_SANITIZE=ON -DVYR_BUILD_BENCH=OFF \
  -DVYR_UNITY_BUILD=ON -DVYR_QML_CACHEGEN=OFF -DVYR_OMIT_TESTS=$report_test "${fast_link[@]}" "${gcc_pipe[@]}" \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
# The largest workbook's round trip is one of the longest tests (minutes of one core), and one
# core does all its work: it starts as soon as its program is built, and the rest of the build
# yields to it (a lower priority), so that it runs on a core of its own rather than alone at
# the end of the tests with the other core idle, and ends well within its time bound.
longest_test=facility_tst_largestworkbook
cmake --build build-asan -j "$jobs" --target "$longest_test"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -R "^$longest_test\$" >build-asan/longest.log 2>&1 &
longest_pid=$!
nice -n 5 cmake --build build-asan -j "$jobs"
# The window tests spend most of their time waiting for the screen they drive: more tests run
# than there are cores.
test_status=0
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$((jobs * 3))" -E "^$longest_test\$" || test_status=$?
longest_status=0
wait "$longest_pid" || longest_status=$?
tail -n 5 build-asan/longest.log
[ "$longest_status" = 0 ] || { cat build-asan/longest.log; phase "$longest_test failed"; exit 1; }
[ "$test_status" = 0 ] || { phase "the sanitizer tests failed"; exit 1; }

phase "the largest installation's report"
report_status=0
wait "$report_pid" || report_status=$?
tail -n 5 build/largestreport.log
[ "$report_status" = 0 ] || { cat build/largestreport.log; phase "the largest report test failed"; exit 1; }

if [ -n "$fuzz_build_pid" ]; then
  phase "fuzzing"
  fuzz_build_status=0
  if kill -TERM -- "-$fuzz_build_pid" 2>/dev/null; then
    # Still building: stopped (ninja ends its compilers and keeps what is done) and finished
    # here at full speed. A fault of the build shows in this run.
    wait "$fuzz_build_pid" || true
    while kill -0 -- "-$fuzz_build_pid" 2>/dev/null; do sleep 1; done
    cmake --build build-fuzz -j "$jobs" --target fuzzers >>build/fuzzbuild.log 2>&1 || fuzz_build_status=$?
  else
    wait "$fuzz_build_pid" || fuzz_build_status=$?
  fi
  tail -n 2 build/fuzzbuild.log
  [ "$fuzz_build_status" = 0 ] || { cat build/fuzzbuild.log; phase "the fuzz build failed"; exit 1; }
  fuzz_seconds=${VYR_FUZZ_SECONDS:-40}
  # The harnesses are single-threaded: run as many at once as there are cores, each for its
  # full time, its output kept in build-fuzz/<name>.log and shown when it ends.
  fuzz_one() {
    local name=$1 corpus="build-fuzz/corpus/$1" seeds="fuzz/seeds/$1"
    mkdir -p "$corpus"
    [ -d "$seeds" ] || seeds=""
    local dict=""
    [ -f "fuzz/$1.dict" ] && dict="-dict=fuzz/$1.dict"
    local status=0
    ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" \
      -artifact_prefix="build-fuzz/$name-" $dict "$corpus" $seeds >"build-fuzz/$name.log" 2>&1 || status=$?
    echo "$status" >"build-fuzz/$name.status"
  }
  names=()
  for harness in fuzz/fuzz_*.cpp; do
    name=$(basename "$harness" .cpp)
    names+=("$name")
    rm -f "build-fuzz/$name.status"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    echo "-- $name for ${fuzz_seconds}s"
    fuzz_one "$name" &
  done
  wait
  failed=0
  for name in "${names[@]}"; do
    echo "-- $name"
    if [ "$(cat "build-fuzz/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
      cat "build-fuzz/$name.log"
      failed=1
    else
      tail -n 3 "build-fuzz/$name.log"
    fi
  done
  [ "$failed" = 0 ] || { phase "fuzzing found a fault"; exit 1; }
fi
phase "all tests passed"
