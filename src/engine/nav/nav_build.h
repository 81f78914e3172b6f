#pragma once
// Inside the navigation library only: the one place where world space meets Recast's space, the
// collection of static geometry, and the build of one tile.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
class World;
}

namespace engine::nav {

// Recast is right-handed with y up, the world is left-handed: mirror z, here and nowhere else.
inline void ToRecast(const Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
inline Vector3 FromRecast(const float* v) {
  return {v[0], v[1], -v[2]};
}

// Recast's area 0 means "no area", so area index a is stored as a + 1 while rasterising, and as
// a in the finished polygons. Detour filters on 16 flag bits: areas 15..31 share the last one.
inline uint16_t AreaFlag(int area) {
  return static_cast<uint16_t>(1u << (area < 15 ? area : 15));
}
uint16_t MaskToFlags(int area_mask);

// A carve: a convex footprint in Recast space extruded between two heights.
struct CarveVolume {
  std::vector<float> verts;  // x, y, z triples (y ignored)
  float hmin = 0, hmax = 0;
  float bounds[4] = {0, 0, 0, 0};  // minx, minz, maxx, maxz
  void Finish();
};

// Triangles in Recast space, each with its Recast area (0: not walkable), and the volumes of
// "Not Walkable" shapes, whose insides are cleared too (else the ground under a building is an
// island).
struct InputGeometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<uint8_t> areas;
  std::vector<float> triBounds;  // per triangle: minx, minz, maxx, maxz (Recast space)
  std::vector<CarveVolume> solids;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  bool empty() const { return tris.empty(); }
  void Finish();
};

// Collects every static collider of the world (see nav_mesh.h), resolving areas by name through
// the service. Unknown area names are logged and built as walkable.
InputGeometry CollectGeometry(World& world, NavMeshService& service);

struct TileParams {
  NavMeshBuildSettings settings;
  float origin[3];  // the grid's corner in Recast space
  float tileWorld;  // tile side in metres
};

// Builds the Detour data of tile (tx, ty); empty when the tile holds no polygon. The data is
// allocated with dtAlloc and owned by the caller (or the dtNavMesh it is added to).
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};
TileData BuildTile(const InputGeometry& geom, const std::vector<CarveVolume>& carves,
                   const TileParams& p, int tx, int ty);

}  // namespace engine::nav
