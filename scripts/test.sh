#!/usr/bin/env bash
# Sets up, checks the include boundaries (scripts/check_boundaries.sh), builds and runs every
# test: the unit tests and playtests, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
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

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DBOROUGH_SANITIZE=ON -DBOROUGH_BENCH=OFF \
  -DBOROUGH_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900
