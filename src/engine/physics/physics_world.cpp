#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

uint64_t ChainVersion(const Transform* t, const Transform* stop) {
  // Versions only grow, so the sum changes whenever any link changes (a new parent included).
  uint64_t sum = 0;
  for (; t && t != stop; t = t->parent()) sum += t->version() + 1;
  return sum;
}

}  // namespace physics_detail

namespace {

const Tag* TagOf(const btCollisionObject* o) {
  return static_cast<const Tag*>(o->getUserPointer());
}

bool IsStaticTag(const Tag* t) {
  return t->kind == Kind::Static;
}

bool Awake(const btCollisionObject* o, const Tag* t) {
  if (t->awake_always) return true;
  if (t->kind == Kind::Static) return false;
  return o->isActive();
}

// Whether a pair can ever matter: a response, a trigger message or a collision message.
bool PairUseful(const Tag* a, const Tag* b) {
  if (a->body && a->body == b->body) return false;
  if (IsStaticTag(a) && IsStaticTag(b)) return false;
  bool trig = a->kind == Kind::Trigger || b->kind == Kind::Trigger;
  if (trig) return a->body || b->body;
  bool dyn_a = a->kind == Kind::Body && !a->body->kinematic;
  bool dyn_b = b->kind == Kind::Body && !b->body->kinematic;
  return dyn_a || dyn_b;
}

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
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return impl_->PairWanted(a, b);
  }

 private:
  const PhysicsWorld::Impl* impl_;
};

Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool Finite(float f) {
  return std::isfinite(f);
}

ShapeSig SigOf(const Collider& c) {
  ShapeSig s;
  s.center = c.center;
  const TypeInfoBase* t = &c.type();
  if (t == &TypeOf<BoxCollider>()) {
    s.type = 1;
    s.size = static_cast<const BoxCollider&>(c).size;
  } else if (t == &TypeOf<SphereCollider>()) {
    s.type = 2;
    s.radius = static_cast<const SphereCollider&>(c).radius;
  } else if (t == &TypeOf<CapsuleCollider>()) {
    auto& cap = static_cast<const CapsuleCollider&>(c);
    s.type = 3;
    s.radius = cap.radius;
    s.height = cap.height;
    s.direction = cap.direction;
  }
  return s;
}

// Whether any component of the object may override a physics message (ours never do).
bool HasListener(const GameObject& go) {
  static const TypeInfoBase* quiet[] = {&TypeOf<Transform>(),      &TypeOf<BoxCollider>(),
                                        &TypeOf<SphereCollider>(), &TypeOf<CapsuleCollider>(),
                                        &TypeOf<Rigidbody>(),      &TypeOf<CharacterJoint>()};
  for (const auto& c : go.components()) {
    const TypeInfoBase* t = &c->type();
    if (std::find(std::begin(quiet), std::end(quiet), t) == std::end(quiet)) return true;
  }
  return false;
}

// Empty when acceptable, else what is wrong.
std::string SigProblem(const ShapeSig& s) {
  if (!s.center.isFinite()) return "centre is not finite";
  switch (s.type) {
    case 1:
      if (!s.size.isFinite() || s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
        return fmt::format("box size ({}, {}, {}) must be positive", s.size.x, s.size.y, s.size.z);
      return {};
    case 2:
      if (!Finite(s.radius) || s.radius <= 0)
        return fmt::format("sphere radius {} must be positive", s.radius);
      return {};
    case 3:
      if (!Finite(s.radius) || s.radius <= 0)
        return fmt::format("capsule radius {} must be positive", s.radius);
      if (!Finite(s.height) || s.height < 0)
        return fmt::format("capsule height {} must not be negative", s.height);
      if (s.direction < 0 || s.direction > 2)
        return fmt::format("capsule direction {} must be 0, 1 or 2", s.direction);
      return {};
    default:
      return "unknown collider type";
  }
}

btTransform PoseOf(const Transform& t, const Vector3& center) {
  return btTransform(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(center)));
}

void RevertShape(Collider& c, const ShapeSig& s) {
  c.center = s.center;
  if (auto* b = dynamic_cast<BoxCollider*>(&c)) b->size = s.size;
  if (auto* sp = dynamic_cast<SphereCollider*>(&c)) sp->radius = s.radius;
  if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
    cap->radius = s.radius;
    cap->height = s.height;
    cap->direction = s.direction;
  }
}

// Bullet damping scales velocity by (1 - d)^dt; the engine's drag by 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
  return std::clamp(d, 0.0f, 1.0f);
}

void CallSafely(Behaviour& b, const char* hook, const auto& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} in {}.{} on {}", e.what(), b.type().name(), hook, b.gameObject().path());
  }
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<Dispatcher>(config.get(), this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                       solver.get(), config.get());
  dynamics->setGravity(ToBt(gravity));
  // Static objects are re-bounded by hand when they move; only awake ones are by Bullet.
  dynamics->setForceUpdateAllAabbs(false);
  filter = std::make_unique<Filter>(this);
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
  for (uint32_t& row : matrix) row = ~0u;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [id, j] : joints) {
    DropJoint(*j);
    if (j->ref) j->j->rec_ = nullptr;
  }
  for (auto& [id, b] : bodies) {
    TakeOut(*b);
    if (b->ref) b->rb->rec_ = nullptr;
  }
  for (auto& [id, c] : colliders) {
    if (c->obj) dynamics->removeCollisionObject(c->obj.get());
    if (c->ref) c->c->rec_ = nullptr;
  }
  joints.clear();
  bodies.clear();
  colliders.clear();
}

uint32_t PhysicsWorld::Impl::CollidesMask(uint32_t layers) const {
  uint32_t m = 0;
  for (int i = 0; i < 32; ++i)
    if ((layers >> i) & 1u) m |= matrix[i];
  return m;
}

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

// ---------------------------------------------------------------- registration

namespace {

// A component's record, filed under its id and marked for the next build.
template <class Rec, class C>
Rec& NewRecord(C& component, C* Rec::*self, std::map<ObjectId, std::unique_ptr<Rec>>& records,
               std::set<ObjectId>& to_build) {
  auto r = std::make_unique<Rec>();
  Rec& rec = *r;
  rec.ref = &component;
  rec.*self = &component;
  rec.id = component.id();
  to_build.insert(rec.id);
  records[rec.id] = std::move(r);
  return rec;
}

}  // namespace

void PhysicsWorld::Add(Collider& c) {
  auto& im = *impl_;
  if (c.rec_) return;
  c.rec_ = &NewRecord(c, &ColRec::c, im.colliders, im.pending_colliders);
  im.lists_dirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
  auto& im = *impl_;
  ColRec* r = c.rec_;
  if (!r) return;
  im.Detach(*r);
  im.pending_colliders.erase(r->id);
  c.rec_ = nullptr;
  ObjectId id = r->id;
  im.colliders.erase(id);
  im.lists_dirty = true;
  // A destroyed collider cannot be named later, so its pairs end now.
  if (c.destroying() || c.gameObject().destroying()) im.DeliverExitsOf(id);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  auto& im = *impl_;
  if (rb.rec_) return;
  BodyRec& b = NewRecord(rb, &BodyRec::rb, im.bodies, im.dirty_bodies);
  b.mass = rb.mass > 0 && Finite(rb.mass) ? rb.mass : 1.0f;
  rb.rec_ = &b;
  im.lists_dirty = true;
  // Colliders below may now belong to this body instead of an outer one or none.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->rec_) im.Detach(*c->rec_);
  for (auto& [id, j] : im.joints)
    if (!j->c) im.dirty_joints.insert(id);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  auto& im = *impl_;
  BodyRec* b = rb.rec_;
  if (!b) return;
  im.TakeOut(*b);
  for (auto& [id, j] : im.joints)
    if (j->a == b || j->b == b) {
      im.DropJoint(*j);
      im.dirty_joints.insert(id);
    }
  std::vector<ColRec*> attached = b->solids;
  attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
  for (ColRec* c : attached) im.Detach(*c);
  im.dirty_bodies.erase(b->id);
  rb.rec_ = nullptr;
  im.bodies.erase(b->id);
  im.lists_dirty = true;
}

void PhysicsWorld::Add(CharacterJoint& j) {
  auto& im = *impl_;
  if (j.rec_) return;
  j.rec_ = &NewRecord(j, &JointRec::j, im.joints, im.dirty_joints);
}

void PhysicsWorld::Remove(CharacterJoint& j) {
  auto& im = *impl_;
  if (!j.rec_) return;
  im.DropJoint(*j.rec_);
  im.dirty_joints.erase(j.rec_->id);
  im.joints.erase(j.rec_->id);
  j.rec_ = nullptr;
}

// ---------------------------------------------------------------- building

BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->rec_) return rb->rec_;
  return nullptr;
}

bool PhysicsWorld::Impl::BuildShape(ColRec& r) {
  Collider& c = *r.c;
  ShapeSig s = SigOf(c);
  std::string problem = SigProblem(s);
  Vector3 scale = Abs(c.transform().lossyScale());
  if (problem.empty() && (!scale.isFinite() || scale.x <= 0 || scale.y <= 0 || scale.z <= 0))
    problem = "its object's scale is zero or not finite";
  if (!problem.empty() && r.built && SigProblem(s).size()) {
    Log::Errorf("{}#{}: {}; keeping the previous shape", c.gameObject().path(), c.type().name(),
                problem);
    RevertShape(c, r.sig);
    s = r.sig;
    problem.clear();
  }
  if (!problem.empty()) {
    if (!(s == r.refused))
      Log::Errorf("{}#{}: {}; the collider is left out", c.gameObject().path(), c.type().name(),
                  problem);
    r.refused = s;
    return false;
  }
  r.sig = s;
  r.scale = scale;
  r.built = true;
  switch (s.type) {
    case 1:
      r.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Scale(s.size, scale) * 0.5f));
      break;
    case 2:
      r.shape = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    default: {
      int d = s.direction;
      float rs = d == 0   ? std::max(scale.y, scale.z)
                 : d == 1 ? std::max(scale.x, scale.z)
                          : std::max(scale.x, scale.y);
      float radius = s.radius * rs;
      float height = std::max(0.0f, s.height * scale[d] - 2.0f * radius);
      if (d == 0)
        r.shape = std::make_unique<btCapsuleShapeX>(radius, height);
      else if (d == 1)
        r.shape = std::make_unique<btCapsuleShape>(radius, height);
      else
        r.shape = std::make_unique<btCapsuleShapeZ>(radius, height);
    }
  }
  return true;
}

void PhysicsWorld::Impl::PlaceOwnObject(ColRec& r) {
  btTransform pose = PoseOf(r.c->transform(), r.c->center);
  r.obj->setWorldTransform(pose);
  r.obj->setInterpolationWorldTransform(pose);
  if (r.obj->getBroadphaseHandle()) dynamics->updateSingleAabb(r.obj.get());
}

void PhysicsWorld::Impl::Attach(ColRec& r) {
  r.pending = false;
  if (!BuildShape(r)) return;
  Collider& c = *r.c;
  r.layer = c.gameObject().layer();
  r.trigger = c.isTrigger;
  BodyRec* b = FindBody(c);
  r.body = b;
  if (b && !r.trigger) {
    r.chain = ChainVersion(&c.transform(), &b->rb->transform());
    auto at = std::lower_bound(b->solids.begin(), b->solids.end(), &r,
                               [](const ColRec* x, const ColRec* y) { return x->id < y->id; });
    b->solids.insert(at, &r);
    TakeOut(*b);
    return;
  }
  r.obj = std::make_unique<btCollisionObject>();
  r.obj->setCollisionShape(r.shape.get());
  r.obj->setFriction(0.6f);
  r.tag = Tag{};
  r.tag.col = &r;
  r.tag.layers = 1u << r.layer;
  r.tag.collides = matrix[r.layer];
  r.obj->setUserPointer(&r.tag);
  if (b) {
    r.tag.kind = Kind::Trigger;
    r.tag.body = b;
    r.tag.awake_always = true;
    r.chain = ChainVersion(&c.transform(), &b->rb->transform());
    b->triggers.push_back(&r);
    std::sort(b->triggers.begin(), b->triggers.end(),
              [](auto* x, auto* y) { return x->id < y->id; });
    r.obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    r.obj->forceActivationState(DISABLE_DEACTIVATION);
    // Its pose in the body's centre-of-mass frame is fixed when the body is (re)built.
    if (!b->in_world) {
      TakeOut(*b);
    } else {
      btTransform body_pose(ToBt(b->rb->transform().rotation().normalized()),
                            ToBt(b->rb->transform().position()));
      r.local = body_pose.inverse() * PoseOf(c.transform(), c.center);
      r.local.setOrigin(r.local.getOrigin() - ToBt(b->com));
      r.obj->setWorldTransform(b->body->getWorldTransform() * r.local);
    }
  } else {
    r.tag.kind = r.trigger ? Kind::Trigger : Kind::Static;
    r.chain = ChainVersion(&c.transform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.obj->setCollisionFlags(flags);
    r.obj->forceActivationState(ISLAND_SLEEPING);
    btTransform pose = PoseOf(c.transform(), c.center);
    r.obj->setWorldTransform(pose);
    r.obj->setInterpolationWorldTransform(pose);
  }
  dynamics->addCollisionObject(r.obj.get(), -1, -1);
}

void PhysicsWorld::Impl::Detach(ColRec& r) {
  if (r.obj) {
    if (r.obj->getBroadphaseHandle()) dynamics->removeCollisionObject(r.obj.get());
    r.obj.reset();
  }
  if (BodyRec* b = r.body) {
    auto drop = [&](std::vector<ColRec*>& v) {
      auto it = std::find(v.begin(), v.end(), &r);
      if (it == v.end()) return false;
      v.erase(it);
      return true;
    };
    if (drop(b->solids)) TakeOut(*b);
    drop(b->triggers);
  }
  r.body = nullptr;
  r.shape.reset();
  r.pending = true;
  pending_colliders.insert(r.id);
}

void PhysicsWorld::Impl::TakeOut(BodyRec& b) {
  b.dirty = true;
  dirty_bodies.insert(b.id);
  if (!b.in_world) return;
  for (auto& [id, j] : joints)
    if (j->c && (j->a == &b || j->b == &b)) {
      DropJoint(*j);
      dirty_joints.insert(id);
    }
  dynamics->removeRigidBody(b.body.get());
  b.in_world = false;
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
  TakeOut(b);
  Rigidbody& rb = *b.rb;
  Transform& t = rb.transform();
  Vector3 P = t.position();
  Quaternion R = t.rotation().normalized();
  if (!P.isFinite() || !R.isFinite()) {
    Log::Errorf("{}#Rigidbody: its position or rotation is not finite; the body waits",
                rb.gameObject().path());
    return;
  }
  b.dirty = false;
  dirty_bodies.erase(b.id);
  btTransform body_pose(ToBt(R), ToBt(P));
  btTransform inv = body_pose.inverse();

  // Poses of the solid colliders in the body's frame; then the centre of mass.
  std::vector<btTransform> poses;
  float total = 0;
  Vector3 centroid;
  for (ColRec* c : b.solids) {
    poses.push_back(inv * PoseOf(c->c->transform(), c->c->center));
    btVector3 he = c->shape->getLocalScaling();
    (void)he;
    btVector3 mn, mx;
    c->shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 ext = mx - mn;
    float vol = std::max(1e-6f, ext.x() * ext.y() * ext.z());
    total += vol;
    centroid += FromBt(poses.back().getOrigin()) * vol;
  }
  b.com = rb.custom_com_ ? rb.com_ : (total > 0 ? centroid / total : Vector3::zero());
  btVector3 com = ToBt(b.com);

  b.compound.reset();
  b.direct = false;
  if (b.solids.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    b.shape = b.empty.get();
  } else if (b.solids.size() == 1 && (poses[0].getOrigin() - com).length2() < 1e-10f &&
             std::fabs(poses[0].getRotation().w()) > 1.0f - 1e-6f) {
    b.shape = b.solids[0]->shape.get();
    b.direct = true;
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
      btTransform local = poses[i];
      local.setOrigin(local.getOrigin() - com);
      b.compound->addChildShape(local, b.solids[i]->shape.get());
    }
    b.shape = b.compound.get();
  }

  b.kinematic = rb.isKinematic;
  b.useGravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
  b.constraints = static_cast<int>(rb.constraints);
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (b.solids.empty())
      inertia = btVector3(1, 1, 1) * b.mass * 0.4f * 0.25f;
    else
      b.shape->calculateLocalInertia(b.mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : b.mass, nullptr, b.shape,
                                                inertia);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  b.body = std::make_unique<btRigidBody>(info);
  btTransform world_pose(ToBt(R), ToBt(P) + quatRotate(ToBt(R), com));
  b.body->setWorldTransform(world_pose);
  b.body->setInterpolationWorldTransform(world_pose);
  b.damping_dt = world.time.fixedDeltaTime;
  b.body->setDamping(DampingFor(b.drag, b.damping_dt), DampingFor(b.angularDrag, b.damping_dt));
  int cons = b.constraints | (b.freezeRotation ? 112 : 0);
  b.body->setLinearFactor(btVector3(cons & 2 ? 0 : 1, cons & 4 ? 0 : 1, cons & 8 ? 0 : 1));
  b.body->setAngularFactor(btVector3(cons & 16 ? 0 : 1, cons & 32 ? 0 : 1, cons & 64 ? 0 : 1));
  if (!b.useGravity) {
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  if (b.kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->setLinearVelocity(ToBt(rb.velocity_) * b.body->getLinearFactor());
    b.body->setAngularVelocity(ToBt(rb.angular_velocity_) * b.body->getAngularFactor());
  }
  uint32_t layers = 0;
  for (ColRec* c : b.solids) layers |= 1u << c->layer;
  if (!layers) layers = 1u << rb.gameObject().layer();
  b.tag = Tag{};
  b.tag.kind = Kind::Body;
  b.tag.body = &b;
  b.tag.layers = layers;
  b.tag.collides = CollidesMask(layers);
  b.tag.awake_always = b.kinematic;
  b.body->setUserPointer(&b.tag);
  dynamics->addRigidBody(b.body.get(), -1, -1);
  b.in_world = true;
  b.chain = ChainVersion(&t);
  for (ColRec* c : b.triggers) {
    c->local = inv * PoseOf(c->c->transform(), c->c->center);
    c->local.setOrigin(c->local.getOrigin() - com);
    c->obj->setWorldTransform(world_pose * c->local);
    c->obj->setInterpolationWorldTransform(world_pose * c->local);
  }
  for (auto& [id, j] : joints)
    if (!j->c) dirty_joints.insert(id);
}

void PhysicsWorld::Impl::DropJoint(JointRec& j) {
  if (j.c) {
    dynamics->removeConstraint(j.c.get());
    j.c.reset();
  }
  j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoint(JointRec& r) {
  CharacterJoint& j = *r.j;
  Rigidbody* own = j.GetComponent<Rigidbody>();
  BodyRec* a = own ? own->rec_ : nullptr;
  BodyRec* b = j.connectedBody ? j.connectedBody->rec_ : nullptr;
  if (!a || !a->in_world || (j.connectedBody && (!b || !b->in_world)))
    return;  // waits for its bodies
  if (a == b) {
    Log::Errorf("{}#CharacterJoint: connected to its own body", j.gameObject().path());
    return;
  }
  Transform& t = j.transform();
  Vector3 x = (t.rotation() * j.axis).normalized();
  Vector3 y0 = t.rotation() * j.swingAxis;
  if (x.sqrMagnitude() < 0.5f || !y0.isFinite()) {
    Log::Errorf("{}#CharacterJoint: axis must be a non-zero direction", j.gameObject().path());
    return;
  }
  Vector3 y = Vector3::ProjectOnPlane(y0, x).normalized();
  if (y.sqrMagnitude() < 0.5f)
    y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right(), x)
            .normalized();
  Vector3 z = Vector3::Cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(basis, ToBt(t.TransformPoint(j.anchor)));
  float lo = std::min(j.lowTwistLimit, j.highTwistLimit),
        hi = std::max(j.lowTwistLimit, j.highTwistLimit);
  // The cone-twist range is symmetric: centre it by turning the parent's frame.
  btTransform mid(btQuaternion(btVector3(1, 0, 0), (lo + hi) * 0.5f * Mathf::Deg2Rad));
  btTransform fa = a->body->getWorldTransform().inverse() * frame;
  if (b) {
    btTransform fb = b->body->getWorldTransform().inverse() * frame * mid;
    r.c = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, fa, fb);
  } else {
    r.c = std::make_unique<btConeTwistConstraint>(*a->body, fa * mid);
  }
  auto rad = [](float d) { return std::clamp(std::fabs(d), 0.0f, 177.0f) * Mathf::Deg2Rad; };
  r.c->setLimit(rad(j.swing2Limit), rad(j.swing1Limit), rad((hi - lo) * 0.5f));
  r.a = a;
  r.b = b;
  dynamics->addConstraint(r.c.get(), !j.enableCollision);
}

void PhysicsWorld::Impl::Flush() {
  while (!pending_colliders.empty()) {
    ObjectId id = *pending_colliders.begin();
    pending_colliders.erase(pending_colliders.begin());
    auto it = colliders.find(id);
    if (it != colliders.end() && it->second->pending) Attach(*it->second);
  }
  while (!dirty_bodies.empty()) {
    ObjectId id = *dirty_bodies.begin();
    dirty_bodies.erase(dirty_bodies.begin());
    auto it = bodies.find(id);
    if (it != bodies.end() && it->second->dirty) Rebuild(*it->second);
  }
  std::set<ObjectId> js;
  js.swap(dirty_joints);
  for (ObjectId id : js) {
    auto it = joints.find(id);
    if (it != joints.end() && !it->second->c) BuildJoint(*it->second);
  }
}

void PhysicsWorld::Impl::RefreshAllPairs() {
  // The pair cache only asks the filter when a pair first appears: re-add everything.
  std::vector<std::pair<btCollisionObject*, bool>> objs;
  for (int i = 0; i < dynamics->getNumCollisionObjects(); ++i) {
    btCollisionObject* o = dynamics->getCollisionObjectArray()[i];
    objs.push_back({o, btRigidBody::upcast(o) != nullptr});
  }
  for (auto& [id, b] : bodies) b->tag.collides = CollidesMask(b->tag.layers);
  for (auto& [id, c] : colliders) c->tag.collides = CollidesMask(c->tag.layers);
  std::vector<btTypedConstraint*> cons;
  for (int i = 0; i < dynamics->getNumConstraints(); ++i)
    cons.push_back(dynamics->getConstraint(i));
  for (auto* c : cons) dynamics->removeConstraint(c);
  for (auto& [o, rigid] : objs) {
    if (rigid)
      dynamics->removeRigidBody(static_cast<btRigidBody*>(o));
    else
      dynamics->removeCollisionObject(o);
  }
  for (auto& [o, rigid] : objs) {
    if (rigid)
      dynamics->addRigidBody(static_cast<btRigidBody*>(o), -1, -1);
    else
      dynamics->addCollisionObject(o, -1, -1);
  }
  for (auto& [id, j] : joints)
    if (j->c) dynamics->addConstraint(j->c.get(), !j->j->enableCollision);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::RefreshLists() {
  if (!lists_dirty) return;
  lists_dirty = false;
  body_list.clear();
  col_list.clear();
  for (auto& [id, b] : bodies) body_list.push_back(b.get());
  for (auto& [id, c] : colliders) col_list.push_back(c.get());
}

void PhysicsWorld::Impl::CheckChanges() {
  float dt = world.time.fixedDeltaTime;
  RefreshLists();
  for (BodyRec* bp : body_list) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (rb.mass != b.mass) {
      if (!(rb.mass > 0) || !Finite(rb.mass)) {
        Log::Errorf("{}#Rigidbody: mass {} must be positive; keeping {}", rb.gameObject().path(),
                    rb.mass, b.mass);
        rb.mass = b.mass;
      } else {
        b.mass = rb.mass;
        if (b.in_world && !b.kinematic) {
          btVector3 inertia(0, 0, 0);
          if (!b.solids.empty())
            b.shape->calculateLocalInertia(b.mass, inertia);
          else
            inertia = btVector3(1, 1, 1) * b.mass * 0.1f;
          b.body->setMassProps(b.mass, inertia);
          b.body->updateInertiaTensor();
        }
      }
    }
    auto bad = [&](float& v, float keep, const char* what) {
      if (v >= 0 && Finite(v)) return false;
      Log::Errorf("{}#Rigidbody: {} {} must be zero or more; keeping {}", rb.gameObject().path(),
                  what, v, keep);
      v = keep;
      return true;
    };
    if (rb.drag != b.drag && !bad(rb.drag, b.drag, "drag")) b.drag = rb.drag, b.damping_dt = -1;
    if (rb.angularDrag != b.angularDrag && !bad(rb.angularDrag, b.angularDrag, "angularDrag"))
      b.angularDrag = rb.angularDrag, b.damping_dt = -1;
    if (b.in_world && b.damping_dt != dt) {
      b.damping_dt = dt;
      b.body->setDamping(DampingFor(b.drag, dt), DampingFor(b.angularDrag, dt));
    }
    if (b.in_world && (rb.isKinematic != b.kinematic || rb.useGravity != b.useGravity ||
                       static_cast<int>(rb.constraints) != b.constraints ||
                       rb.freezeRotation != b.freezeRotation)) {
      if (!rb.isKinematic && b.body) {  // keep its motion across the rebuild
        rb.velocity_ = FromBt(b.body->getLinearVelocity());
        rb.angular_velocity_ = FromBt(b.body->getAngularVelocity());
      }
      TakeOut(b);
    }
  }
  for (ColRec* cp : col_list) {
    ColRec& r = *cp;
    ObjectId id = r.id;
    if (r.pending) {
      // Refused shapes are looked at again only when their parameters change.
      if (r.built || !(SigOf(*r.c) == r.refused)) pending_colliders.insert(id);
      continue;
    }
    Collider& c = *r.c;
    if (c.gameObject().layer() != r.layer || c.isTrigger != r.trigger || !(SigOf(c) == r.sig)) {
      Detach(r);
      continue;
    }
    if (r.body) {
      if (r.chain != ChainVersion(&c.transform(), &r.body->rb->transform())) {
        bool still_inside = c.transform().IsChildOf(r.body->rb->transform());
        if (!still_inside || !r.trigger) {
          Detach(r);
          continue;
        }
        r.chain = ChainVersion(&c.transform(), &r.body->rb->transform());
        TakeOut(*r.body);  // re-derives the trigger's place in the body
      }
    } else if (r.obj) {
      uint64_t chain = ChainVersion(&c.transform());
      if (chain != r.chain) {
        r.chain = chain;
        Vector3 scale = Abs(c.transform().lossyScale());
        if (!(scale == r.scale) || FindBody(c)) {
          Detach(r);
          continue;
        }
        Vector3 p = c.transform().position();
        if (!p.isFinite()) {
          Log::Errorf("{}#{}: position is not finite; the collider stays where it was",
                      c.gameObject().path(), c.type().name());
          continue;
        }
        PlaceOwnObject(r);
      }
    }
  }
}

void PhysicsWorld::Impl::FeedBodies(float dt) {
  (void)dt;
  RefreshLists();
  for (BodyRec* bp : body_list) {
    BodyRec& b = *bp;
    if (!b.in_world) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    uint64_t chain = ChainVersion(&t);
    btVector3 com = ToBt(b.com);
    if (chain != b.chain) {
      Vector3 P = t.position();
      Quaternion R = t.rotation();
      if (!P.isFinite() || !R.isFinite()) {
        Log::Errorf("{}#Rigidbody: position or rotation is not finite; the body stays where it was",
                    rb.gameObject().path());
        btTransform wt = body.getWorldTransform();
        t.SetPositionAndRotation(FromBt(wt.getOrigin() - quatRotate(wt.getRotation(), com)),
                                 FromBt(wt.getRotation()));
      } else {
        btQuaternion q = ToBt(R.normalized());
        btTransform pose(q, ToBt(P) + quatRotate(q, com));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        if (!b.kinematic) body.activate(true);
        dynamics->updateSingleAabb(&body);
      }
      b.chain = ChainVersion(&t);
    }
    b.moved_kinematic = false;
    if (rb.move_position_ || rb.move_rotation_) {
      btTransform wt = body.getWorldTransform();
      btQuaternion q = rb.move_rotation_ ? ToBt(rb.turn_to_.normalized()) : wt.getRotation();
      btVector3 p = rb.move_position_ ? ToBt(rb.move_to_)
                                      : wt.getOrigin() - quatRotate(wt.getRotation(), com);
      btTransform pose(q, p + quatRotate(q, com));
      body.setWorldTransform(pose);
      if (b.kinematic) {
        b.moved_kinematic = true;  // Bullet derives the sweep's velocity from the old pose
      } else {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
      rb.move_position_ = rb.move_rotation_ = false;
    }
    if (!b.kinematic) {
      bool wake = false;
      if (rb.velocity_set_) {
        body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
        wake = true;
      }
      if (rb.angular_set_) {
        body.setAngularVelocity(ToBt(rb.angular_velocity_) * body.getAngularFactor());
        wake = true;
      }
      if (!(rb.pending_dv_ == Vector3::zero())) {
        body.setLinearVelocity(body.getLinearVelocity() +
                               ToBt(rb.pending_dv_) * body.getLinearFactor());
        wake = true;
      }
      if (!(rb.pending_dw_ == Vector3::zero()) || !(rb.pending_torque_ == Vector3::zero())) {
        btVector3 dw =
            ToBt(rb.pending_dw_) + body.getInvInertiaTensorWorld() * ToBt(rb.pending_torque_);
        body.setAngularVelocity(body.getAngularVelocity() + dw * body.getAngularFactor());
        wake = true;
      }
      if (rb.sleep_request_ == 1) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
      } else if (wake || rb.sleep_request_ == 2) {
        body.activate(true);
      }
    }
    rb.sleep_request_ = 0;
    rb.velocity_set_ = rb.angular_set_ = false;
    rb.pending_dv_ = rb.pending_dw_ = rb.pending_torque_ = Vector3::zero();
    b.prev_velocity = b.kinematic ? Vector3::zero() : FromBt(body.getLinearVelocity());
    for (ColRec* c : b.triggers) c->obj->setWorldTransform(body.getWorldTransform() * c->local);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  RefreshLists();
  for (BodyRec* bp : body_list) {
    BodyRec& b = *bp;
    if (!b.in_world) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      if (b.moved_kinematic) {
        // The sweep has happened: the Transform takes the pose it reached.
        const btTransform& wt = body.getWorldTransform();
        rb.transform().SetPositionAndRotation(
            FromBt(wt.getOrigin() - quatRotate(wt.getRotation(), ToBt(b.com))),
            FromBt(wt.getRotation()));
        b.chain = ChainVersion(&rb.transform());
      }
      rb.velocity_ = FromBt(body.getLinearVelocity());
      rb.angular_velocity_ = FromBt(body.getAngularVelocity());
      continue;
    }
    if (!body.isActive()) continue;
    const btTransform& wt = body.getWorldTransform();
    btVector3 o = wt.getOrigin();
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) {
      Log::Errorf("{}#Rigidbody: the simulation produced a non-finite pose; the body is reset",
                  rb.gameObject().path());
      b.chain = ~0ull;  // re-fed from its Transform next step
      rb.velocity_ = rb.angular_velocity_ = Vector3::zero();
      rb.velocity_set_ = rb.angular_set_ = true;
      continue;
    }
    rb.transform().SetPositionAndRotation(FromBt(o - quatRotate(wt.getRotation(), ToBt(b.com))),
                                          FromBt(wt.getRotation()));
    b.chain = ChainVersion(&rb.transform());
    rb.velocity_ = FromBt(body.getLinearVelocity());
    rb.angular_velocity_ = FromBt(body.getAngularVelocity());
  }
}

ColRec* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int index) const {
  const Tag* t = TagOf(o);
  if (!t) return nullptr;
  if (t->kind != Kind::Body) return t->col;
  BodyRec* b = t->body;
  if (b->direct) return b->solids.empty() ? nullptr : b->solids[0];
  if (index < 0 || index >= static_cast<int>(b->solids.size())) return nullptr;
  return b->solids[static_cast<size_t>(index)];
}

std::vector<PairState> PhysicsWorld::Impl::CollectPairs() {
  std::vector<PairState> cur;
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;  // a manifold without points is not an overlap
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColRec* ca = Resolve(o0, pt.m_index0);
      ColRec* cb = Resolve(o1, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      if (ca->body && ca->body == cb->body) continue;
      if (!Collides(ca->layer, cb->layer)) continue;
      bool trig = ca->trigger || cb->trigger;
      if (trig) {
        if (!ca->body && !cb->body) continue;
      } else {
        bool dyn = (ca->body && !ca->body->kinematic) || (cb->body && !cb->body->kinematic);
        if (!dyn) continue;
      }
      bool swap = ca->id > cb->id;
      ColRec* a = swap ? cb : ca;
      ColRec* b = swap ? ca : cb;
      PairState* ps = nullptr;
      for (auto it = cur.rbegin(); it != cur.rend() && it - cur.rbegin() < 4; ++it)
        if (it->ida == a->id && it->idb == b->id) {
          ps = &*it;
          break;
        }
      if (!ps) {
        PairState s;
        s.kind = trig ? 0 : 1;
        s.ida = a->id;
        s.idb = b->id;
        s.a = a->ref;
        s.b = b->ref;
        if (a->body) s.ba = a->body->ref, s.va = a->body->prev_velocity;
        if (b->body) s.bb = b->body->ref, s.vb = b->body->prev_velocity;
        cur.push_back(std::move(s));
        ps = &cur.back();
      }
      if (!trig) {
        ContactPoint cp;
        btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        cp.point = FromBt(mid);
        // Bullet's normal points from body 1 toward body 0.
        Vector3 n0 = FromBt(pt.m_normalWorldOnB);
        cp.normal = swap ? -n0 : n0;
        cp.separation = pt.getDistance();
        cp.thisCollider = a->c;
        cp.otherCollider = b->c;
        ps->contacts.push_back(cp);
      }
    }
  }
  std::sort(cur.begin(), cur.end());
  // Merge duplicates (one collider pair spread over several manifolds).
  std::vector<PairState> out;
  for (auto& p : cur) {
    if (!out.empty() && out.back().kind == p.kind && out.back().ida == p.ida &&
        out.back().idb == p.idb) {
      for (auto& c : p.contacts) out.back().contacts.push_back(c);
    } else {
      out.push_back(std::move(p));
    }
  }
  return out;
}

// phase: 0 enter, 1 stay, 2 exit
void PhysicsWorld::Impl::Send(const PairState& p, int phase) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? p.a.get() : p.b.get();
    Collider* other = side == 0 ? p.b.get() : p.a.get();
    Rigidbody* self_body = side == 0 ? p.ba.get() : p.bb.get();
    Rigidbody* other_body = side == 0 ? p.bb.get() : p.ba.get();
    if (!self || !other) continue;
    GameObject* own = &self->gameObject();
    GameObject* body_go =
        self_body && &self_body->gameObject() != own ? &self_body->gameObject() : nullptr;
    bool hear_own = own->activeInHierarchy() && HasListener(*own);
    bool hear_body = body_go && body_go->activeInHierarchy() && HasListener(*body_go);
    if (!hear_own && !hear_body) continue;
    std::array<Ref<GameObject>, 2> targets{
        hear_own ? Ref<GameObject>(own) : Ref<GameObject>(),
        hear_body ? Ref<GameObject>(body_go) : Ref<GameObject>()};
    Collision col;
    if (p.kind == 1) {
      col.collider = other;
      col.rigidbody = other_body;
      col.gameObject = other_body ? &other_body->gameObject() : &other->gameObject();
      col.transform = &col.gameObject->transform();
      Vector3 vs = side == 0 ? p.va : p.vb, vo = side == 0 ? p.vb : p.va;
      if (phase == 2) {
        vs = self_body ? self_body->velocity() : Vector3::zero();
        vo = other_body ? other_body->velocity() : Vector3::zero();
      }
      col.relativeVelocity = vo - vs;
      if (phase != 2) {
        col.contacts = p.contacts;
        if (side == 1)
          for (auto& c : col.contacts) {
            c.normal = -c.normal;
            std::swap(c.thisCollider, c.otherCollider);
          }
      }
    }
    for (auto& target : targets) {
      GameObject* go = target.get();
      if (!go || !go->activeInHierarchy()) continue;
      std::vector<Ref<Behaviour>> receivers;
      receivers.reserve(go->components().size());
      for (const auto& comp : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
      for (auto& rr : receivers) {
        Behaviour* b = rr.get();
        Collider* oc = side == 0 ? p.b.get() : p.a.get();
        if (!b || !oc) continue;
        if (p.kind == 0) {
          if (phase == 0)
            CallSafely(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*oc); });
          else if (phase == 1)
            CallSafely(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*oc); });
          else
            CallSafely(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*oc); });
        } else {
          if (phase == 0)
            CallSafely(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(col); });
          else if (phase == 1)
            CallSafely(*b, "OnCollisionStay", [&] { b->OnCollisionStay(col); });
          else
            CallSafely(*b, "OnCollisionExit", [&] { b->OnCollisionExit(col); });
        }
      }
    }
  }
}

void PhysicsWorld::Impl::Deliver(std::vector<PairState>& cur) {
  std::vector<PairState> prev;
  prev.swap(prev_pairs);
  // Remember the new set first: handlers may switch objects off and end pairs themselves.
  prev_pairs = cur;
  if (suppress_messages) return;
  size_t i = 0, k = 0;
  struct Event {
    const PairState* p;
    int phase;
  };
  std::vector<Event> events;
  while (i < cur.size() || k < prev.size()) {
    if (k >= prev.size() || (i < cur.size() && cur[i] < prev[k])) {
      events.push_back({&cur[i++], 0});
    } else if (i >= cur.size() || prev[k] < cur[i]) {
      events.push_back({&prev[k++], 2});
    } else {
      events.push_back({&cur[i++], 1});
      ++k;
    }
  }
  // Triggers before collisions: the sort order already has them first.
  for (auto& e : events) Send(*e.p, e.phase);
}

void PhysicsWorld::Impl::DeliverExitsOf(ObjectId collider) {
  std::vector<PairState> ending;
  auto it = std::remove_if(prev_pairs.begin(), prev_pairs.end(), [&](const PairState& p) {
    if (p.ida != collider && p.idb != collider) return false;
    ending.push_back(p);
    return true;
  });
  prev_pairs.erase(it, prev_pairs.end());
  if (suppress_messages) return;
  for (auto& p : ending) Send(p, 2);
}

void PhysicsWorld::FrameStart() {
  impl_->suppress_messages = false;
}

void PhysicsWorld::SceneUnloading(int) {
  impl_->suppress_messages = true;
}

void PhysicsWorld::FixedStep(float dt) {
  auto& im = *impl_;
  im.suppress_messages = false;
  if (!(dt > 0) || !Finite(dt)) return;
  im.CheckChanges();
  im.Flush();
  im.FeedBodies(dt);
  im.dynamics->stepSimulation(dt, 0, dt);
  im.WriteBack();
  std::vector<PairState> cur = im.CollectPairs();
  im.Deliver(cur);
}

void PhysicsWorld::SyncTransforms() {
  impl_->CheckChanges();
  impl_->Flush();
  impl_->FeedBodies(world().time.fixedDeltaTime);
  impl_->dynamics->updateAabbs();
}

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
  for (auto& [id, b] : impl_->bodies)
    if (b->in_world && !b->kinematic && b->useGravity) {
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

int PhysicsWorld::simulated_objects() const {
  return impl_->dynamics->getNumCollisionObjects();
}
int PhysicsWorld::simulated_constraints() const {
  return impl_->dynamics->getNumConstraints();
}

}  // namespace engine
