#!/usr/bin/env bash
# The game and the command reach physics, navigation, drawing, the progress store and the web
# fetch only through the engine and platform headers: no file under src/game or app includes a
# header of Bullet, Recast/Detour, SDL, SQLite or curl. Prints each offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?(bt[A-Z][^>"]*|Bullet[^>"]*|LinearMath/[^>"]*|BulletCollision/[^>"]*|BulletDynamics/[^>"]*|bullet/[^>"]*|recastnavigation/[^>"]*|Recast[^>"]*|Detour[^>"]*|DetourCrowd[^>"]*|SDL[^>"]*|SDL2/[^>"]*|sqlite3[^>"]*|curl/[^>"]*)[>"]'
if found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$pattern" src/game app); then
  echo "check_boundaries: these files include a library the engine or platform wraps:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check_boundaries: src/game and app include no Bullet, Recast/Detour, SDL, SQLite or curl header"
