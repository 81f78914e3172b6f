#!/usr/bin/env bash
# Sets up, builds and plays the city headless with the autopilot. Extra arguments go to
# `borough run` (for example: scripts/run.sh --seconds 60 --seed 3).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target borough
exec build/borough run "$@"
