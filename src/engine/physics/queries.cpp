// Scene queries: rays, sphere sweeps and overlaps through Bullet's broadphase, filtered per
// collider; rays and overlaps meet boxes, spheres and capsules in closed form.
#include <algorithm>
#include <bit>

#include "engine/physics/internal.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/sphere_shapes.h"

namespace engine {

using namespace physics_detail;

namespace {

// Answers rays, sphere sweeps and sphere overlaps. Each query checks its arguments, flushes
// pending changes so that both worlds are current, then runs one callback over the dynamics world
// and, if the mask touches a query-only layer, over the query world too. Filtering happens twice:
// by object tag before any shape is tested, then by collider record once Resolve has told which
// collider of the object was met. Because the callback is shared, a hit in the first world limits
// or joins what the second one finds. The Physics functions at the end forward to the World's
// PhysicsWorld service.
struct QueryFilter {
  int mask;
  bool hitTriggers;
  // A coarse test: the tag may carry several layer bits, so a pass means only that some collider
  // of the object may match. Accepts settles it for each collider.
  bool Object(const btCollisionObject* o) const {
    auto* t = TagOf(o);
    if (!t) return false;
    if (t->kind == Kind::Trigger && !hitTriggers) return false;
    return (t->layers & static_cast<uint32_t>(mask)) != 0;
  }
  // Compares the collider's single layer and its own trigger flag. A null record, for a hit that
  // resolves to no collider, is refused.
  bool Accepts(const ColRec* c) const {
    if (!c) return false;
    if (c->trigger && !hitTriggers) return false;
    return ((1u << c->layer) & static_cast<uint32_t>(mask)) != 0;
  }
};

// With a body, the hit reports the body's transform, not that of the collider, which may sit on
// another object.
RaycastHit MakeHit(const ColRec& c, const Vector3& point, const Vector3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = c.c;
  h.rigidbody = c.body ? c.body->rb : nullptr;
  h.transform = c.body ? &c.body->rb->transform() : &c.c->transform();
  return h;
}

// Serves both ray queries. With all set, every accepted hit is stored and m_closestHitFraction
// stays put, so nothing behind a hit is cut off. Otherwise hits holds at most one entry and each
// accepted hit shortens the ray.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& im;
  QueryFilter filter;
  bool all;
  btVector3 from, to;
  float length;
  std::vector<RaycastHit> hits;
  RayCallback(const PhysicsWorld::Impl& i, QueryFilter f, bool a, btVector3 fr, btVector3 t,
              float len)
      : im(i), filter(f), all(a), from(fr), to(t), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Object(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    // The child's index within a compound arrives in m_triangleIndex; -1 stands for an object
    // without shape info.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColRec* c = im.Resolve(r.m_collisionObject, index);
    // Returning the fraction unchanged keeps a refused collider from hiding what lies behind it.
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normal_in_world
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs along from..to: 0.25 of a ray of length 10 is a distance of 2.5.
    btVector3 p = from.lerp(to, r.m_hitFraction);
    RaycastHit h = MakeHit(*c, FromBt(p), FromBt(n.normalized()), r.m_hitFraction * length);
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(h);
      return m_closestHitFraction;
    }
    if (hits.empty())
      hits.push_back(h);
    else
      hits[0] = h;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Keeps the nearest hit. Each accepted result lowers m_closestHitFraction, so Bullet goes on to
// report only nearer ones and hit can simply be overwritten.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& im;
  QueryFilter filter;
  float length;
  std::optional<RaycastHit> hit;
  SweepCallback(const PhysicsWorld::Impl& i, QueryFilter f, float len)
      : im(i), filter(f), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Object(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColRec* c = im.Resolve(r.m_hitCollisionObject, index);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normal_in_world
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet gives m_hitPointLocal in world space in spite of its name, so it is not transformed.
    // The distance is how far the sphere's centre has travelled, not how far the contact point is
    // from the origin.
    hit = MakeHit(*c, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), r.m_hitFraction * length);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Collects the records that touch the probe, through Bullet's pair test here or straight from
// SphereWalk::Found. The same record can be added several times, once per contact point;
// OverlapSphere removes the repeats.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& im;
  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<ColRec*> found;
  OverlapCallback(const PhysicsWorld::Impl& i, QueryFilter f, const btCollisionObject* p)
      : im(i), filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Object(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart. Those have a positive distance
    // and are no overlap; a distance of 0 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the two objects in either order, so the index has to be taken from the
    // side that is not the probe.
    bool probe_first = w0->getCollisionObject() == probe;
    const btCollisionObject* other =
        probe_first ? w1->getCollisionObject() : w0->getCollisionObject();
    ColRec* c = im.Resolve(other, probe_first ? index1 : index0);
    if (filter.Accepts(c)) found.push_back(c);
    return 0;
  }
};

// The broadphase walk of an overlap query: boxes, spheres and capsules (also as a compound's
// children) are tested in closed form, other shapes by Bullet's pair test.
struct SphereWalk final : btBroadphaseAabbCallback {
  btCollisionWorld& world;
  OverlapCallback& result;
  btCollisionObject& probe;
  // Copied from the probe when the walk is made, so the probe must have its final position before
  // that.
  btVector3 c;
  float r;
  SphereWalk(btCollisionWorld& w, OverlapCallback& res, btCollisionObject& p, float radius)
      : world(w), result(res), probe(p), c(p.getWorldTransform().getOrigin()), r(radius) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == &probe || !result.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
      // Unknown hands the object to Bullet, which reports through
      // OverlapCallback::addSingleResult; Yes goes to Found; another answer adds nothing.
      const SphereOverlap v = SphereShape(shape, pose, c, r);
      if (v == SphereOverlap::Unknown)
        world.contactPairTest(&probe, o, result);
      else if (v == SphereOverlap::Yes)
        Found(o, -1);
      return true;
    }
    auto* compound = static_cast<const btCompoundShape*>(shape);
    const int n = compound->getNumChildShapes();
    // All children are checked before one is tested, so a compound with an unsuitable child, or
    // with a scale of its own, goes to Bullet whole.
    bool closed = compound->getLocalScaling() == btVector3(1, 1, 1);
    for (int i = 0; i < n && closed; ++i) {
      const int t = compound->getChildShape(i)->getShapeType();
      closed = t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE ||
               t == CAPSULE_SHAPE_PROXYTYPE || t == EMPTY_SHAPE_PROXYTYPE;
    }
    if (!closed) {
      world.contactPairTest(&probe, o, result);
      return true;
    }
    for (int i = 0; i < n; ++i) {
      const SphereOverlap v =
          SphereShape(compound->getChildShape(i), pose * compound->getChildTransform(i), c, r);
      if (v == SphereOverlap::Unknown) {  // a scaled child: the whole compound the slow way
        // Children before this one may already have been added, and Bullet will report them again.
        // That is harmless only because OverlapSphere drops repeats.
        world.contactPairTest(&probe, o, result);
        return true;
      }
      if (v == SphereOverlap::Yes) Found(o, i);
    }
    return true;
  }
  // The closed-form path bypasses addSingleResult, so the filter per collider is applied here as
  // well.
  void Found(const btCollisionObject* o, int child) {
    ColRec* rec = result.im.Resolve(o, child);
    if (result.filter.Accepts(rec)) result.found.push_back(rec);
  }
};

// btCollisionWorld::contactTest through SphereWalk: the same broadphase box (the sphere's own
// bounds), the same objects asked of the callback.
void SphereTest(btCollisionWorld& world, btCollisionObject& probe, float r, OverlapCallback& cb) {
  btVector3 lo, hi;
  // The probe must already carry its shape and position: a sphere of radius 0.5 at (0, 1, 0) gives
  // a box from (-0.5, 0.5, -0.5) to (0.5, 1.5, 0.5).
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
  SphereWalk walk(world, cb, probe, r);
  world.getBroadphase()->aabbTest(lo, hi, walk);
}

// Above this many objects on the mask's layers the broadphase walk is cheaper.
constexpr size_t kSparseObjects = 64;

// SphereTest for a mask whose layers hold few objects: those objects' broadphase boxes against
// the sphere's bounds, as the broadphase walk tests its leaves, so it meets the same objects
// without walking the tree of everything else. False (nothing done) above kSparseObjects.
bool SparseSphereTest(PhysicsWorld::Impl& im, btCollisionObject& probe, float r, uint32_t mask,
                      OverlapCallback& cb) {
  const LayerIndex& index = im.Layers();
  size_t n = 0;
  for (uint32_t bits = mask; bits; bits &= bits - 1)
    n += index.objects[static_cast<size_t>(std::countr_zero(bits))].size();
  // Decided before any object is tested, so a false return leaves cb untouched for the full walk.
  // An object is counted once per listed layer: lists of 40 and 30 make 70 and are refused even if
  // they share objects.
  if (n > kSparseObjects) return false;
  btVector3 lo, hi;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  SphereWalk walk(*im.dynamics, cb, probe, r);
  // An object of several listed layers is met more than once; the caller drops repeats.
  for (uint32_t bits = mask; bits; bits &= bits - 1)
    for (btCollisionObject* o : index.objects[static_cast<size_t>(std::countr_zero(bits))]) {
      // The cast holds because the dynamics world is built on a btDbvtBroadphase. An object
      // without a proxy or a leaf is not in the tree and is skipped, as the walk would not meet it
      // either.
      auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, box)) walk.process(proxy);
    }
  return true;
}

// SphereTest on the query-only world, answered from memory when the same search was made since
// that world last changed.
void QueryWorldSphereTest(PhysicsWorld::Impl& im, btCollisionObject& probe, float r, int mask,
                          OverlapCallback& cb) {
  const btVector3 centre = probe.getWorldTransform().getOrigin();
  // The change count is part of the key. The memos hold raw ColRec pointers, so they are usable
  // only as long as each removal from this world moves the count.
  const uint64_t now = im.queryWorld->changes;
  for (const QueryOverlapMemo& m : im.overlapMemos)
    if (m.at == now && m.centre == centre && m.radius == r && m.mask == mask &&
        m.triggers == cb.filter.hitTriggers) {
      cb.found.insert(cb.found.end(), m.found.begin(), m.found.end());
      return;
    }
  // cb.found already holds the dynamics world's results, which must not enter the memo. With 3
  // records before and 5 after the search, only the last 2 are stored.
  const size_t before = cb.found.size();
  SphereTest(*im.queryWorld, probe, r, cb);
  QueryOverlapMemo& m = im.overlapMemos[im.nextMemo];
  // The slots are reused in a ring, so a new search overwrites the one stored longest ago.
  im.nextMemo = (im.nextMemo + 1) % im.overlapMemos.size();
  m.at = now;
  m.centre = centre;
  m.radius = r;
  m.mask = mask;
  m.triggers = cb.filter.hitTriggers;
  m.found.assign(cb.found.begin() + static_cast<std::ptrdiff_t>(before), cb.found.end());
}

// Collide admits triggers whatever the global setting; UseGlobal reads queriesHitTriggers at the
// time of the call; other values leave triggers out.
QueryFilter MakeFilter(const PhysicsWorld& pw, int mask, QueryTriggerInteraction q) {
  bool triggers = q == QueryTriggerInteraction::Collide ||
                  (q == QueryTriggerInteraction::UseGlobal && pw.queriesHitTriggers);
  return {mask, triggers};
}

// True means the query must be dropped. NaN needs its own test because max < 0 is false for it,
// while an infinite distance is let through, since the callers cap it at kMaxQueryDistance.
bool BadRay(const Vector3& o, const Vector3& d, float max, const char* what) {
  if (!o.isFinite() || !d.isFinite() || d.sqrMagnitude() == 0 || std::isnan(max) || max < 0) {
    Log::Errorf("Physics.{}: origin, direction or distance is not usable", what);
    return true;
  }
  return false;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float max_distance, int mask,
                                                QueryTriggerInteraction q) {
  if (BadRay(ray.origin, ray.direction, max_distance, "Raycast")) return std::nullopt;
  // Colliders added or changed since the last flush are in neither world until this runs.
  impl_->Flush();
  float len = std::min(max_distance, Physics::kMaxQueryDistance);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * len);
  RayCallback cb(*impl_, MakeFilter(*this, mask, q), false, from, to, len);
  RayTest(*impl_->dynamics, from, to, cb);
  // The same callback goes on with the fraction found so far: after a hit at 4 on a ray of length
  // 10, only hits below 0.4 count in the query world.
  if (mask & impl_->queryOnlyLayers) RayTest(*impl_->queryWorld, from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits[0];
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float max_distance, int mask,
                                                 QueryTriggerInteraction q) {
  if (BadRay(ray.origin, ray.direction, max_distance, "RaycastAll")) return {};
  impl_->Flush();
  float len = std::min(max_distance, Physics::kMaxQueryDistance);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * len);
  RayCallback cb(*impl_, MakeFilter(*this, mask, q), true, from, to, len);
  RayTest(*impl_->dynamics, from, to, cb);
  if (mask & impl_->queryOnlyLayers) RayTest(*impl_->queryWorld, from, to, cb);
  // Hits come in tree order, world after world. Sorting by distance, with the collider's id for
  // ties, makes the order independent of that.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->id() < b.collider->id();
  });
  return cb.hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float max_distance,
                                                   int mask, QueryTriggerInteraction q) {
  if (BadRay(origin, direction, max_distance, "SphereCast")) return std::nullopt;
  // Written as a negation so that NaN is refused along with zero and negative radii.
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::Errorf("Physics.SphereCast: radius {} must be positive", radius);
    return std::nullopt;
  }
  impl_->Flush();
  float len = std::min(max_distance, Physics::kMaxQueryDistance);
  // Makes len a world distance: direction (0, 0, 2) with a length of 10 ends 10 away, not 20, and
  // the fraction times len is then the true distance.
  Vector3 d = direction.normalized();
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * len));
  SweepCallback cb(*impl_, MakeFilter(*this, mask, q), len);
  impl_->dynamics->convexSweepTest(&sphere, from, to, cb);
  // The first sweep's fraction carries over, so a hit here replaces the earlier one only if it is
  // nearer.
  if (mask & impl_->queryOnlyLayers) impl_->queryWorld->convexSweepTest(&sphere, from, to, cb);
  return cb.hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& p, float radius, int mask,
                                                   QueryTriggerInteraction q) {
  // A radius of 0 is accepted here, unlike in SphereCast; it acts as a point query.
  if (!p.isFinite() || !(radius >= 0) || !std::isfinite(radius)) {
    Log::Errorf("Physics.OverlapSphere: position or radius {} is not usable", radius);
    return {};
  }
  impl_->Flush();
  // Gives a zero radius a small real sphere, so that the shape tests have something to work with.
  const float r = std::max(radius, 1e-4f);
  btSphereShape sphere(r);
  // The probe is never added to a world. It lives on the stack, and the callback points to it only
  // during this call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
  OverlapCallback cb(*impl_, MakeFilter(*this, mask, q), &probe);
  if (!SparseSphereTest(*impl_, probe, r, static_cast<uint32_t>(mask), cb))
    SphereTest(*impl_->dynamics, probe, r, cb);
  // Runs whichever way the dynamics world was searched, since the layer index covers that world
  // only.
  if (mask & impl_->queryOnlyLayers) QueryWorldSphereTest(*impl_, probe, r, mask, cb);
  // Sorting by id brings repeats of a record together, as std::unique needs, and gives the caller
  // an order that does not depend on the tree.
  std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<Collider*> out;
  for (ColRec* c : cb.found) out.push_back(c->c);
  return out;
}

void PhysicsWorld::Flush() {
  impl_->Flush();
}

namespace Physics {

std::optional<RaycastHit> Raycast(World& w, const Ray& ray, float max_distance, int layer_mask,
                                  QueryTriggerInteraction q) {
  return w.Service<PhysicsWorld>().Raycast(ray, max_distance, layer_mask, q);
}
// Wraps origin and direction in a Ray, so the same checks apply as for the other overload.
std::optional<RaycastHit> Raycast(World& w, const Vector3& origin, const Vector3& direction,
                                  float max_distance, int layer_mask, QueryTriggerInteraction q) {
  return w.Service<PhysicsWorld>().Raycast(Ray(origin, direction), max_distance, layer_mask, q);
}
std::vector<RaycastHit> RaycastAll(World& w, const Ray& ray, float max_distance, int layer_mask,
                                   QueryTriggerInteraction q) {
  return w.Service<PhysicsWorld>().RaycastAll(ray, max_distance, layer_mask, q);
}
std::optional<RaycastHit> SphereCast(World& w, const Vector3& origin, float radius,
                                     const Vector3& direction, float max_distance, int layer_mask,
                                     QueryTriggerInteraction q) {
  return w.Service<PhysicsWorld>().SphereCast(origin, radius, direction, max_distance, layer_mask,
                                              q);
}
std::vector<Collider*> OverlapSphere(World& w, const Vector3& position, float radius,
                                     int layer_mask, QueryTriggerInteraction q) {
  return w.Service<PhysicsWorld>().OverlapSphere(position, radius, layer_mask, q);
}
// Builds the full list just to see whether it is empty, so it costs as much as OverlapSphere.
bool CheckSphere(World& w, const Vector3& position, float radius, int layer_mask,
                 QueryTriggerInteraction q) {
  return !w.Service<PhysicsWorld>().OverlapSphere(position, radius, layer_mask, q).empty();
}
void IgnoreLayerCollision(World& w, int a, int b, bool ignore) {
  w.Service<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}
// Layers outside 0..31 read as not ignored, without an error.
bool GetIgnoreLayerCollision(World& w, int a, int b) {
  return w.Service<PhysicsWorld>().GetIgnoreLayerCollision(a, b);
}
Vector3 gravity(World& w) {
  return w.Service<PhysicsWorld>().gravity();
}
// A value that is not finite is logged and leaves the old gravity in place.
void set_gravity(World& w, const Vector3& g) {
  w.Service<PhysicsWorld>().set_gravity(g);
}
bool queriesHitTriggers(World& w) {
  return w.Service<PhysicsWorld>().queriesHitTriggers;
}
// Affects later queries that pass UseGlobal; the others ignore it.
void set_queriesHitTriggers(World& w, bool on) {
  w.Service<PhysicsWorld>().queriesHitTriggers = on;
}
void SyncTransforms(World& w) {
  w.Service<PhysicsWorld>().SyncTransforms();
}

}  // namespace Physics
}  // namespace engine
