// The crowd: agents and non-carving obstacles as dtCrowd members, carving, and the frame update.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_impl.h"

namespace engine {

using nav::FromRecast;
using nav::ToRecast;

namespace {

// Arrival without a stopping distance: the mesh edges keep an agent from reaching a point on
// them exactly, so it counts as there within a fraction of its radius.
float ArriveDistance(const NavMeshAgent& a) {
  // With the default radius of 0.5 and no stopping distance this gives 0.2 m; a larger
  // stoppingDistance wins.
  return std::max(a.stoppingDistance, 0.1f + 0.2f * a.radius);
}
// Half extents of the search box for placing an agent: 2 m to each side, 4 m up and down.
constexpr float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

// One FNV-style step on a whole 32-bit word; unsigned overflow wraps by design.
uint32_t Mix(uint32_t h, uint32_t v) {
  return (h ^ v) * 16777619u;
}
// Hashes the bits of the float, so any change of value counts, however small.
uint32_t Mix(uint32_t h, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  return Mix(h, v);
}

// Has to cover each field that AgentParams reads: one left out could change without the crowd
// being told. Fields used directly each frame, such as angularSpeed, need no place here.
uint32_t ParamsHash(const NavMeshAgent& a) {
  uint32_t h = 2166136261u;
  h = Mix(h, a.speed);
  h = Mix(h, a.acceleration);
  h = Mix(h, a.radius);
  h = Mix(h, a.height);
  h = Mix(h, static_cast<uint32_t>(a.areaMask));
  h = Mix(h, static_cast<uint32_t>(a.obstacleAvoidanceType));
  h = Mix(h, static_cast<uint32_t>(a.isStopped()));
  return h;
}

// Obstacle-avoidance presets by quality, as velocity-sampling grids of growing density.
void SetAvoidancePresets(dtCrowd& crowd) {
  // Each row holds divisions, rings and depth for one quality; row 0 serves LowQuality and row 3
  // HighQuality.
  const unsigned char rings[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = rings[i][0];
    p.adaptiveRings = rings[i][1];
    p.adaptiveDepth = rings[i][2];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

// The crowd works on the mesh surface, so baseOffset comes off here and is added back when a
// Transform is written.
Vector3 AgentPosition(const NavMeshAgent& a) {
  return a.transform().position() - Vector3{0, a.baseOffset, 0};
}

}  // namespace

// Picks (or makes) the crowd filter for an area mask; Detour allows 16 of them.
static int FilterFor(NavMeshService::Impl& m, int mask, const NavMeshService& s) {
  // Agents with equal masks share one filter, which keeps the few slots for distinct masks.
  for (int i = 0; i < m.filterCount; ++i)
    if (m.filterMasks[i] == mask) return i;
  if (m.filterCount >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    Log::Warningf("navigation: more than {} distinct agent area masks; mask {} uses all areas",
                  DT_CROWD_MAX_QUERY_FILTER_TYPE, mask);
    // Slot 0 is the all-areas filter because RebuildCrowd registers that mask first.
    return 0;
  }
  const int i = m.filterCount++;
  m.filterMasks[i] = mask;
  dtQueryFilter* f = m.crowd->getEditableFilter(i);
  f->setIncludeFlags(nav::MaskToFlags(mask));
  f->setExcludeFlags(0);
  // Detour's search estimates the remaining cost from plain distance; an area cost below 1 would
  // make that estimate too high and could lose the cheapest path.
  for (int a = 0; a < NavMeshArea::kCount; ++a) f->setAreaCost(a, std::max(s.GetAreaCost(a), 1.0f));
  return i;
}

// Besides building the parameters it records filter_ and params_hash_ on the agent. RequestTarget
// needs the first, and Animate compares against the second to see whether the crowd is up to date.
dtCrowdAgentParams NavMeshService::Impl::AgentParams(NavMeshAgent& a, const NavMeshService& s) {
  Impl& m = *this;
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.01f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = a.isStopped() ? 0.0f : std::max(a.speed, 0.0f);
  // Ranges grow with the agent: a radius of 0.5 looks 4 m around for neighbours and 7.5 m ahead to
  // shorten its path.
  p.collisionQueryRange = p.radius * 8.0f;
  p.pathOptimizationRange = p.radius * 15.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  const int quality = static_cast<int>(a.obstacleAvoidanceType);
  if (quality > 0) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Quality counts from 1 and presets from 0, so MedQuality (2) uses preset 1.
    // NoObstacleAvoidance skips this block and gets no separation either.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(quality - 1, 3));
  }
  a.filter_ = FilterFor(m, a.areaMask, s);
  p.queryFilterType = static_cast<unsigned char>(a.filter_);
  a.params_hash_ = ParamsHash(a);
  return p;
}

void NavMeshService::RebuildCrowd() {
  Impl& m = *impl_;
  dtFreeCrowd(m.crowd);
  m.crowd = nullptr;
  m.filterCount = 0;
  m.byIndex.clear();
  // Indices belong to the freed crowd. PlaceAgent would take a stale one for a slot in the new
  // crowd and remove whoever is there.
  for (NavMeshAgent* a : m.agents) a->crowd_index_ = -1;
  for (auto& o : m.obstacles) o.obstacle->crowd_index_ = -1;
  if (!m.mesh) return;
  const int wanted = static_cast<int>(m.agents.size() + m.obstacles.size());
  // Capacity never shrinks and doubles until agents and obstacles both fit: 150 members take it
  // from 64 to 256.
  m.crowdCapacity = std::max(m.crowdCapacity, 64);
  while (m.crowdCapacity < wanted) m.crowdCapacity *= 2;
  m.crowd = dtAllocCrowd();
  if (!m.crowd->init(m.crowdCapacity, std::max(settings.agentRadius * 4, 1.0f), m.mesh)) {
    Log::Error("navigation crowd: cannot initialise");
    dtFreeCrowd(m.crowd);
    m.crowd = nullptr;
    return;
  }
  SetAvoidancePresets(*m.crowd);
  // Must be the first filter made: slot 0 is the fallback of FilterFor and the filter PlaceAgent
  // searches with.
  FilterFor(m, NavMeshAreas::AllAreas, *this);
  m.byIndex.assign(m.crowdCapacity, nullptr);
  // Loops over a copy, since placing an agent can come back into RebuildCrowd when the crowd is
  // full. Obstacles are not placed here; UpdateObstacles adds those whose index is -1.
  const std::vector<NavMeshAgent*> agents = m.agents;
  for (NavMeshAgent* a : agents) PlaceAgent(*a, AgentPosition(*a));
}

bool NavMeshService::PlaceAgent(NavMeshAgent& a, const Vector3& where) {
  Impl& m = *impl_;
  if (!m.crowd || !m.query) return false;
  float p[3], nearest[3];
  ToRecast(where, p);
  dtPolyRef ref = 0;
  // Filter 0 accepts all areas, so an agent can be placed on ground its own areaMask would not let
  // it cross.
  m.query->findNearestPoly(p, kPlaceExtents, m.crowd->getFilter(0), &ref, nearest);
  if (!ref) {  // the agent stays where it was
    Log::Warningf("NavMeshAgent on {}: no navigation mesh near ({}, {}, {})", a.gameObject().path(),
                  where.x, where.y, where.z);
    return false;
  }
  // Reached only once a spot is found, so a failed move keeps the old slot. Leaving and joining
  // again also drops the old corridor and velocity.
  if (a.crowd_index_ >= 0) {
    m.crowd->removeAgent(a.crowd_index_);
    m.byIndex[a.crowd_index_] = nullptr;
    a.crowd_index_ = -1;
  }
  const dtCrowdAgentParams params = m.AgentParams(a, *this);
  int idx = m.crowd->addAgent(nearest, &params);
  if (idx < 0) {  // full: grow, which places everyone again
    m.crowdCapacity *= 2;
    RebuildCrowd();
    // RebuildCrowd has placed this agent along with the others, so its index tells whether that
    // worked. This relies on AddAgent listing the agent before placing it.
    return a.crowd_index_ >= 0;
  }
  a.crowd_index_ = idx;
  m.byIndex[idx] = &a;
  a.sim_position_ = FromRecast(nearest);
  // Records the Transform even when it is not moved; otherwise the next Animate would take the
  // difference for an outside move and place the agent again.
  a.written_position_ = a.transform().position();
  if (a.updatePosition) {
    a.transform().set_position(a.sim_position_ + Vector3{0, a.baseOffset, 0});
    a.written_position_ = a.transform().position();
  }
  // A fresh crowd slot has no target, so a warp or a rebuild would lose the destination without
  // this.
  if (a.has_destination_ && !a.arrived_) RequestTarget(a);
  return true;
}

bool NavMeshService::RequestTarget(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.crowd_index_ < 0 || !m.crowd) return false;
  float p[3], nearest[3];
  ToRecast(a.destination_, p);
  dtPolyRef ref = 0;
  // Searches with the agent's own filter, so a destination on a forbidden area snaps to allowed
  // ground nearby or fails.
  m.query->findNearestPoly(p, nav::kDestinationHalfExtents, m.crowd->getFilter(a.filter_), &ref,
                           nearest);
  if (!ref) return false;
  // With a radius of 0.5 the limit is 1.5 m: a target snapped farther than that still gets a path,
  // but pathStatus reports it as partial.
  a.destination_off_mesh_ =
      Vector3::Distance(FromRecast(nearest), a.destination_) > a.radius * 2 + 0.5f;
  // Only queues the request; the search runs in later crowd updates, and pathPending is true
  // meanwhile.
  return m.crowd->requestMoveTarget(a.crowd_index_, ref, nearest);
}

void NavMeshService::AddAgent(NavMeshAgent& a) {
  a.service_ = this;
  Impl& m = *impl_;
  if (std::find(m.agents.begin(), m.agents.end(), &a) == m.agents.end()) m.agents.push_back(&a);
  // With a dirty mesh the agent is only listed; RebuildCrowd places the listed agents once there
  // is a new mesh.
  if (!dirty_) PlaceAgent(a, AgentPosition(a));
}

void NavMeshService::RemoveAgent(NavMeshAgent& a) {
  Impl& m = *impl_;
  if (a.crowd_index_ >= 0 && m.crowd) {
    m.crowd->removeAgent(a.crowd_index_);
    m.byIndex[a.crowd_index_] = nullptr;
  }
  a.crowd_index_ = -1;
  m.agents.erase(std::remove(m.agents.begin(), m.agents.end(), &a), m.agents.end());
  // Tells the component it is out, which makes a second removal from OnDestroy a no-op.
  a.service_ = nullptr;
}

// Brings the mesh and the crowd in line with the obstacles in two passes: the first notes changed
// carves and marks their tiles, the second rebuilds each marked tile once with the final set of
// carves.
void NavMeshService::UpdateObstacles() {
  Impl& m = *impl_;
  for (auto& slot : m.obstacles) {
    NavMeshObstacle& o = *slot.obstacle;
    const bool carve = o.carving && o.isActiveAndEnabled();
    const Vector3 pos = o.transform().position();
    if (carve) {
      // Measured from where the hole was last cut, not from the last frame, so slow drift adds up:
      // at 0.04 m a frame and a threshold of 0.1, the third frame cuts again.
      const bool moved =
          Vector3::Distance(pos, slot.position) > std::max(o.carvingMoveThreshold, 0.0f);
      if (!slot.carved || moved) {
        // The tiles of the old hole are marked before slot.volume is overwritten; otherwise that
        // hole would stay in the mesh.
        if (slot.carved) nav::MarkTiles(m, slot.volume);
        slot.volume = nav::ObstacleVolume(o);
        slot.position = pos;
        slot.carved = true;
        nav::MarkTiles(m, slot.volume);
      }
    } else if (slot.carved) {
      nav::MarkTiles(m, slot.volume);
      slot.carved = false;
    }
    // Without carving the obstacle is a crowd member that never moves: others steer around it.
    const bool member = !o.carving && o.isActiveAndEnabled();
    if (member && o.crowd_index_ < 0 && m.crowd) {
      const nav::CarveVolume v = nav::ObstacleVolume(o);
      dtCrowdAgentParams p{};
      // The crowd knows only circles, so the longer side sets the radius: a box of 4 by 2 m
      // becomes a circle of radius 2. Maximum speed stays 0 from the initialiser.
      p.radius =
          std::max(0.5f * std::max(v.bounds[2] - v.bounds[0], v.bounds[3] - v.bounds[1]), 0.05f);
      p.height = std::max(v.hmax - v.hmin, 0.1f);
      p.collisionQueryRange = p.radius * 4;
      p.pathOptimizationRange = p.radius * 4;
      float rp[3];
      ToRecast(pos, rp);
      o.crowd_index_ = m.crowd->addAgent(rp, &p);
    } else if (!member && o.crowd_index_ >= 0 && m.crowd) {
      m.crowd->removeAgent(o.crowd_index_);
      o.crowd_index_ = -1;
    }
  }
  // Without a mesh the marks are kept for a later call.
  if (m.dirtyTiles.empty() || !m.mesh) return;
  // Takes all carves, not just the changed ones, because a rebuilt tile may also lie under
  // obstacles that did not move.
  std::vector<nav::CarveVolume> carves;
  for (auto& slot : m.obstacles)
    if (slot.carved) carves.push_back(slot.volume);
  for (int t : m.dirtyTiles) {
    // Tiles are numbered row by row: with 10 per row, tile 23 is column 3 of row 2.
    const int tx = t % m.tilesX, ty = t / m.tilesX;
    // Detour refuses a tile where one already stands, so the old one has to go first.
    if (dtTileRef old = m.mesh->getTileRefAt(tx, ty, 0)) m.mesh->removeTile(old, nullptr, nullptr);
    nav::TileData data = nav::BuildTile(m.geom, carves, m.tiles, tx, ty);
    // On success the mesh owns the data and frees it with the tile; on failure ownership stays
    // here. A tile without data leaves its place empty.
    if (data.data &&
        dtStatusFailed(m.mesh->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr)))
      dtFree(data.data);
  }
  m.dirtyTiles.clear();
}

// One frame in fixed order: mesh and obstacles, then outside changes to agents, then the crowd
// step, then results back to the Transforms. Outside moves must be read before the step, since the
// write-back overwrites them.
void NavMeshService::Animate(float dt) {
  EnsureBuilt();
  UpdateObstacles();
  Impl& m = *impl_;
  if (!m.crowd || dt <= 0) return;
  for (NavMeshAgent* a : m.agents) {
    if (a->crowd_index_ < 0) continue;
    if (a->updatePosition) {
      const Vector3 p = a->transform().position();
      // A squared distance, so the tolerance is 0.1 mm, enough to ignore rounding in the
      // Transform.
      if ((p - a->written_position_).sqrMagnitude() > 1e-8f) {  // moved by someone else: follow
        PlaceAgent(*a, p - Vector3{0, a->baseOffset, 0});
        if (a->crowd_index_ < 0) continue;
      }
    }
    // An agent placed again just above already has the new hash and is skipped here.
    if (ParamsHash(*a) != a->params_hash_) {
      const dtCrowdAgentParams p = m.AgentParams(*a, *this);
      m.crowd->updateAgentParameters(a->crowd_index_, &p);
    }
  }
  if (timeCrowd) {
    const auto t0 = std::chrono::steady_clock::now();
    m.crowd->update(dt, nullptr);
    crowdSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  } else {
    m.crowd->update(dt, nullptr);
  }
  for (auto& slot : m.obstacles) {
    if (slot.obstacle->crowd_index_ < 0) continue;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(slot.obstacle->crowd_index_);
    // The crowd's collision pass can push any member, so obstacles are put back on their Transform
    // with no velocity before the next step.
    ToRecast(slot.obstacle->transform().position(), ag->npos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
  for (NavMeshAgent* a : m.agents) {
    if (a->crowd_index_ < 0) continue;
    const dtCrowdAgent* ag = m.crowd->getAgent(a->crowd_index_);
    a->sim_position_ = FromRecast(ag->npos);
    Transform& tr = a->transform();
    if (a->updatePosition) {
      tr.set_position(a->sim_position_ + Vector3{0, a->baseOffset, 0});
      // Read back instead of reusing the value written, so rounding inside the Transform does not
      // look like an outside move next frame.
      a->written_position_ = tr.position();
    }
    if (a->updateRotation) {
      const Vector3 v = FromRecast(ag->vel);
      // Compares squares, so turning needs more than 0.1 m/s along the ground; below that the
      // direction is mostly noise. Dropping y keeps the agent upright.
      if (v.x * v.x + v.z * v.z > 0.01f) {
        const Quaternion want = Quaternion::LookRotation(Vector3{v.x, 0, v.z});
        // Limits the turn per frame: 120 degrees a second over 0.02 s allows 2.4 degrees.
        tr.set_rotation(Quaternion::RotateTowards(tr.rotation(), want, a->angularSpeed * dt));
      }
    }
    if (a->has_destination_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      float dist = 0;
      const float* from = ag->npos;
      for (int i = 0; i < ag->ncorners; ++i) {
        dist += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
      }
      // The crowd keeps just the next few corners, so their summed length is the whole remaining
      // distance only when the last one is the path's end. Without this test an agent could arrive
      // at a nearby bend.
      const bool ends =
          ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
      if (ends && dist <= ArriveDistance(*a)) {
        a->arrived_ = true;
        // Saved before the target is reset, because pathStatus can no longer read the outcome from
        // targetState afterwards.
        a->arrived_partial_ = ag->partial || a->destination_off_mesh_;
        m.crowd->resetMoveTarget(a->crowd_index_);
      }
    }
  }
}

}  // namespace engine
