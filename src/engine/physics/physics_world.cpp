// PhysicsWorld's set-up: the Bullet world, our pair filter and dispatcher, gravity and the layer
// matrix. Registration, building, the step and the contacts live in physics_*.cpp beside it.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

// Builds and tunes two Bullet worlds that share one dispatcher: the dynamics world, which gets
// gravity and the pair filter, and the query world, whose pair cache refuses every pair. Whether
// two objects may meet is decided in PairWanted, asked by Filter when the broadphase offers a pair
// and by Dispatcher before the pair is tested. Its answer comes from the objects' tags, so a
// change to the layer matrix has to be followed by RefreshAllPairs. Teardown runs from joints to
// bodies to colliders and cuts the components' links to their records.
uint64_t ChainVersion(const Transform* t, const Transform* stop) {
  // Versions only grow, so the sum changes whenever any link changes (a new parent included).
  uint64_t sum = 0;
  // The + 1 counts the link itself, so a parent at version 0 still changes the sum: versions 3 and
  // 0 give 4 + 1 = 5, against 4 without the parent. The stop transform is left out.
  for (; t && t != stop; t = t->parent()) sum += t->version() + 1;
  return sum;
}

}  // namespace physics_detail

namespace {

bool IsStaticTag(const Tag* t) {
  return t->kind == Kind::Static;
}

// Bullet creates objects in the active state, static ones included, so the kind is checked before
// isActive. Otherwise a sleeper resting on static ground would be tested again and again.
bool Awake(const btCollisionObject* o, const Tag* t) {
  if (t->awakeAlways) return true;
  if (t->kind == Kind::Static) return false;
  return o->isActive();
}

// Whether a pair can ever matter: a response, a trigger message or a collision message.
bool PairUseful(const Tag* a, const Tag* b) {
  // The null check matters: two objects without a body both hold null and would otherwise count as
  // parts of the same body.
  if (a->body && a->body == b->body) return false;
  if (IsStaticTag(a) && IsStaticTag(b)) return false;
  bool trig = a->kind == Kind::Trigger || b->kind == Kind::Trigger;
  // A trigger needs a body on at least one side, and a kinematic one is enough.
  if (trig) return a->body || b->body;
  bool dyn_a = a->kind == Kind::Body && !a->body->kinematic;
  bool dyn_b = b->kind == Kind::Body && !b->body->kinematic;
  // Static and kinematic objects are not pushed by contacts, so a solid pair needs one dynamic
  // body.
  return dyn_a || dyn_b;
}

struct NoPairs final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override {
    return false;
  }
};

// Bullet asks this when a pair enters the cache and then keeps the answer, which is why a matrix
// change must refresh the pairs.
struct Filter final : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl;
  explicit Filter(const PhysicsWorld::Impl* i) : impl(i) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return impl->PairWanted(static_cast<btCollisionObject*>(p0->m_clientObject),
                            static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* c, const PhysicsWorld::Impl* i)
      : btCollisionDispatcher(c), impl_(i) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const Tag* ta = TagOf(a);
    const Tag* tb = TagOf(b);
    if (!ta || !tb) return false;
    // Two sleepers keep their manifold (and so their contacts) without being tested again.
    if (!Awake(a, ta) && !Awake(b, tb)) return false;
    // Each object answers from its own ignore list, so both directions are asked.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return impl_->PairWanted(a, b);
  }

 private:
  const PhysicsWorld::Impl* impl_;
};

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<Dispatcher>(config.get(), this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<CountingWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                             config.get());
  dynamics->setGravity(ToBt(gravity));
  // Static objects are re-bounded by hand when they move; only awake ones are by Bullet.
  dynamics->setForceUpdateAllAabbs(false);
  filter = std::make_unique<Filter>(this);
  // Bullet keeps the raw pointer, so the filter must live as long as the pair cache uses it.
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
  queryBroadphase = std::make_unique<btDbvtBroadphase>();
  queryWorld =
      std::make_unique<CountingQueryWorld>(dispatcher.get(), queryBroadphase.get(), config.get());
  noPairs = std::make_unique<NoPairs>();
  queryWorld->getPairCache()->setOverlapFilterCallback(noPairs.get());
  queryWorld->setForceUpdateAllAabbs(false);
  // All bits set: at first each layer collides with all 32, itself included.
  for (uint32_t& row : matrix) row = ~0u;
}

PhysicsWorld::Impl::~Impl() {
  // Joints go first because their constraints refer to the bodies. Clearing rec_ keeps a component
  // that outlives this object from following a dead record.
  for (auto& [id, j] : joints) {
    DropJoint(*j);
    if (j->ref) j->j->rec_ = nullptr;
  }
  for (auto& [id, b] : bodies) {
    TakeOut(*b);
    if (b->ref) b->rb->rec_ = nullptr;
  }
  for (auto& [id, c] : colliders) {
    if (c->obj) WorldOf(*c).removeCollisionObject(c->obj.get());
    if (c->ref) {
      c->c->rec_ = nullptr;
      c->c->transform().RemoveWatcher();
    }
  }
  joints.clear();
  bodies.clear();
  colliders.clear();
}

const LayerIndex& PhysicsWorld::Impl::Layers() {
  // The lists are rebuilt only after the dynamics world's change count has moved.
  if (layerIndex.builtAt == dynamics->changes) return layerIndex;
  for (auto& list : layerIndex.objects) list.clear();
  const btCollisionObjectArray& all = dynamics->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    const Tag* t = TagOf(all[i]);
    if (!t) continue;
    // Clears the lowest set bit each round: layers 0b10010 puts the object in lists 1 and 4.
    for (uint32_t bits = t->layers; bits; bits &= bits - 1)
      layerIndex.objects[static_cast<size_t>(std::countr_zero(bits))].push_back(all[i]);
  }
  layerIndex.builtAt = dynamics->changes;
  return layerIndex;
}

uint32_t PhysicsWorld::Impl::CollidesMask(uint32_t layers) const {
  uint32_t m = 0;
  for (int i = 0; i < 32; ++i)
    if ((layers >> i) & 1u) m |= matrix[i];
  return m;
}

// Only a's mask is tested against b's layers. That suffices while the masks agree in both
// directions, which is why IgnoreLayerCollision writes both matrix rows.
bool PhysicsWorld::Impl::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  const Tag* ta = TagOf(a);
  const Tag* tb = TagOf(b);
  if (!ta || !tb) return false;
  if (!PairUseful(ta, tb)) return false;
  return (ta->collides & tb->layers) != 0;
}

PhysicsWorld::PhysicsWorld(World& world)
    : WorldService(world), impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::set_gravity(const Vector3& g) {
  if (!g.isFinite()) {
    Log::Error("Physics.gravity: the value is not finite; keeping the previous one");
    return;
  }
  impl_->gravity = g;
  impl_->dynamics->setGravity(ToBt(g));
  // Bullet's setGravity reaches active bodies only, so sleepers get the new value here and are
  // woken to respond to it.
  for (auto& [id, b] : impl_->bodies)
    if (b->inWorld && !b->kinematic && b->useGravity) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Errorf("Physics.IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
    return;
  }
  uint32_t before_a = impl_->matrix[a], before_b = impl_->matrix[b];
  if (ignore) {
    // For layers 3 and 5 this clears bit 5 of row 3 and bit 3 of row 5, keeping the matrix
    // symmetric.
    impl_->matrix[a] &= ~(1u << b);
    impl_->matrix[b] &= ~(1u << a);
  } else {
    impl_->matrix[a] |= 1u << b;
    impl_->matrix[b] |= 1u << a;
  }
  if (before_a != impl_->matrix[a] || before_b != impl_->matrix[b]) impl_->RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->Collides(a, b);
}

uint32_t PhysicsWorld::queryOnlyLayers() const {
  return impl_->queryOnlyLayers;
}

void PhysicsWorld::set_queryOnlyLayers(uint32_t mask) {
  auto& im = *impl_;
  // Only layers whose bit flips matter: 0b0110 to 0b0011 gives 0b0101, so layers 0 and 2.
  const uint32_t changed = im.queryOnlyLayers ^ mask;
  im.queryOnlyLayers = mask;
  if (!changed) return;
  // Static colliders on the layers that changed move between the two worlds.
  for (auto& [id, c] : im.colliders)
    if (!c->pending && !c->body && ((1u << c->layer) & changed)) im.Detach(*c);
}

// Counts the dynamics world alone; objects in the query world are left out.
int PhysicsWorld::simulatedObjects() const {
  return impl_->dynamics->getNumCollisionObjects();
}
int PhysicsWorld::simulatedConstraints() const {
  return impl_->dynamics->getNumConstraints();
}

}  // namespace engine
