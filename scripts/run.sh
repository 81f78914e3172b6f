#!/usr/bin/env bash
# Sets up, builds and plays the city headless with the autopilot. Extra arguments go to
# `borough run` (for example: scripts/run.sh --seconds 60 --seed 3, or --json). The set-up and the
# build report on stderr, so stdout carries only the command's own output. The build goes to
# build-run/, apart from scripts/test.sh's build/, so neither rebuilds everything after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build-run --target borough >&2
exec build-run/borough run "$@"
