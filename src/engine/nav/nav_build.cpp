/*
 * Turns static colliders into triangles in Recast space and builds them, one tile at a time, into
 * Detour data. CollectGeometry walks the flagged objects and sends each accepted collider through
 * AddCollider and AddConvex into one InputGeometry. Its Finish must run after the last triangle,
 * because BuildTile culls by the bounds it computes. BuildTile keeps no state between tiles. Area
 * indices are raised by one on the way in and lowered again at the end, where they also become
 * filter flags.
 */
#include "engine/nav/nav_build.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_impl.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_info.h"

namespace engine::nav {

// Folds a 32-bit area mask the way AreaFlag does: bits 0 to 14 stay in place, and any of bits 15
// to 31 sets the top flag. The unsigned cast makes the shift bring in zeros, so -1 gives 0xffff
// and 1 << 20 gives 0x8000.
uint16_t MaskToFlags(int area_mask) {
  const auto m = static_cast<uint32_t>(area_mask);
  uint16_t flags = static_cast<uint16_t>(m & 0x7fffu);
  if (m >> 15) flags |= 0x8000u;
  return flags;
}

// Computes a ground-plane box for each triangle and a 3D box for the whole set. Points that no
// stored triangle uses do not widen the bounds.
void InputGeometry::Finish() {
  const size_t nt = tris.size() / 3;
  triBounds.resize(nt * 4);
  bmin[0] = bmin[1] = bmin[2] = 1e30f;
  bmax[0] = bmax[1] = bmax[2] = -1e30f;
  for (size_t t = 0; t < nt; ++t) {
    float* b = &triBounds[t * 4];
    b[0] = b[1] = 1e30f;
    b[2] = b[3] = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &verts[tris[t * 3 + k] * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
      for (int a = 0; a < 3; ++a) {
        bmin[a] = std::min(bmin[a], v[a]);
        bmax[a] = std::max(bmax[a], v[a]);
      }
    }
  }
  if (nt == 0) bmin[0] = bmin[1] = bmin[2] = bmax[0] = bmax[1] = bmax[2] = 0;
}

namespace {

// Points of one convex shape in world space, with its centre, turned into outward triangles.
struct ShapeBuilder {
  InputGeometry& geom;
  std::vector<CarveVolume>* solids;
  float cosSlope;

  // Appends one convex shape. The winding of each triangle is worked out from the centre, so
  // callers may list corners in either order; mirroring z or a negative scale would reverse a
  // fixed order anyway. The centre must lie inside the shape.
  void AddConvex(const std::vector<Vector3>& pts, const std::vector<int>& tris,
                 const Vector3& centre, uint8_t walk_area, bool solid) {
    const int base = static_cast<int>(geom.verts.size() / 3);
    for (const Vector3& p : pts) {
      float r[3];
      ToRecast(p, r);
      geom.verts.insert(geom.verts.end(), r, r + 3);
    }
    float c[3];
    ToRecast(centre, c);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      int a = base + tris[i], b = base + tris[i + 1], d = base + tris[i + 2];
      const float* va = &geom.verts[a * 3];
      const float* vb = &geom.verts[b * 3];
      const float* vd = &geom.verts[d * 3];
      float e0[3] = {vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]};
      float e1[3] = {vd[0] - va[0], vd[1] - va[1], vd[2] - va[2]};
      float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                    e0[0] * e1[1] - e0[1] * e1[0]};
      const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      // A collapsed face has no usable normal, and the slope test below divides by this length.
      if (len < 1e-9f) continue;
      float out[3] = {(va[0] + vb[0] + vd[0]) / 3 - c[0], (va[1] + vb[1] + vd[1]) / 3 - c[1],
                      (va[2] + vb[2] + vd[2]) / 3 - c[2]};
      // out points from the shape's centre to the triangle's middle. A normal against it means
      // inward winding: swapping two corners turns it, and the normal is negated to match for the
      // slope test.
      if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0) {
        std::swap(b, d);
        for (float& x : n) x = -x;
      }
      geom.tris.insert(geom.tris.end(), {a, b, d});
      // The y of the unit normal is the cosine of the face's slope, so a 45 degree limit accepts
      // 0.707 and up. Steeper faces are kept with the null area because they still block.
      geom.areas.push_back(n[1] / len >= cosSlope ? walk_area : RC_NULL_AREA);
    }
    if (solid && solids) solids->push_back(Footprint(pts));
  }

  // The convex hull of the points seen from above, spanning their heights.
  static CarveVolume Footprint(const std::vector<Vector3>& pts) { return FootprintOf(pts); }
};

}  // namespace

// Finds the convex hull on the xz plane by the monotone chain method and keeps the lowest and
// highest y as the extrusion range. Fewer than three distinct points, or points all on one line,
// leave under nine floats in verts, and BuildTile skips such a volume.
CarveVolume FootprintOf(const std::vector<Vector3>& pts) {
  std::vector<std::pair<float, float>> p;
  CarveVolume v;
  v.hmin = 1e30f;
  v.hmax = -1e30f;
  for (const Vector3& q : pts) {
    float r[3];
    ToRecast(q, r);
    p.emplace_back(r[0], r[2]);
    v.hmin = std::min(v.hmin, r[1]);
    v.hmax = std::max(v.hmax, r[1]);
  }
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return v;
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The way back, from right to left. The limit t keeps this pass from popping points of the first
  // one.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The second pass ends on the starting point again, so the last entry goes: a square gives k = 5
  // and four corners.
  h.resize(k > 0 ? k - 1 : 0);
  for (auto [x, z] : h) v.verts.insert(v.verts.end(), {x, 0.0f, z});
  v.Finish();
  return v;
}

namespace {

// Rings of points around an axis (a sphere when half_length is 0), closed by two poles.
void RoundShape(const Vector3& c, const Vector3& axis, float r, float half_length,
                std::vector<Vector3>& pts, std::vector<int>& tris) {
  constexpr int kSegments = 10;
  constexpr int kRingsPerCap = 3;
  // u and w span the plane across the axis. Crossing a vertical axis with up would give zero, so a
  // nearly vertical one is crossed with right.
  Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up())
                                       : Vector3::Cross(axis, Vector3::right());
  u = u.normalized();
  const Vector3 w = Vector3::Cross(axis, u).normalized();
  pts.push_back(c + axis * (half_length + r));
  std::vector<std::pair<float, float>> rings;  // axial offset, ring radius
  // Upper cap, at 30, 60 and 90 degrees from the pole. With r = 1 and half_length = 1 the offsets
  // are about 1.87, 1.5 and 1.
  for (int i = 1; i <= kRingsPerCap; ++i) {
    const float a = Mathf::PI * 0.5f * static_cast<float>(i) / kRingsPerCap;
    rings.emplace_back(half_length + r * std::cos(a), r * std::sin(a));
  }
  // Lower cap in reverse, so that rings run from pole to pole and neighbours can be joined. A
  // sphere gets 5 rings and 52 points, a capsule 6 rings and 62 points.
  for (int i = kRingsPerCap; i >= 1; --i) {
    const float a = Mathf::PI * 0.5f * static_cast<float>(i) / kRingsPerCap;
    if (i == kRingsPerCap && half_length <= 0) continue;  // a sphere has one equator
    rings.emplace_back(-half_length - r * std::cos(a), r * std::sin(a));
  }
  for (auto [off, rr] : rings)
    for (int s = 0; s < kSegments; ++s) {
      const float t = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
      pts.push_back(c + axis * off + (u * std::cos(t) + w * std::sin(t)) * rr);
    }
  pts.push_back(c - axis * (half_length + r));
  const int nr = static_cast<int>(rings.size());
  const int bottom = static_cast<int>(pts.size()) - 1;
  // Point 0 is the first pole, so ring points begin at 1. The modulo closes the ring: at(2, 10) is
  // 21, the same as at(2, 0).
  auto at = [&](int ring, int s) { return 1 + ring * kSegments + (s % kSegments); };
  for (int s = 0; s < kSegments; ++s) {
    tris.insert(tris.end(), {0, at(0, s), at(0, s + 1)});
    for (int ring = 0; ring + 1 < nr; ++ring) {
      tris.insert(tris.end(), {at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
      tris.insert(tris.end(), {at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
    }
    tris.insert(tris.end(), {bottom, at(nr - 1, s + 1), at(nr - 1, s)});
  }
}

bool IsA(const Component& c, const TypeInfoBase* t) {
  return t && c.type().IsA(*t);
}

// Starts at the object itself, so a body on it counts as much as one on an ancestor.
bool HasBodyAbove(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent("Rigidbody")) return true;
  return false;
}

// Works by exact type name; a type other than box, sphere or capsule adds nothing. Box corners go
// through the full matrix, while round shapes take a single scaled radius.
void AddCollider(const Component& c, ShapeBuilder& sb, uint8_t walk_area, bool solid) {
  const Transform& tr = c.transform();
  const Matrix4x4 m = tr.localToWorldMatrix();
  const std::string& type = c.type().name();
  std::vector<Vector3> pts;
  std::vector<int> tris;
  if (type == "BoxCollider") {
    const auto& box = static_cast<const BoxCollider&>(c);
    const Vector3 h = box.size.get() * 0.5f;
    // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the z side, so corner 5 is (+x, -y,
    // +z). The index table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
      const Vector3 local = box.center.get() + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                       (i & 4) ? h.z : -h.z};
      pts.push_back(m.MultiplyPoint3x4(local));
    }
    static const int kBox[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    tris.assign(std::begin(kBox), std::end(kBox));
    sb.AddConvex(pts, tris, m.MultiplyPoint3x4(box.center), walk_area, solid);
  } else if (type == "SphereCollider") {
    const auto& sphere = static_cast<const SphereCollider&>(c);
    const Vector3 s = tr.lossyScale();
    const float r = sphere.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    if (r <= 0) return;
    const Vector3 centre = m.MultiplyPoint3x4(sphere.center);
    RoundShape(centre, Vector3::up(), r, 0.0f, pts, tris);
    sb.AddConvex(pts, tris, centre, walk_area, solid);
  } else if (type == "CapsuleCollider") {
    const auto& cap = static_cast<const CapsuleCollider&>(c);
    const int d = std::clamp(cap.direction.get(), 0, 2);
    const Vector3 s = tr.lossyScale();
    const float sa[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const float r = cap.radius * std::max(sa[(d + 1) % 3], sa[(d + 2) % 3]);
    if (r <= 0) return;
    // Distance from the centre to where each cap begins. At scale 1, height 2 and radius 0.5 give
    // 0.5; a height of at most twice the radius gives 0, which RoundShape builds as a sphere.
    const float half = std::max(cap.height * sa[d] * 0.5f - r, 0.0f);
    Vector3 local_axis;
    local_axis[d] = 1.0f;
    const Vector3 axis = (tr.rotation() * local_axis).normalized();
    const Vector3 centre = m.MultiplyPoint3x4(cap.center);
    RoundShape(centre, axis, r, half, pts, tris);
    sb.AddConvex(pts, tris, centre, walk_area, solid);
  }
}

// Walks down from a flagged object, applying that flag's area. An inactive object ends the walk
// for its whole subtree, and so does a child with a flag of its own; top lets the starting object
// past that second test.
void CollectFrom(const GameObject& go, const NavMeshStatic& flag, bool top, ShapeBuilder& sb,
                 uint8_t walk_area, bool solid, const TypeInfoBase* collider_type) {
  if (!go.activeInHierarchy()) return;
  if (!top && go.GetComponent<NavMeshStatic>()) return;  // it speaks for itself
  if (!HasBodyAbove(go)) {
    for (const auto& comp : go.components()) {
      if (!IsA(*comp, collider_type)) continue;
      const auto& col = static_cast<const Collider&>(*comp);
      if (col.isTrigger || !col.enabled()) continue;
      AddCollider(col, sb, walk_area, solid);
    }
  }
  if (!flag.applyToChildren) return;
  for (const Transform* child : go.transform().children())
    CollectFrom(child->gameObject(), flag, false, sb, walk_area, solid, collider_type);
}

}  // namespace

// Must run again whenever verts change, since BuildTile rejects volumes by these bounds.
void CarveVolume::Finish() {
  bounds[0] = bounds[1] = 1e30f;
  bounds[2] = bounds[3] = -1e30f;
  for (size_t i = 0; i + 2 < verts.size(); i += 3) {
    bounds[0] = std::min(bounds[0], verts[i]);
    bounds[1] = std::min(bounds[1], verts[i + 2]);
    bounds[2] = std::max(bounds[2], verts[i]);
    bounds[3] = std::max(bounds[3], verts[i + 2]);
  }
}

InputGeometry CollectGeometry(World& world, NavMeshService& service) {
  InputGeometry geom;
  ShapeBuilder sb{geom, &geom.solids, std::cos(service.settings.agentSlope * Mathf::Deg2Rad)};
  const TypeInfoBase* collider_type = Registry::Get().Find("Collider");
  if (!collider_type) return geom;  // no physics types in this program: nothing is solid
  for (NavMeshStatic* flag : world.FindObjectsOfType<NavMeshStatic>()) {
    if (!flag->enabled()) continue;
    int area = service.GetAreaFromName(flag->area);
    if (area < 0) {
      Log::Errorf("NavMeshStatic on {}: unknown area \"{}\" (built as Walkable)",
                  flag->gameObject().path(), flag->area);
      area = NavMeshArea::kWalkable;
    }
    // A blocked area works twice: its triangles carry the null area, and solid makes AddConvex
    // record a footprint as well.
    const bool blocked = area == NavMeshArea::kNotWalkable;
    const uint8_t walk_area = blocked ? RC_NULL_AREA : static_cast<uint8_t>(area + 1);
    CollectFrom(flag->gameObject(), *flag, true, sb, walk_area, blocked, collider_type);
  }
  geom.Finish();
  return geom;
}

// Runs the Recast stages for one tile. An empty result can mean nothing to walk on or a stage that
// failed; the return value does not tell them apart.
TileData BuildTile(const InputGeometry& geom, const std::vector<CarveVolume>& carves,
                   const TileParams& p, int tx, int ty) {
  TileData out;
  const NavMeshBuildSettings& s = p.settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // World sizes become cells, rounded to the cautious side. Height 1.9 and climb 0.5 at cell
  // height 0.2 give 10 and 2; radius 0.5 at cell size 0.3 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // The margin lets erosion and region building at a tile's edge see the neighbouring ground, so
  // that adjacent tiles meet. A radius of 2 cells gives a border of 5, and a 64-cell tile is
  // processed as 74 by 74.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  const float tb[2][2] = {
      {p.origin[0] + tx * p.tileWorld, p.origin[2] + ty * p.tileWorld},
      {p.origin[0] + (tx + 1) * p.tileWorld, p.origin[2] + (ty + 1) * p.tileWorld}};
  const float pad = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = tb[0][0] - pad;
  // On the cell-height grid and a hair above it, so a surface at a whole number of cells is not
  // rounded up a cell.
  cfg.bmin[1] = std::floor((geom.bmin[1] - 1.0f) / cfg.ch) * cfg.ch + cfg.ch * 0.05f;
  cfg.bmin[2] = tb[0][1] - pad;
  cfg.bmax[0] = tb[1][0] + pad;
  cfg.bmax[1] = geom.bmax[1] + s.agentHeight + 1.0f;
  cfg.bmax[2] = tb[1][1] + pad;

  rcContext ctx(false);
  // One overload per Recast type, so that unique_ptr frees each object correctly on the early
  // returns below.
  struct Free {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
    void operator()(rcContourSet* h) const { rcFreeContourSet(h); }
    void operator()(rcPolyMesh* h) const { rcFreePolyMesh(h); }
    void operator()(rcPolyMeshDetail* h) const { rcFreePolyMeshDetail(h); }
  };
  std::unique_ptr<rcHeightfield, Free> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return out;
  bool any = false;
  const size_t nt = geom.tris.size() / 3;
  for (size_t t = 0; t < nt; ++t) {
    const float* b = &geom.triBounds[t * 4];
    // Tests against the padded bounds, so triangles in the margin count too. b[1] and b[3] are z
    // values, hence index 2.
    if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2])
      continue;
    const int* tri = &geom.tris[t * 3];
    rcRasterizeTriangle(&ctx, &geom.verts[tri[0] * 3], &geom.verts[tri[1] * 3],
                        &geom.verts[tri[2] * 3], geom.areas[t], *hf, cfg.walkableClimb);
    // Unwalkable triangles are rasterized as obstacles, but a tile with nothing else needs no
    // further work.
    any = any || geom.areas[t] != RC_NULL_AREA;
  }
  if (!any) return out;
  // This filter can make spans walkable again where a low step is climbable, while the next two
  // clear spans. Run after them, it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, Free> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return out;
  hf.reset();
  // Solid volumes and carves before erosion, so the mesh keeps an agent's radius away from them.
  auto mark = [&](const CarveVolume& v) {
    if (v.bounds[0] > cfg.bmax[0] || v.bounds[2] < cfg.bmin[0] || v.bounds[1] > cfg.bmax[2] ||
        v.bounds[3] < cfg.bmin[2] || v.verts.size() < 9)
      return;
    // One cell of slack above and below, so that rounding does not leave a surface at the volume's
    // top or bottom walkable.
    rcMarkConvexPolyArea(&ctx, v.verts.data(), static_cast<int>(v.verts.size() / 3),
                         v.hmin - cfg.ch, v.hmax + cfg.ch, RC_NULL_AREA, *chf);
  };
  for (const CarveVolume& v : geom.solids) mark(v);
  for (const CarveVolume& v : carves) mark(v);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
  if (!rcBuildDistanceField(&ctx, *chf)) return out;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return out;

  std::unique_ptr<rcContourSet, Free> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return out;
  if (cset->nconts == 0) return out;
  std::unique_ptr<rcPolyMesh, Free> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
  std::unique_ptr<rcPolyMeshDetail, Free> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return out;
  if (pmesh->nverts == 0 || pmesh->npolys == 0) return out;
  // Detour indexes a tile's vertices with 16 bits and refuses a count this high.
  if (pmesh->nverts >= 0xffff) {
    Log::Errorf("navigation tile {},{} has too many vertices; it is left out", tx, ty);
    return out;
  }
  // Undoes the shift made in CollectGeometry: stored area 4 becomes 3, with flag 8. It must
  // precede dtCreateNavMeshData, which copies both arrays.
  for (int i = 0; i < pmesh->npolys; ++i) {
    const int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = AreaFlag(area);
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // The mesh's own bounds, not cfg's: Recast has taken the border off them, so the tile lands on
  // its place in the grid.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return out;
  out.data = data;
  out.size = size;
  out.polygons = pmesh->npolys;
  return out;
}

// A tilted box becomes the hull of its eight projected corners over their full height range, which
// covers more than the box itself.
CarveVolume ObstacleVolume(const NavMeshObstacle& o) {
  const Transform& tr = o.transform();
  const Matrix4x4 m = tr.localToWorldMatrix();
  std::vector<Vector3> pts;
  if (o.shape == NavMeshObstacleShape::Box) {
    const Vector3 h = o.size * 0.5f;
    for (int i = 0; i < 8; ++i)
      pts.push_back(m.MultiplyPoint3x4(
          o.center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  } else {
    const Vector3 s = tr.lossyScale();
    // The cylinder stays upright whatever the rotation, since its offsets are added along world
    // axes. Its 12 sides run inside the true circle, at the nearest about 0.966 r from the centre.
    const float r = o.radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float half = 0.5f * o.height * std::fabs(s.y);
    const Vector3 c = m.MultiplyPoint3x4(o.center);
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
      const float t = 2 * Mathf::PI * static_cast<float>(i) / kSides;
      const Vector3 d{std::cos(t) * r, 0, std::sin(t) * r};
      pts.push_back(c + d + Vector3{0, half, 0});
      pts.push_back(c + d - Vector3{0, half, 0});
    }
  }
  return FootprintOf(pts);
}

}  // namespace engine::nav
