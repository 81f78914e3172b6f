/*
 * Builds a tiled Detour mesh from the world's collected geometry and answers point, path and
 * polygon queries on it. Those queries call EnsureBuilt first, so scene changes only set dirty_
 * and the next query pays for one Build. Positions enter Recast space through ToRecast and come
 * back through FromRecast. Area costs live in the service: each query copies them into its own
 * filter, while SetAreaCost also pushes them into the filters the crowd holds. Obstacles sit in
 * slots that remember the volume last cut from the mesh, which decides the tiles to queue when an
 * obstacle leaves.
 */
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_impl.h"

namespace engine {

using nav::FromRecast;
using nav::ToRecast;

namespace {

// Half sizes of the box searched for a path's start. It is far smaller than the box for the
// destination, so a start well off the mesh gives an invalid path instead of one beginning
// somewhere distant.
constexpr float kStartExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;

// With no exclude flags, the area mask alone decides which polygons a search may enter.
void FillFilter(dtQueryFilter& f, int mask, const std::array<float, NavMeshArea::kCount>& costs) {
  f.setIncludeFlags(nav::MaskToFlags(mask));
  f.setExcludeFlags(0);
  for (int a = 0; a < NavMeshArea::kCount; ++a) f.setAreaCost(a, costs[a]);
}

// Sideways and vertical error are judged apart. With a radius of 1, a point found 0.8 to the side
// and 1.5 lower still counts as on the mesh, but one 1.2 to the side does not.
bool OffMesh(const Vector3& asked, const Vector3& found, float radius) {
  const Vector3 d = asked - found;
  return std::sqrt(d.x * d.x + d.z * d.z) > radius || std::fabs(d.y) > 2.0f;
}

}  // namespace

// Paths with fewer than two corners, invalid ones included, have length 0.
float NavMeshPath::length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

NavMeshService::NavMeshService(World& world)
    : WorldService(world), impl_(std::make_unique<Impl>()) {
  area_costs_.fill(1.0f);
  area_names_[NavMeshArea::kWalkable] = "Walkable";
  area_names_[NavMeshArea::kNotWalkable] = "Not Walkable";
  area_names_[NavMeshArea::kJump] = "Jump";
  area_costs_[NavMeshArea::kJump] = 2.0f;
  world.AddObserver(this);
}

// Agents and obstacles can outlive the service, so their back pointers are cleared here.
NavMeshService::~NavMeshService() {
  world().RemoveObserver(this);
  for (NavMeshAgent* a : impl_->agents) {
    a->crowd_index_ = -1;
    a->service_ = nullptr;
  }
  for (auto& o : impl_->obstacles) o.obstacle->service_ = nullptr;
}

void NavMeshService::SceneLoaded(const std::string&) {
  dirty_ = true;
}
void NavMeshService::SceneUnloading(int) {
  dirty_ = true;
}

// Defining a known name again changes its cost and keeps its index, so Build can run the same
// tables each time. An empty name marks a free slot; with the three built-in areas in place, the
// first new one gets index 3.
int NavMeshService::DefineArea(std::string_view name, float cost) {
  if (name.empty()) return -1;
  if (int existing = GetAreaFromName(name); existing >= 0) {
    area_costs_[existing] = cost;
    return existing;
  }
  for (int a = 0; a < NavMeshArea::kCount; ++a)
    if (area_names_[a].empty()) {
      area_names_[a] = std::string(name);
      area_costs_[a] = cost;
      return a;
    }
  Log::Errorf("navigation areas: no free slot for \"{}\"", name);
  return -1;
}

// The empty name is refused first because it would otherwise match the first free slot.
int NavMeshService::GetAreaFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (int a = 0; a < NavMeshArea::kCount; ++a)
    if (area_names_[a] == name) return a;
  return -1;
}

float NavMeshService::GetAreaCost(int area) const {
  return area >= 0 && area < NavMeshArea::kCount ? area_costs_[area] : 0.0f;
}

// The crowd's filters hold their own copies of the costs, so each one in use is updated too;
// without that, agents would go on planning with the old cost.
void NavMeshService::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= NavMeshArea::kCount) return;
  area_costs_[area] = std::max(cost, 1.0f);  // Detour's A* needs costs of at least 1
  if (!impl_->crowd) return;
  for (int i = 0; i < impl_->filterCount; ++i)
    impl_->crowd->getEditableFilter(i)->setAreaCost(area, area_costs_[area]);
}

// A bad index returns a static empty string, so the reference stays valid after the call.
const std::string& NavMeshService::AreaName(int area) const {
  static const std::string none;
  return area >= 0 && area < NavMeshArea::kCount ? area_names_[area] : none;
}

void NavMeshService::EnsureBuilt() {
  if (dirty_) Build();
}

const NavMeshBuildStats& NavMeshService::Build() {
  const auto t0 = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  // Crowd slots refer to the old mesh: every agent is placed again below.
  for (NavMeshAgent* a : m.agents) a->crowd_index_ = -1;
  // Obstacles can hold crowd slots as well, and Free destroys the crowd those indices belong to.
  for (auto& o : m.obstacles) o.obstacle->crowd_index_ = -1;
  m.Free();
  m.dirtyTiles.clear();
  stats_ = {};

  // CollectGeometry is handed this service, so the areas from the tables are defined before it
  // runs.
  for (NavMeshAreaTable* table : world().FindObjectsOfType<NavMeshAreaTable>())
    for (const NavMeshAreaDef& def : table->areas)
      if (DefineArea(def.name, def.cost) < 0)
        Log::Errorf("NavMeshAreaTable on {}: area \"{}\" cannot be defined",
                    table->gameObject().path(), def.name);

  m.geom = nav::CollectGeometry(world(), *this);
  stats_.triangles = static_cast<int>(m.geom.tris.size() / 3);
  m.tiles.settings = settings;
  // Only the build's copy is clamped; the public settings stay as given. At the defaults a tile is
  // 128 * 0.3 = 38.4 units wide, so geometry 100 units across needs 3 tiles.
  m.tiles.settings.tileSize = std::clamp(settings.tileSize, 16, 512);
  m.tiles.tileWorld = m.tiles.settings.tileSize * settings.cellSize;
  dtVcopy(m.tiles.origin, m.geom.bmin);
  const float tw = m.tiles.tileWorld;
  m.tilesX = m.geom.empty()
                 ? 0
                 : std::max(1, static_cast<int>(std::ceil((m.geom.bmax[0] - m.geom.bmin[0]) / tw)));
  m.tilesY = m.geom.empty()
                 ? 0
                 : std::max(1, static_cast<int>(std::ceil((m.geom.bmax[2] - m.geom.bmin[2]) / tw)));
  const int count = m.tilesX * m.tilesY;
  // A 32-bit Detour reference holds salt, tile and polygon bits, and the salt needs at least 10,
  // which leaves 22 for the other two. Six tiles round up to 8, so 3 tile bits and 19 polygon
  // bits; at the cap of 14 tile bits, 8 remain for up to 256 polygons per tile.
  const int tile_bits = std::min(
      static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(std::max(count, 1))))), 14);
  const int poly_bits = 22 - tile_bits;

  dtNavMeshParams params{};
  dtVcopy(params.orig, m.tiles.origin);
  params.tileWidth = tw;
  params.tileHeight = tw;
  params.maxTiles = 1 << tile_bits;
  params.maxPolys = 1 << poly_bits;
  m.mesh = dtAllocNavMesh();
  if (!m.mesh || dtStatusFailed(m.mesh->init(&params))) {
    Log::Error("navigation mesh: cannot initialise");
    m.Free();
    // Cleared on failure too, so that queries return empty results instead of repeating the failed
    // build each time.
    dirty_ = false;
    return stats_;
  }

  // The cut volume is stored per slot because RemoveObstacle must later mark the tiles of the hole
  // actually made, wherever the obstacle has moved since.
  for (auto& slot : m.obstacles) {
    slot.carved = slot.obstacle->carving && slot.obstacle->isActiveAndEnabled();
    if (slot.carved) {
      slot.volume = nav::ObstacleVolume(*slot.obstacle);
      slot.position = slot.obstacle->transform().position();
    }
  }
  std::vector<nav::CarveVolume> carves;
  for (auto& slot : m.obstacles)
    if (slot.carved) carves.push_back(slot.volume);

  std::vector<nav::TileData> built(count);
  // The carve volumes are part of the hashed input, so they have to be gathered before this point.
  const uint64_t key =
      cacheDir.empty() ? 0 : nav::TileInputKey(m.geom, carves, m.tiles, m.tilesX, m.tilesY);
  if (!cacheDir.empty()) {
    std::string problem;
    stats_.cached = nav::ReadTileCache(cacheDir, key, count, built, problem);
    if (!problem.empty()) Log::Warningf("navigation cache {}; building the tiles again", problem);
    // After an unsuccessful read every entry starts empty again, with exactly one per tile for the
    // workers to index.
    if (!stats_.cached) built.assign(static_cast<size_t>(count), nav::TileData{});
  }
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
  // thread.
  int threads = settings.threads > 0
                    ? settings.threads
                    : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = std::clamp(threads, 1, std::max(count, 1));
  std::atomic<int> next{0};
  // The atomic counter gives each tile index to exactly one worker, which writes only that element
  // of built, so no lock is needed. In a grid 3 tiles wide, index 7 is tile x 1, y 2.
  auto work = [&] {
    for (int i = next++; i < count; i = next++)
      built[i] = nav::BuildTile(m.geom, carves, m.tiles, i % m.tilesX, i / m.tilesX);
  };
  if (!stats_.cached && threads <= 1) {
    work();
  } else if (!stats_.cached) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
  }
  // Before the mesh takes the tiles: adding one writes its links into the data.
  if (!stats_.cached && !cacheDir.empty())
    if (std::string problem; !nav::WriteTileCache(cacheDir, key, built, problem))
      Log::Warningf("navigation cache {}", problem);
  for (auto& tile : built) {  // in grid order, so tile refs do not depend on thread timing
    if (!tile.data) continue;
    if (dtStatusFailed(m.mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // DT_TILE_FREE_DATA gives the buffer to the mesh only when addTile succeeds; after a failure
      // it is still ours to free.
      dtFree(tile.data);
      continue;
    }
    ++stats_.tiles;
    stats_.polygons += tile.polygons;
  }
  // The 2048 nodes bound each search. When they run out, Detour returns the way to the best node
  // so far, which CalculatePath reports as partial.
  m.query = dtAllocNavMeshQuery();
  m.query->init(m.mesh, 2048);
  // Cleared before the crowd is rebuilt, so that a query made during that step does not start
  // another Build.
  dirty_ = false;
  RebuildCrowd();
  stats_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return stats_;
}

std::optional<NavMeshHit> NavMeshService::SamplePosition(const Vector3& point, float max_distance,
                                                         int area_mask) {
  EnsureBuilt();
  Impl& m = *impl_;
  // Written as a negation so that a NaN distance is refused as well. One NaN or infinite
  // coordinate makes the sum non-finite, so a single test covers all three.
  if (!m.query || !(max_distance > 0) || !std::isfinite(point.x + point.y + point.z))
    return std::nullopt;
  dtQueryFilter filter;
  FillFilter(filter, area_mask, area_costs_);
  float p[3], ext[3] = {max_distance, max_distance, max_distance}, nearest[3];
  ToRecast(point, p);
  dtPolyRef ref = 0;
  if (dtStatusFailed(m.query->findNearestPoly(p, ext, &filter, &ref, nearest)) || !ref)
    return std::nullopt;
  NavMeshHit hit;
  hit.position = FromRecast(nearest);
  hit.distance = Vector3::Distance(hit.position, point);
  // The search covers a box, whose corners lie beyond the distance asked for: with a limit of 2, a
  // point off by 1.5 on each axis is about 2.6 away and is dropped.
  if (hit.distance > max_distance) return std::nullopt;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // The unchecked lookup is enough because the reference has just come from this mesh.
  m.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.area = poly->getArea();
  hit.mask = 1 << hit.area;
  return hit;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls it straight
// into corners. The path stays PathInvalid and empty if either end finds no polygon.
NavMeshPath NavMeshService::CalculatePath(const Vector3& from, const Vector3& to, int area_mask) {
  EnsureBuilt();
  Impl& m = *impl_;
  NavMeshPath path;
  if (!m.query || !std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z)) return path;
  dtQueryFilter filter;
  FillFilter(filter, area_mask, area_costs_);
  float a[3], b[3], sa[3], sb[3];
  ToRecast(from, a);
  ToRecast(to, b);
  dtPolyRef start = 0, end = 0;
  // The statuses are not needed: a failed search leaves the reference 0, which is tested below.
  m.query->findNearestPoly(a, kStartExtents, &filter, &start, sa);
  m.query->findNearestPoly(b, nav::kDestinationHalfExtents, &filter, &end, sb);
  if (!start || !end) return path;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  const dtStatus st =
      m.query->findPath(start, end, sa, sb, &filter, polys.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  // A corridor cut off at kMaxPathPolys also ends on a polygon other than the goal, so it counts
  // as partial.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != end;
  // Moves the end onto the last polygon reached; the straight path must finish inside the
  // corridor.
  if (partial) m.query->closestPointOnPoly(polys[npolys - 1], sb, sb, nullptr);
  // Reaching the goal polygon is not enough, since the wide destination search may have snapped
  // the end far away. With a radius of 0.5, more than 1 unit sideways makes the path partial.
  if (OffMesh(to, FromRecast(sb), settings.agentRadius * 2)) partial = true;
  std::vector<float> straight(kMaxCorners * 3);
  int ncorners = 0;
  m.query->findStraightPath(sa, sb, polys.data(), npolys, straight.data(), nullptr, nullptr,
                            &ncorners, kMaxCorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromRecast(&straight[i * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path;
}

std::vector<NavMeshPolygon> NavMeshService::Polygons() {
  EnsureBuilt();
  std::vector<NavMeshPolygon> out;
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return out;
  std::vector<const dtMeshTile*> tiles;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    // The mesh's tile array has a fixed size, and slots not in use have no header.
    if (t && t->header) tiles.push_back(t);
  }
  // Sorting by grid row and column keeps the output order independent of the slots the tiles
  // landed in.
  std::sort(tiles.begin(), tiles.end(), [](const dtMeshTile* x, const dtMeshTile* y) {
    return std::pair(x->header->y, x->header->x) < std::pair(y->header->y, y->header->x);
  });
  for (const dtMeshTile* t : tiles)
    for (int p = 0; p < t->header->polyCount; ++p) {
      const dtPoly& poly = t->polys[p];
      // An off-mesh connection is a link between two points and has no surface to draw.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      NavMeshPolygon out_poly;
      out_poly.area = poly.getArea();
      for (int v = 0; v < poly.vertCount; ++v)
        out_poly.vertices.push_back(FromRecast(&t->verts[poly.verts[v] * 3]));
      out.push_back(std::move(out_poly));
    }
  return out;
}

// Adding the same obstacle twice keeps its one slot. A new slot starts uncarved and queues no
// tiles here.
void NavMeshService::AddObstacle(NavMeshObstacle& o) {
  o.service_ = this;
  for (auto& slot : impl_->obstacles)
    if (slot.obstacle == &o) return;
  Impl::ObstacleSlot slot;
  slot.obstacle = &o;
  impl_->obstacles.push_back(std::move(slot));
}

void nav::MarkTiles(NavMeshService::Impl& m, const nav::CarveVolume& v) {
  if (m.tilesX == 0) return;
  const float pad = (m.tiles.settings.agentRadius + 4 * m.tiles.settings.cellSize);
  const float tw = m.tiles.tileWorld;
  const int x0 =
      std::max(0, static_cast<int>(std::floor((v.bounds[0] - pad - m.tiles.origin[0]) / tw)));
  const int x1 = std::min(
      m.tilesX - 1, static_cast<int>(std::floor((v.bounds[2] + pad - m.tiles.origin[0]) / tw)));
  const int y0 =
      std::max(0, static_cast<int>(std::floor((v.bounds[1] - pad - m.tiles.origin[2]) / tw)));
  const int y1 = std::min(
      m.tilesY - 1, static_cast<int>(std::floor((v.bounds[3] + pad - m.tiles.origin[2]) / tw)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) m.dirtyTiles.insert(y * m.tilesX + x);
}

void NavMeshService::RemoveObstacle(NavMeshObstacle& o) {
  auto& list = impl_->obstacles;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->obstacle != &o) continue;
    // The hole has to be filled again, so its tiles are queued from the stored volume before the
    // slot is erased.
    if (it->carved) nav::MarkTiles(*impl_, it->volume);
    if (o.crowd_index_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(o.crowd_index_);
    o.crowd_index_ = -1;
    list.erase(it);
    // AddObstacle keeps entries unique, and erase has invalidated the iterator, so the loop must
    // stop here.
    break;
  }
  o.service_ = nullptr;
}

}  // namespace engine
