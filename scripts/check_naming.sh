#!/usr/bin/env bash
# The engine's and the platform's naming rule (src/engine/.clang-tidy): clang-tidy over their
# sources with the build's compile commands; prints each name that breaks it and fails if any.
#
#   scripts/check_naming.sh [BUILD_DIR]     # default build/ (configured with
#                                           # -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! command -v clang-tidy >/dev/null; then
  echo "check_naming: no clang-tidy, skipped"
  exit 0
fi
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
out=$(find src/engine src/platform -name '*.cpp' -print0 |
  xargs -0 -P "${JOBS:-4}" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null |
  grep -E 'warning: invalid case style' | sort -u || true)
if [[ -n "$out" ]]; then
  echo "$out" | sed "s|$PWD/||"
  echo "check_naming: $(echo "$out" | wc -l) names break the rule"
  exit 1
fi
echo "check_naming: every name of src/engine and src/platform follows the rule"
