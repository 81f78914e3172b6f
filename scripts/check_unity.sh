#!/usr/bin/env bash
# Finds the files a unity build cannot join: every library and test program of ours parsed as one
# unit each (BOROUGH_UNITY_BATCH=0, so every pair of its files meets), syntax only, with clang.
# Prints the compiler's errors (a redefinition names the helper and both files) and fails when
# there are any; the fix is to rename the helper or list one of the files in BOROUGH_UNITY_ALONE
# (CMakeLists.txt). About two CPU-minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=$(command -v clang++-14 || command -v clang++ || command -v g++)
dir=build-unity-check
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -fsyntax-only" -DBOROUGH_BENCH=OFF -DBOROUGH_UNITY=ON \
  -DBOROUGH_UNITY_BATCH=0 >/dev/null
units=$(ninja -C "$dir" -t targets all | grep -o '^[^:]*/Unity/unity_[^:]*\.o' || true)
# Syntax only writes no objects: each unit is parsed again on every call, which is the point.
if ninja -C "$dir" -k 0 -j "$(nproc)" $units >"$dir/check.log" 2>&1; then
  echo "check_unity: every unit of $(wc -w <<<"$units") compiles"
else
  grep -E 'error:' "$dir/check.log" | sort -u
  echo "check_unity: FAILED (the whole log: $dir/check.log)"
  exit 1
fi
