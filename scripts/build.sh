#!/usr/bin/env bash
# Builds a configured build folder, as `cmake --build DIR ARGS...` does. In a unity build
# (BOROUGH_UNITY) a unit fails to compile when two of its files define a file-local helper of the
# same name: the files the compiler names in such a unit's errors are then compiled alone (added
# to the folder's BOROUGH_UNITY_EXTRA_ALONE), with a line that names them, and the build goes on;
# a unit whose errors name no source file of ours has its whole target built file by file
# (BOROUGH_UNITY_EXTRA_SKIP). Any error outside a unit fails the build.
#
#   scripts/build.sh build-asan -j 2
#
# To keep such files out of the units for good, list them in BOROUGH_UNITY_ALONE (CMakeLists.txt)
# or rename their helpers; scripts/check_unity.sh finds every such pair.
set -euo pipefail
dir=$1
shift
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$dir/CMakeCache.txt")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for round in 1 2 3 4 5; do
  if cmake --build "$dir" "$@" -- -k 0 2>&1 | tee "$log"; then
    exit 0
  fi
  if grep '^FAILED: ' "$log" | grep -qv '/Unity/unity_'; then
    exit 1  # an error outside the units
  fi
  units=$(sed -n 's#^FAILED: .*CMakeFiles/\([^/]*\)\.dir/Unity/unity_.*#\1#p' "$log" | sort -u)
  if [ -z "$units" ] || (( round == 5 )); then
    exit 1
  fi
  files=$(grep -oE "^$source_dir/[^:]+\.cpp:[0-9]+:[0-9]+: error:" "$log" |
    sed -E "s#^$source_dir/##; s#:[0-9]+:[0-9]+: error:##" | sort -u || true)
  cache() { sed -n "s/^$1:STRING=//p" "$dir/CMakeCache.txt"; }
  if [ -n "$files" ]; then
    echo "build: files of one unit define the same file-local helpers; compiled alone from now" \
      "on in $dir: $(echo $files) (list them in BOROUGH_UNITY_ALONE, CMakeLists.txt)" >&2
    extra="$(cache BOROUGH_UNITY_EXTRA_ALONE);$(echo $files | tr ' ' ';')"
    cmake "$dir" -DBOROUGH_UNITY_EXTRA_ALONE="$extra" >/dev/null
  else
    echo "build: the units of $(echo $units) do not compile: built file by file" >&2
    extra="$(cache BOROUGH_UNITY_EXTRA_SKIP);$(echo $units | tr ' ' ';')"
    cmake "$dir" -DBOROUGH_UNITY_EXTRA_SKIP="$extra" >/dev/null
  fi
done
