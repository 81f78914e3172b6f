#!/usr/bin/env bash
# Sets up, builds and plays the city headless with the autopilot. Extra arguments go to
# `borough run` (for example: scripts/run.sh --seconds 60 --seed 3, or --json). The set-up and the
# build report on stderr, so stdout carries only the command's own output. The build goes to
# build-run/, apart from scripts/test.sh's build/, so neither rebuilds everything after the other;
# BOROUGH_RUN_BUILD names another build folder, which is configured only when it has never been.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BOROUGH_RUN_BUILD:-build-run}
scripts/setup.sh >&2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" --target borough >&2
exec "$build"/borough run "$@"
