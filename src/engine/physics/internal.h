#pragma once
// Private to the physics library: the Bullet side of PhysicsWorld. Never included by game code.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

struct ColRec;
struct BodyRec;

enum class Kind { Static, Trigger, Body };

// The collider shapes a record can build.
enum class ShapeKind { None, Box, Sphere, Capsule };

// Triggers sort before collisions: their messages are delivered first.
enum class PairKind { Trigger, Collision };

// The moments of a touching pair, one message each.
enum class ContactPhase { Enter, Stay, Exit };

// The user pointer of every Bullet object we add.
struct Tag {
  Kind kind = Kind::Static;
  ColRec* col = nullptr;    // Static, Trigger
  BodyRec* body = nullptr;  // Body, and the body a Trigger follows
  uint32_t layers = 0;      // bits of the layers of the colliders inside
  uint32_t collides = 0;    // layers any of them collides with
  bool awakeAlways = false;
};

// The shape parameters last built into Bullet (scale included).
struct ShapeSig {
  ShapeKind type = ShapeKind::None;
  Vector3 size;
  float radius = 0, height = 0;
  int direction = 1;
  Vector3 center;
  bool operator==(const ShapeSig&) const = default;
};

struct ColRec {
  Ref<Collider> ref;
  Collider* c = nullptr;
  ObjectId id = 0;
  BodyRec* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> obj;  // static colliders and triggers
  Tag tag;
  bool trigger = false;
  int layer = 0;
  bool pending = true;
  bool built = false;
  bool queryOnly = false;  // filed in the query-only world
  ShapeSig sig;            // of the built shape
  ShapeSig refused;        // last refused parameters, so that the log says it once
  Vector3 scale{1, 1, 1};
  uint64_t chain = 0;  // transform versions up to the root (static) or to the body (attached)
  btTransform local;   // in the body's centre-of-mass frame when attached
};

struct JointRec;

struct BodyRec {
  Ref<Rigidbody> ref;
  Rigidbody* rb = nullptr;
  ObjectId id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  btCollisionShape* shape = nullptr;
  bool direct = false;  // the single solid collider's shape is the body's shape
  std::vector<ColRec*> solids, triggers;
  Tag tag;
  bool dirty = true;
  bool inWorld = false;
  // Kinematic with nothing attached (a ragdoll's bone while animated): it can touch nothing and
  // nothing moves it, so it is kept out of the simulation until that changes.
  bool parked = false;
  bool neverPark = false;  // swept by MovePosition once: it stays simulated from then on
  // Values in force.
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool useGravity = true, kinematic = false, freezeRotation = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float dampingDt = 0;
  Vector3 com;  // in the body's frame (its Transform's position and rotation)
  uint64_t chain = ~0ull;
  Vector3 prevVelocity;
  bool movedKinematic = false;
};

struct JointRec {
  Ref<CharacterJoint> ref;
  CharacterJoint* j = nullptr;
  ObjectId id = 0;
  std::unique_ptr<btConeTwistConstraint> c;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
};

// Contacts of one collider pair found after a step.
struct PairState {
  PairKind kind = PairKind::Trigger;
  ObjectId ida = 0, idb = 0;
  Ref<Collider> a, b;
  Ref<Rigidbody> ba, bb;
  Vector3 va, vb;                      // body velocities before the step
  std::vector<ContactPoint> contacts;  // normals toward a
  bool operator<(const PairState& o) const {
    if (kind != o.kind) return kind < o.kind;
    if (ida != o.ida) return ida < o.ida;
    return idb < o.idb;
  }
};

uint64_t ChainVersion(const Transform* t, const Transform* stop = nullptr);

inline const Tag* TagOf(const btCollisionObject* o) {
  return static_cast<const Tag*>(o->getUserPointer());
}

inline Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline bool Finite(float f) {
  return std::isfinite(f);
}

inline btTransform PoseOf(const Transform& t, const Vector3& center) {
  return btTransform(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(center)));
}

// Bullet damping scales velocity by (1 - d)^dt; the engine's drag by 1 / (1 + drag * dt) per step.
inline float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
  return std::clamp(d, 0.0f, 1.0f);
}

inline bool Frozen(RigidbodyConstraints c, RigidbodyConstraints axis) {
  return (static_cast<int>(c) & static_cast<int>(axis)) != 0;
}

// The shape parameters a collider asks for now.
inline ShapeSig SigOf(const Collider& c) {
  ShapeSig s;
  s.center = c.center;
  const TypeInfoBase* t = &c.type();
  if (t == &TypeOf<BoxCollider>()) {
    s.type = ShapeKind::Box;
    s.size = static_cast<const BoxCollider&>(c).size;
  } else if (t == &TypeOf<SphereCollider>()) {
    s.type = ShapeKind::Sphere;
    s.radius = static_cast<const SphereCollider&>(c).radius;
  } else if (t == &TypeOf<CapsuleCollider>()) {
    auto& cap = static_cast<const CapsuleCollider&>(c);
    s.type = ShapeKind::Capsule;
    s.radius = cap.radius;
    s.height = cap.height;
    s.direction = cap.direction;
  }
  return s;
}

// The simulation world; it counts the objects that come and go, so that the per-layer index of
// overlap queries knows when to rebuild.
class CountingWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Bullet's rigid-body calls reach the object lists by qualified calls, past the overrides of
  // the object calls, so each entry point counts for itself.
  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    ++changes;
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  }
  void removeCollisionObject(btCollisionObject* o) override {
    ++changes;
    btDiscreteDynamicsWorld::removeCollisionObject(o);
  }
  void addRigidBody(btRigidBody* b) override {
    ++changes;
    btDiscreteDynamicsWorld::addRigidBody(b);
  }
  void addRigidBody(btRigidBody* b, int group, int mask) override {
    ++changes;
    btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
  }
  void removeRigidBody(btRigidBody* b) override {
    ++changes;
    btDiscreteDynamicsWorld::removeRigidBody(b);
  }
  uint64_t changes = 0;
};

// The query-only world, counting the objects that come, go or move, so that remembered overlap
// answers know when they are stale.
class CountingQueryWorld final : public btCollisionWorld {
 public:
  using btCollisionWorld::btCollisionWorld;
  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    ++changes;
    btCollisionWorld::addCollisionObject(o, group, mask);
  }
  void removeCollisionObject(btCollisionObject* o) override {
    ++changes;
    btCollisionWorld::removeCollisionObject(o);
  }
  uint64_t changes = 0;
};

// An overlap query's answer from the query-only world, kept while that world is unchanged.
struct QueryOverlapMemo {
  uint64_t at = ~0ull;  // CountingQueryWorld::changes when answered
  btVector3 centre;
  float radius = 0;
  int mask = 0;
  bool triggers = false;
  std::vector<ColRec*> found;
};

// The simulation world's objects by layer (an object of several layers is in each list).
struct LayerIndex {
  uint64_t builtAt = ~0ull;  // CountingWorld::changes when built
  std::array<std::vector<btCollisionObject*>, 32> objects;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();

  World& world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<physics_detail::CountingWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;
  // Colliders without a body on a query-only layer: found by queries, never paired.
  std::unique_ptr<btDbvtBroadphase> queryBroadphase;
  std::unique_ptr<btOverlapFilterCallback> noPairs;
  std::unique_ptr<physics_detail::CountingQueryWorld> queryWorld;
  // The last few overlap answers of the query-only world (the same searches recur each frame).
  std::array<physics_detail::QueryOverlapMemo, 4> overlapMemos;
  size_t nextMemo = 0;
  uint32_t queryOnlyLayers = 0;
  // Filled by insertion only (nothing steps that world): rebalanced after a batch of changes.
  bool queryTreeDirty = false;
  physics_detail::LayerIndex layerIndex;
  // The index, rebuilt when objects came or went since the last call.
  const physics_detail::LayerIndex& Layers();
  btCollisionWorld& WorldOf(const physics_detail::ColRec& r) {
    if (r.queryOnly) return *queryWorld;
    return *dynamics;
  }

  std::map<ObjectId, std::unique_ptr<physics_detail::ColRec>> colliders;
  std::map<ObjectId, std::unique_ptr<physics_detail::BodyRec>> bodies;
  std::map<ObjectId, std::unique_ptr<physics_detail::JointRec>> joints;
  std::set<ObjectId> pendingColliders, dirtyBodies, dirtyJoints;
  std::vector<physics_detail::PairState> prevPairs;
  // The records above in id order as plain arrays, for the walks of every step.
  std::vector<physics_detail::BodyRec*> bodyList;
  std::vector<physics_detail::ColRec*> changedCols;  // the step's colliders to look at
  bool listsDirty = true;
  void RefreshLists();
  // Every body in the simulation, in id order.
  template <class F>
  void ForEachSimulatedBody(F&& f) {
    RefreshLists();
    for (physics_detail::BodyRec* b : bodyList)
      if (b->inWorld) f(*b, *b->rb, *b->body);
  }
  void TransformTakesPose(const physics_detail::BodyRec& b, const btTransform& wt);
  uint32_t matrix[32];
  Vector3 gravity{0, -9.81f, 0};
  bool suppressMessages = false;

  bool Collides(int a, int b) const { return (matrix[a] >> b) & 1u; }
  uint32_t CollidesMask(uint32_t layers) const;
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;

  void Flush();
  void Attach(physics_detail::ColRec& r);
  void Detach(physics_detail::ColRec& r);
  void TakeOut(physics_detail::BodyRec& b);
  void Rebuild(physics_detail::BodyRec& b);
  void BuildJoint(physics_detail::JointRec& j);
  void DropJoint(physics_detail::JointRec& j);
  physics_detail::BodyRec* FindBody(const Collider& c) const;
  bool BuildShape(physics_detail::ColRec& r);
  void PlaceOwnObject(physics_detail::ColRec& r);
  void RefreshAllPairs();

  void CheckChanges();
  void FeedBodies(float dt);
  void WriteBack();
  std::vector<physics_detail::PairState> CollectPairs();
  void Deliver(std::vector<physics_detail::PairState>& cur);
  void DeliverExitsOf(ObjectId collider);
  void Send(const physics_detail::PairState& p, physics_detail::ContactPhase phase);

  physics_detail::ColRec* Resolve(const btCollisionObject* o, int index) const;
};

}  // namespace engine
