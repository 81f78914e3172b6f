#!/usr/bin/env bash
# A run recorded by one build of borough replays with every hash matching in the others: neither
# the compiler nor the optimisation level may change the game. Records a 20 s city run with each
# build given and replays every recording with every other build; prints one line per pair, with
# each build's compiler and level, and fails on the first mismatch (with the replay's report:
# frame, object, fields).
#
#   scripts/replay_across_builds.sh build/borough build-asan/borough
#   scripts/replay_across_builds.sh --O0 build/borough build-asan/borough   # scripts/test.sh
#
# --O0 first builds the command alone at -O0 with clang (g++ without clang; build-O0) and adds it.
# With BOROUGH_REPLAY_MATRIX=1 it also builds the command with g++ at -O0 and, when clang++ is
# there, with clang at -O2 (build-gcc-O0, build-clang-O2). Builds of one compiler only are still
# compared across their levels, and the script says that the compilers were not.
set -euo pipefail
cd "$(dirname "$0")/.."
O0=0
if [[ "${1:-}" == "--O0" ]]; then
  O0=1
  shift
fi
builds=("$@")
jobs=$(nproc)
export CCACHE_BASEDIR="$PWD"

# build DIR COMPILER LEVEL: the command alone, without benchmarks or tests, as units.
build() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_CXX_COMPILER="$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-$3 -DNDEBUG" -DBOROUGH_BENCH=OFF -DBOROUGH_PCH=ON \
    -DBOROUGH_UNITY=ON -DBOROUGH_WERROR=ON >/dev/null
  scripts/build.sh "$1" -j "$jobs" --target borough
  builds+=("$1/borough")
}
clang=$(command -v clang++-14 || command -v clang++ || true)
if (( O0 )); then
  build build-O0 "${clang:-$(command -v g++)}" O0
fi
if [[ "${BOROUGH_REPLAY_MATRIX:-0}" == 1 ]]; then
  build build-gcc-O0 "$(command -v g++)" O0
  if [ -n "$clang" ]; then
    build build-clang-O2 "$clang" O2
  else
    echo "replay across builds: no clang++, the clang build of the matrix is skipped"
  fi
fi
if (( ${#builds[@]} < 2 )); then
  echo "replay across builds: one build only, nothing to compare"
  exit 0
fi

# "gcc -O2" for a build folder's borough, from its CMake files.
describe() {
  local cache compiler flags
  cache="$(dirname "$1")/CMakeCache.txt"
  compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")/\1/p' \
    "$(dirname "$1")"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | head -1)
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELWITHDEBINFO:[A-Z]*=//p' "$cache" 2>/dev/null)
  local level
  level=$(grep -o -- '-O[0-3s]' <<<"$flags" | tail -1)
  local sanitized=""
  grep -q '^BOROUGH_SANITIZE:BOOL=ON' "$cache" 2>/dev/null && sanitized=" ASan+UBSan"
  case "$compiler" in
    GNU) compiler=gcc ;;
    Clang) compiler=clang ;;
  esac
  echo "${compiler:-unknown} ${level:-?}$sanitized"
}
families=()
for b in "${builds[@]}"; do
  d=$(describe "$b")
  case "$d" in
    clang*) families+=(clang) ;;
    *) families+=(gcc) ;;
  esac
done
if [[ " ${families[*]} " != *" clang "* || " ${families[*]} " != *" gcc "* ]]; then
  echo "replay across builds: one compiler only (${families[0]}), gcc and clang not compared" \
    "(scripts/setup.sh installs clang-14)"
fi

export BOROUGH_DATA="${BOROUGH_DATA:-$PWD/data}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for i in "${!builds[@]}"; do
  "${builds[$i]}" run --seconds 20 --seed 5 --data-dir "$tmp/data$i" --record "$tmp/run$i.rec" \
    --record-detail >/dev/null
done
for i in "${!builds[@]}"; do
  for j in "${!builds[@]}"; do
    (( i == j )) && continue
    pair="recorded by ${builds[$i]} ($(describe "${builds[$i]}")), replayed by ${builds[$j]} ($(describe "${builds[$j]}"))"
    if ! out=$("${builds[$j]}" replay "$tmp/run$i.rec"); then
      echo "replay across builds: $pair: $out"
      exit 1
    fi
    echo "replay across builds: $pair: ${out##*: }"
  done
done
