#!/usr/bin/env bash
# Sets up, checks the include boundaries (scripts/check_boundaries.sh) and the engine's naming rule
# (scripts/check_naming.sh), builds and runs every test: the unit tests and playtests with gcc,
# then the whole suite again with clang under AddressSanitizer and UndefinedBehaviorSanitizer, then recordings replayed across the two builds
# (scripts/replay_across_builds.sh: two compilers, two optimisation levels), then each fuzz target
# for 20 s (fuzz/run.sh). Each phase prints its wall and CPU time (docs/PERFORMANCE.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_boundaries.sh
jobs=$(nproc)
# Relative paths let ccache reuse objects across clones of the repository.
export CCACHE_BASEDIR="$PWD"

phase() {
  local name=$1
  shift
  local TIMEFORMAT="test.sh: $name: %0R s wall, %0U s user + %0S s system CPU"
  time "$@"
}

# Optimised, without debug information: the suite needs no debugger and builds faster so.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DBOROUGH_WERROR=ON >/dev/null
# The engine's and the platform's naming rule (src/engine/.clang-tidy), clang-tidy's naming check
# alone on their files, from the compile commands just configured.
JOBS=$jobs phase "naming" scripts/check_naming.sh build
phase "optimised build" cmake --build build -j "$jobs"
phase "optimised suite" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# The sanitizer pass with clang (scripts/setup.sh installs it): it compiles this pass in about
# 0.8x gcc's time, and the suite then passes under both compilers. Without clang it uses gcc;
# BOROUGH_SANITIZER_CXX names another compiler.
# Line tables only (-g1): the sanitizers' reports name file and line. A unity build and
# precompiled headers halve this pass's compile time (docs/PERFORMANCE.md); the optimised pass
# keeps plain files, so that a missing include still fails there. scripts/build.sh builds a
# target whose unit does not compile file by file. ccache keeps precompiled headers cacheable with
# this sloppiness.
sanitizer_cxx=${BOROUGH_SANITIZER_CXX:-$(command -v clang++-14 || command -v clang++ || true)}
if [ -z "$sanitizer_cxx" ]; then
  echo "test.sh: no clang++, the sanitizer pass uses g++ (scripts/setup.sh installs clang-14)"
  sanitizer_cxx=$(command -v g++)
fi
export CCACHE_SLOPPINESS=pch_defines,time_macros
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER="$sanitizer_cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DBOROUGH_SANITIZE=ON -DBOROUGH_BENCH=OFF -DBOROUGH_PCH=ON -DBOROUGH_UNITY=ON -DBOROUGH_WERROR=ON \
  >/dev/null
phase "sanitizer build" scripts/build.sh build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The longest autopilot walk plays its first third here (tests/support/play_length.h): a frame
# costs several times as much under the sanitizers, and the gcc pass plays it whole.
export BOROUGH_TEST_PLAY=short
phase "sanitizer suite" ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

# Recordings made by each build replay with every hash matching in the other: gcc at -O2 and
# clang at -O1. With BOROUGH_REPLAY_O0=1 also a clang build at -O0 of the command alone
# (build-O0; about three more minutes on two cores, docs/PERFORMANCE.md).
o0=()
if [[ "${BOROUGH_REPLAY_O0:-0}" == 1 ]]; then o0=(--O0); fi
phase "replay across builds" scripts/replay_across_builds.sh "${o0[@]}" build/borough build-asan/borough

phase "fuzz" fuzz/run.sh 20
