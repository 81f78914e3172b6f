#!/usr/bin/env bash
# Records again every session under tests/replays, after a deliberate change of behaviour has
# moved them (their ctest then says where they part: frame, object, fields). Each is a
# `borough run --record --record-detail` on a data folder of its own; the last one starts from the
# store and record files the first left behind, as a returning player's would.
#
#   scripts/record_replays.sh            # with build/borough
#   BOROUGH=build-asan/borough scripts/record_replays.sh
#
# Check the new files with `ctest --test-dir build -R recorded.` and commit them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
borough=${BOROUGH:-build/borough}
out=tests/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

record() {
  local name=$1
  shift
  "$borough" run --record "$out/$name.rec" --record-detail "$@" >/dev/null
  echo "$out/$name.rec: $(stat -c %s "$out/$name.rec") bytes"
}

# The autopilot in the city on three seeds; seed 1 buys its pistol in the market in the first
# half minute.
record city_seed1 --seconds 30 --seed 1 --data-dir "$tmp/first"
record city_seed2 --seconds 20 --seed 2 --data-dir "$tmp/second"
record city_seed3 --seconds 20 --seed 3 --data-dir "$tmp/third"
# A returning player: the store and the gun records seed 1's run left.
record city_returning --seconds 20 --seed 4 --data-dir "$tmp/first"
