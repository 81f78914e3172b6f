#!/usr/bin/env bash
# Sets up, checks the include boundaries (scripts/check_boundaries.sh), builds and runs every
# test: the unit tests and playtests, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a recording replayed across the two builds
# (scripts/replay_across_builds.sh), then each fuzz target for 20 s (when clang 14 with libFuzzer
# is there; fuzz/run.sh says so and skips otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_boundaries.sh
jobs=$(nproc)
# Relative paths let ccache reuse objects across clones of the repository.
export CCACHE_BASEDIR="$PWD"

# Optimised, without debug information: the suite needs no debugger and builds faster so.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DBOROUGH_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# Line tables only (-g1): the sanitizers' reports name file and line. Precompiled headers save
# about an eighth of this pass's compile time; ccache keeps them cacheable with this sloppiness.
export CCACHE_SLOPPINESS=pch_defines,time_macros
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DBOROUGH_SANITIZE=ON -DBOROUGH_BENCH=OFF \
  -DBOROUGH_PCH=ON -DBOROUGH_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

# A recording made by the optimised build replays in the sanitizer build and the other way round.
scripts/replay_across_builds.sh build/borough build-asan/borough

fuzz/run.sh 20
