#pragma once
// Inside the navigation library only: built tiles kept on disk, one file per build input. The
// file's name and its header carry a hash of everything the tiles are built from (the geometry,
// the carves, the build settings, the tile grid and the formats' versions), so a changed input
// never finds an old file; a file that does not read back whole (truncated, bit flips, another
// key inside) is ignored and rebuilt.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/nav_build.h"

namespace engine::nav {

uint64_t TileInputKey(const InputGeometry& geom, const std::vector<CarveVolume>& carves,
                      const TileParams& params, int tiles_x, int tiles_y);

// The cache file for `key` in `dir`.
std::string TileCachePath(const std::string& dir, uint64_t key);

// The `count` tiles stored under `key`, each allocated with dtAlloc for the caller. False, with
// `out` empty, when there is no file; false with `problem` set when the file is damaged.
bool ReadTileCache(const std::string& dir, uint64_t key, int count, std::vector<TileData>& out,
                   std::string& problem);

// Stores the tiles under `key` (written to a temporary file, then renamed over), and removes
// the oldest files beyond the few most recent. False with `problem` set when it cannot write.
bool WriteTileCache(const std::string& dir, uint64_t key, const std::vector<TileData>& tiles,
                    std::string& problem);

}  // namespace engine::nav
