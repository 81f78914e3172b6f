#!/usr/bin/env bash
# A run recorded by one build of borough replays with every hash matching in the others: neither
# the compiler nor the optimisation level may change the game. Records a 20 s city run with each
# build given and replays every recording with every other build; prints one line per pair and
# fails on the first mismatch (with the replay's report: frame, object, fields).
#
#   scripts/replay_across_builds.sh build/borough build-asan/borough
#
# With BOROUGH_REPLAY_CLANG=1 and clang++ present it first builds borough with clang at -O0 and
# at -O2 (build-clang-O0, build-clang-O2: two more whole builds) and adds them to the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
if [[ "${BOROUGH_REPLAY_CLANG:-0}" == 1 ]]; then
  if command -v clang++ >/dev/null; then
    for opt in O0 O2; do
      cmake -S . -B "build-clang-$opt" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-$opt -DNDEBUG" \
        -DBOROUGH_BENCH=OFF >/dev/null
      cmake --build "build-clang-$opt" -j "$(nproc)" --target borough
      builds+=("build-clang-$opt/borough")
    done
  else
    echo "replay across builds: no clang++, the clang builds are skipped"
  fi
else
  echo "replay across builds: clang builds skipped (BOROUGH_REPLAY_CLANG=1 builds them)"
fi
if (( ${#builds[@]} < 2 )); then
  echo "replay across builds: one build only, nothing to compare"
  exit 0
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
    if ! out=$("${builds[$j]}" replay "$tmp/run$i.rec"); then
      echo "replay across builds: recorded by ${builds[$i]}, replayed by ${builds[$j]}: $out"
      exit 1
    fi
    echo "replay across builds: recorded by ${builds[$i]}, replayed by ${builds[$j]}: ${out##*: }"
  done
done
