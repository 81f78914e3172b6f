#!/usr/bin/env bash
# The crash test for longer runs: the store and record writer is killed with SIGKILL at random
# moments ROUNDS times (default 1,000; the suite does 200), and after each kill the progress store
# must open cleanly with every finished frame and the record files must be whole or absent.
#   scripts/kill.sh          # 1,000 kills
#   scripts/kill.sh 5000
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
if [ ! -x build/tests/test_platform ]; then
  echo "kill: build first (scripts/test.sh, or cmake --build build)" >&2
  exit 2
fi
BOROUGH_KILL_ROUNDS="$rounds" build/tests/test_platform \
  --gtest_filter='KillTest.StoreAndRecordsSurviveSigkillAtRandomMoments'
