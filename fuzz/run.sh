#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/, clang 14 with libFuzzer, AddressSanitizer and UBSan) and
# runs each for SECONDS (default 20), as many at once as there are cores, from its seed corpus:
# the game's data files, the tests' files, and the files of a short `borough run` when
# build/borough exists.
#
#   fuzz/run.sh              # every target, 20 s each
#   fuzz/run.sh 600 scene    # the scene loader for ten minutes
#
# Inputs that crash, hang or leak are kept in build-fuzz/artifacts/; corpora grow in
# build-fuzz/corpus/NAME and are kept between runs. Without clang 14 and its libFuzzer runtime it
# says so and skips.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene prefab controller record store playtest quiz)
fi

cxx=$(command -v clang++-14 || true)
runtime=$(ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | head -1)
if [ -z "$cxx" ] || [ -z "$runtime" ]; then
  echo "fuzz: skipped: clang++-14 with its libFuzzer runtime (libclang-rt-14-dev) is not installed"
  exit 0
fi

export CCACHE_BASEDIR="$PWD"
jobs=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DBOROUGH_FUZZ=ON -DBOROUGH_WERROR=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Real record and store files come from a short run of the game.
played=build-fuzz/played
if [ -x build/borough ] && [ ! -d "$played" ]; then
  build/borough run --seconds 20 --seed 1 --data-dir "$played" >/dev/null 2>&1 || true
fi

seeds() {
  case "$1" in
    scene) ls data/scenes/*.json tests/engine/core/data/scenes/*.json ;;
    prefab) ls data/prefabs/*.json ;;
    controller) ls data/animators/*.json tests/engine/anim/data/animators/*.json ;;
    record) ls "$played"/*.dat 2>/dev/null || true ;;
    store) ls "$played"/progress.sqlite 2>/dev/null || true ;;
    playtest) ls tests/scenarios/*.json ;;
    quiz) find data tests -name '*.xml' ;;
  esac
}

mkdir -p build-fuzz/artifacts
# The targets run side by side, one to a core: each is one process on one core.
run_target() {
  local t=$1
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=1048576 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$t"- \
        build-fuzz/corpus/"$t" >build-fuzz/"$t".log 2>&1; then
    echo 0 >build-fuzz/"$t".status
  else
    echo 1 >build-fuzz/"$t".status
  fi
}
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  for f in $(seeds "$t"); do
    cp -n "$f" "$corpus/seed-$(basename "$f")" 2>/dev/null || true
  done
  echo "fuzz: $t for $seconds s ($(ls "$corpus" | wc -l) inputs in the corpus)"
  rm -f build-fuzz/"$t".status
  while (( $(jobs -rp | wc -l) >= jobs )); do
    wait -n || true
  done
  run_target "$t" &
done
wait
failed=()
for t in "${targets[@]}"; do
  if [[ "$(cat build-fuzz/"$t".status 2>/dev/null)" != 0 ]]; then
    tail -40 build-fuzz/"$t".log
    failed+=("$t")
  else
    echo "fuzz: $t: $(grep -E '^stat::number_of_executed_units|^Done' build-fuzz/"$t".log | tr '\n' ' ')"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in build-fuzz/artifacts/, logs in build-fuzz/*.log)"
  exit 1
fi
echo "fuzz: every target ran $seconds s without a fault"
