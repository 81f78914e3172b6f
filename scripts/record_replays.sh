#!/usr/bin/env bash
# Records again every session under tests/replays, after a deliberate change of behaviour has
# moved them (their ctest then says where they part: frame, object, fields). Each is recorded with
# detail on a data folder of its own; the returning player starts from the store and record files
# the market session left behind, as a returning player's would.
#
#   scripts/record_replays.sh            # with build/borough
#   BOROUGH=build-asan/borough scripts/record_replays.sh
#
# A session named for what happens in it (a purchase, a death and a revive) is checked for it in
# the run's summary; when the seed it used no longer gets there, the next seeds are tried and the
# one taken is printed. Check the new files with `ctest --test-dir build -R recorded.` and commit
# them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
borough=${BOROUGH:-build/borough}
out=tests/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

say() {
  echo "$out/$1.rec: $(stat -c %s "$out/$1.rec") bytes${2:+, $2}"
}

record() {
  local name=$1
  shift
  "$borough" run --record "$out/$name.rec" --record-detail "$@" >/dev/null
  say "$name"
}

# record_until NAME CHECK SECONDS FIRST_SEED: the autopilot in the city from FIRST_SEED on, the
# first seed whose run's summary passes CHECK (a Python expression on the summary `s`) kept.
record_until() {
  local name=$1 check=$2 seconds=$3 seed=$4
  local last=$((seed + 20))
  for (( ; seed < last; ++seed)); do
    rm -rf "$tmp/$name"
    "$borough" run --record "$out/$name.rec" --record-detail --json --seconds "$seconds" \
      --seed "$seed" --data-dir "$tmp/$name" >"$tmp/$name.json"
    if python3 -c "import json, sys; s = json.load(open(sys.argv[1])); sys.exit(0 if ($check) else 1)" \
        "$tmp/$name.json"; then
      say "$name" "seed $seed"
      return 0
    fi
  done
  echo "record_replays: no seed from $4 to $((last - 1)) gave $name ($check) in $seconds s" >&2
  exit 1
}

# The autopilot in the city on three seeds; the first is the market session: it buys in the
# market, and its data folder is the returning player's.
record_until city_market "s['play']['purchases'] >= 1" 60 1
cp -r "$tmp/city_market" "$tmp/first"
record city_seed2 --seconds 20 --seed 2 --data-dir "$tmp/second"
record city_seed3 --seconds 20 --seed 3 --data-dir "$tmp/third"
# A returning player: the store and the gun records the market session left.
record city_returning --seconds 20 --seed 4 --data-dir "$tmp/first"
# Killed in the street and revived through the revive offer's advert.
record_until city_revive "s['player_health']['deaths'] >= 1 and s['player_health']['revives'] >= 1" \
  90 12
# A hand at the keyboard and mouse in the viewer, headless: view_hand.events played.
SDL_VIDEODRIVER=dummy "$borough" view --seed 6 --data-dir "$tmp/view" --frames 960 \
  --events "$out/view_hand.events" --record "$out/view_hand.rec" --record-detail >/dev/null
say view_hand
