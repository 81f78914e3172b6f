// PhysicsWorld's building: shapes, static and trigger objects, compound bodies and joints, made
// from the records before each step.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

namespace {

// Empty when acceptable, else what is wrong.
std::string SigProblem(const ShapeSig& s) {
  if (!s.center.isFinite()) return "centre is not finite";
  switch (s.type) {
    case ShapeKind::Box:
      // The finite test is needed beside the sign tests, because a NaN edge compares false with
      // `<= 0` and would pass.
      if (!s.size.isFinite() || s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
        return fmt::format("box size ({}, {}, {}) must be positive", s.size.x, s.size.y, s.size.z);
      return {};
    case ShapeKind::Sphere:
      if (!Finite(s.radius) || s.radius <= 0)
        return fmt::format("sphere radius {} must be positive", s.radius);
      return {};
    case ShapeKind::Capsule:
      if (!Finite(s.radius) || s.radius <= 0)
        return fmt::format("capsule radius {} must be positive", s.radius);
      // Zero height is accepted: BuildShape then makes a capsule with no straight part.
      if (!Finite(s.height) || s.height < 0)
        return fmt::format("capsule height {} must not be negative", s.height);
      if (s.direction < 0 || s.direction > 2)
        return fmt::format("capsule direction {} must be 0, 1 or 2", s.direction);
      return {};
    case ShapeKind::None:
      break;
  }
  return "unknown collider type";
}

// Writes go through ColliderParam, so each value that really differs also marks the Transform as
// changed. Only the cast that matches the collider's type takes effect.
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

}  // namespace

// Goes by the body's record, not by its active state as Collider::attachedRigidbody does while
// pending. The collider's own object is tried first, so the nearest registered body wins.
BodyRec* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->rec_) return rb->rec_;
  return nullptr;
}

// Turns the collider's current parameters and world scale into a Bullet shape. On success the
// signature and scale used are kept in the record; on refusal it returns false and leaves the
// record's shape alone.
bool PhysicsWorld::Impl::BuildShape(ColRec& r) {
  Collider& c = *r.c;
  ShapeSig s = SigOf(c);
  std::string problem = SigProblem(s);
  Vector3 scale = Abs(c.transform().lossyScale());
  if (problem.empty() && (!scale.isFinite() || scale.x <= 0 || scale.y <= 0 || scale.z <= 0))
    problem = "its object's scale is zero or not finite";
  // Only bad parameters can be rolled back to the last built ones. SigProblem is asked again
  // because `problem` may also come from the scale, which restoring parameters would not cure.
  if (!problem.empty() && r.built && SigProblem(s).size()) {
    Log::Errorf("{}#{}: {}; keeping the previous shape", c.gameObject().path(), c.type().name(),
                problem);
    RevertShape(c, r.sig);
    s = r.sig;
    problem.clear();
  }
  if (!problem.empty()) {
    // The same refused parameters are logged once, however often the build is tried again.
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
    case ShapeKind::Box:
      r.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Scale(s.size, scale) * 0.5f));
      break;
    case ShapeKind::Sphere:
      r.shape = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ShapeKind::Capsule:
    // None does not get this far, since SigProblem refuses it.
    case ShapeKind::None: {
      int d = s.direction;
      float rs = d == 0   ? std::max(scale.y, scale.z)
                 : d == 1 ? std::max(scale.x, scale.z)
                          : std::max(scale.x, scale.y);
      float radius = s.radius * rs;
      // Bullet's capsule height is the straight part between the cap centres, so both radii come
      // off. Height 2, radius 0.5 and scale (1, 2, 1) along y give 4 - 1 = 3.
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
  // Without a broadphase handle the object is in no world yet, and there is no box to update.
  if (r.obj->getBroadphaseHandle()) WorldOf(r).updateSingleAabb(r.obj.get());
  // A move is neither an add nor a remove, so it is counted by hand; otherwise remembered overlap
  // answers would look current.
  if (r.queryOnly) ++queryWorld->changes;
}

void PhysicsWorld::Impl::Attach(ColRec& r) {
  // Cleared even if the shape is refused, so Flush does not attach the collider again until
  // something marks it pending.
  r.pending = false;
  if (!BuildShape(r)) return;
  Collider& c = *r.c;
  r.layer = c.gameObject().layer();
  r.trigger = c.isTrigger;
  BodyRec* b = FindBody(c);
  r.body = b;
  // A solid collider on a body gets no collision object of its own. It joins the body's list, and
  // TakeOut queues the body so that Rebuild makes a shape from all of them.
  if (b && !r.trigger) {
    r.chain = ChainVersion(&c.transform(), &b->rb->transform());
    // Kept in id order, so the compound's children come in the same order however the colliders
    // were enabled.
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
  // Bullet keeps this raw pointer, so the record must not move while the object lives. The map
  // holds records by unique_ptr, which keeps the address fixed.
  r.obj->setUserPointer(&r.tag);
  if (b) {
    r.tag.kind = Kind::Trigger;
    r.tag.body = b;
    r.tag.awakeAlways = true;
    r.chain = ChainVersion(&c.transform(), &b->rb->transform());
    b->triggers.push_back(&r);
    std::sort(b->triggers.begin(), b->triggers.end(),
              [](auto* x, auto* y) { return x->id < y->id; });
    // A body's trigger is carried along by the body and pushes nothing, hence kinematic without
    // contact response.
    r.obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    r.obj->forceActivationState(DISABLE_DEACTIVATION);
    // Its pose in the body's centre-of-mass frame is fixed when the body is (re)built.
    if (!b->inWorld) {
      // Covers a parked body too: with something attached it may have to enter the simulation, and
      // Rebuild then works out the trigger's local pose.
      TakeOut(*b);
    } else {
      btTransform body_pose(ToBt(b->rb->transform().rotation().normalized()),
                            ToBt(b->rb->transform().position()));
      r.local = body_pose.inverse() * PoseOf(c.transform(), c.center);
      // Bullet places a body by its centre of mass, so the offset is taken from there: a trigger 1
      // above the object with the centre of mass at 0.4 sits at 0.6.
      r.local.setOrigin(r.local.getOrigin() - ToBt(b->com));
      r.obj->setWorldTransform(b->body->getWorldTransform() * r.local);
    }
  } else {
    r.tag.kind = r.trigger ? Kind::Trigger : Kind::Static;
    r.chain = ChainVersion(&c.transform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.obj->setCollisionFlags(flags);
    // Bullet skips contact work for a pair when both objects are inactive, so a sleeping body
    // resting on this one costs little.
    r.obj->forceActivationState(ISLAND_SLEEPING);
    btTransform pose = PoseOf(c.transform(), c.center);
    r.obj->setWorldTransform(pose);
    r.obj->setInterpolationWorldTransform(pose);
  }
  // Must be settled before WorldOf is asked, since the flag picks the world the object goes into.
  r.queryOnly = !b && ((1u << r.layer) & queryOnlyLayers) != 0;
  queryTreeDirty = queryTreeDirty || r.queryOnly;
  // All group and mask bits are set, so they rule out no pair; the layers are carried by the tag.
  WorldOf(r).addCollisionObject(r.obj.get(), -1, -1);
}

void PhysicsWorld::Impl::Detach(ColRec& r) {
  if (r.obj) {
    // The object leaves its world before it is freed, and queryOnly is reset only afterwards
    // because WorldOf needs it to find the right world.
    if (r.obj->getBroadphaseHandle()) WorldOf(r).removeCollisionObject(r.obj.get());
    r.obj.reset();
    r.queryOnly = false;
  }
  if (BodyRec* b = r.body) {
    auto drop = [&](std::vector<ColRec*>& v) {
      auto it = std::find(v.begin(), v.end(), &r);
      if (it == v.end()) return false;
      v.erase(it);
      return true;
    };
    // Losing a solid changes the body's shape and centre of mass, so the body leaves the
    // simulation before the shape is freed below. Losing a trigger needs no rebuild.
    if (drop(b->solids)) TakeOut(*b);
    drop(b->triggers);
  }
  r.body = nullptr;
  r.shape.reset();
  r.pending = true;
  // Queued for the next Flush, which attaches it again if its record still exists and skips the id
  // otherwise.
  pendingColliders.insert(r.id);
}

void PhysicsWorld::Impl::TakeOut(BodyRec& b) {
  // Marked before the inWorld test, so that a parked or never built body is queued for Rebuild as
  // well.
  b.dirty = true;
  b.parked = false;
  dirtyBodies.insert(b.id);
  if (!b.inWorld) return;
  // Constraints hold references to the btRigidBody that Rebuild will replace, so they go first and
  // are queued to be made again.
  for (auto& [id, j] : joints)
    if (j->c && (j->a == &b || j->b == &b)) {
      DropJoint(*j);
      dirtyJoints.insert(id);
    }
  dynamics->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Makes a new btRigidBody from the Rigidbody's settings and the attached solids: centre of mass
// first, then the shape around it, then the flags and tag, and last the entry into the world.
// Colliders must be attached before this runs.
void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
  TakeOut(b);
  Rigidbody& rb = *b.rb;
  Transform& t = rb.transform();
  Vector3 p = t.position();
  Quaternion r = t.rotation().normalized();
  if (!p.isFinite() || !r.isFinite()) {
    Log::Errorf("{}#Rigidbody: its position or rotation is not finite; the body waits",
                rb.gameObject().path());
    return;
  }
  b.dirty = false;
  dirtyBodies.erase(b.id);
  btTransform body_pose(ToBt(r), ToBt(p));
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
    // Each collider weighs by the volume of its bounding box: volume 2 at x = 0 and volume 1 at x
    // = 3 put the centre at x = 1. The floor keeps the total above zero.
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
      // The compound stores plain pointers; the collider records own the child shapes and must
      // outlive their use here.
      b.compound->addChildShape(local, b.solids[i]->shape.get());
    }
    b.shape = b.compound.get();
  }

  b.kinematic = rb.isKinematic;
  b.useGravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
  b.constraints = rb.constraints;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    // The empty shape cannot compute an inertia, and Bullet takes zero inertia as unable to turn.
    // A mass of 10 gives 1 on each axis.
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
  // The Transform's position is the object's origin while Bullet wants the centre of mass:
  // position (0, 1, 0) with an unrotated centre at (0, 0.5, 0) gives (0, 1.5, 0).
  btTransform world_pose(ToBt(r), ToBt(p) + quatRotate(ToBt(r), com));
  b.body->setWorldTransform(world_pose);
  b.body->setInterpolationWorldTransform(world_pose);
  // Damping depends on the step length, so the length used is remembered. Drag 1 at 0.02 s gives
  // about 0.628, which slows velocity by 1 / 1.02 per step.
  b.dampingDt = world.time.fixedDeltaTime;
  b.body->setDamping(DampingFor(b.drag, b.dampingDt), DampingFor(b.angularDrag, b.dampingDt));
  using RC = RigidbodyConstraints;
  const RC cons = b.freezeRotation ? b.constraints | RC::FreezeRotation : b.constraints;
  // A factor of 0 makes Bullet drop impulses along a frozen axis.
  auto free = [&](RC axis) { return Frozen(cons, axis) ? 0.0f : 1.0f; };
  b.body->setLinearFactor(
      btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  b.body->setAngularFactor(
      btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
  // Must be set before addRigidBody, which gives the world's gravity to a dynamic body without
  // this flag.
  if (!b.useGravity) {
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  if (b.kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The velocity setters ignore the factors, so motion along frozen axes is removed here.
    b.body->setLinearVelocity(ToBt(rb.velocity_) * b.body->getLinearFactor());
    b.body->setAngularVelocity(ToBt(rb.angular_velocity_) * b.body->getAngularFactor());
  }
  uint32_t layers = 0;
  for (ColRec* c : b.solids) layers |= 1u << c->layer;
  // A body without solids takes its object's layer, so the tag has at least one layer bit.
  if (!layers) layers = 1u << rb.gameObject().layer();
  b.tag = Tag{};
  b.tag.kind = Kind::Body;
  b.tag.body = &b;
  b.tag.layers = layers;
  b.tag.collides = CollidesMask(layers);
  b.tag.awakeAlways = b.kinematic;
  b.body->setUserPointer(&b.tag);
  b.chain = ChainVersion(&t);
  b.parked = b.kinematic && b.solids.empty() && b.triggers.empty() && !b.neverPark;
  // A parked body is built but not simulated, so joints to it keep waiting. TakeOut lifts the
  // parking when something changes.
  if (b.parked) return;
  dynamics->addRigidBody(b.body.get(), -1, -1);
  b.inWorld = true;
  for (ColRec* c : b.triggers) {
    // Worked out anew because the centre of mass may have shifted with the solids.
    c->local = inv * PoseOf(c->c->transform(), c->c->center);
    c->local.setOrigin(c->local.getOrigin() - com);
    c->obj->setWorldTransform(world_pose * c->local);
    c->obj->setInterpolationWorldTransform(world_pose * c->local);
  }
  // Joints without a constraint hold no body pointers, so it is unknown which ones waited for this
  // body: all are queued, and BuildJoint passes over those not ready.
  for (auto& [id, j] : joints)
    if (!j->c) dirtyJoints.insert(id);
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
  // Returns without a message, as this is a normal state. Rebuild queues the joint again once a
  // body enters the world.
  if (!a || !a->inWorld || (j.connectedBody && (!b || !b->inWorld)))
    return;  // waits for its bodies
  if (a == b) {
    Log::Errorf("{}#CharacterJoint: connected to its own body", j.gameObject().path());
    return;
  }
  Transform& t = j.transform();
  Vector3 x = (t.rotation() * j.axis).normalized();
  Vector3 y0 = t.rotation() * j.swingAxis;
  // A unit vector has squared length 1, so 0.5 parts a usable axis from one that could not be
  // normalised.
  if (x.sqrMagnitude() < 0.5f || !y0.isFinite()) {
    Log::Errorf("{}#CharacterJoint: axis must be a non-zero direction", j.gameObject().path());
    return;
  }
  Vector3 y = Vector3::ProjectOnPlane(y0, x).normalized();
  // The swing axis was parallel to the twist axis and left nothing after projection. Any
  // perpendicular will do: up, or right when the twist axis is itself close to vertical.
  if (y.sqrMagnitude() < 0.5f)
    y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right(), x)
            .normalized();
  Vector3 z = Vector3::Cross(x, y);
  // btMatrix3x3 takes rows, so the axes are laid out as columns: x becomes the twist axis that
  // Bullet's cone-twist turns about.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(basis, ToBt(t.TransformPoint(j.anchor)));
  // Swapped limits are put in order. The defaults -20 and 70 give a middle of 25 degrees and a
  // span of 45 to either side.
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
  // Bullet's first span turns about the frame's z and its second about y, so swing2Limit comes
  // before swing1Limit.
  r.c->setLimit(rad(j.swing2Limit), rad(j.swing1Limit), rad((hi - lo) * 0.5f));
  r.a = a;
  r.b = b;
  // Bullet's flag means the opposite: true turns off collisions between the linked bodies.
  dynamics->addConstraint(r.c.get(), !j.enableCollision);
}

void PhysicsWorld::Impl::Flush() {
  // The order matters: attaching colliders marks bodies dirty, and rebuilding bodies drops and
  // queues joints, which need both bodies in the world. The sets are drained from the front
  // because these calls insert into them.
  while (!pendingColliders.empty()) {
    ObjectId id = *pendingColliders.begin();
    pendingColliders.erase(pendingColliders.begin());
    auto it = colliders.find(id);
    if (it != colliders.end() && it->second->pending) Attach(*it->second);
  }
  while (!dirtyBodies.empty()) {
    ObjectId id = *dirtyBodies.begin();
    dirtyBodies.erase(dirtyBodies.begin());
    auto it = bodies.find(id);
    if (it != bodies.end() && it->second->dirty) Rebuild(*it->second);
  }
  std::set<ObjectId> js;
  js.swap(dirtyJoints);
  for (ObjectId id : js) {
    auto it = joints.find(id);
    if (it != joints.end() && !it->second->c) BuildJoint(*it->second);
  }
  if (queryTreeDirty) {
    queryTreeDirty = false;
    // New proxies go into set 0 of btDbvtBroadphase; one rebuild per flush replaces one per
    // insertion.
    queryBroadphase->m_sets[0].optimizeTopDown();
  }
}

void PhysicsWorld::Impl::RefreshAllPairs() {
  // The pair cache only asks the filter when a pair first appears: re-add everything.
  std::vector<std::pair<btCollisionObject*, bool>> objs;
  // The objects are copied first because removing them reorders Bullet's own array. The flag tells
  // which pair of remove and add calls each one needs.
  for (int i = 0; i < dynamics->getNumCollisionObjects(); ++i) {
    btCollisionObject* o = dynamics->getCollisionObjectArray()[i];
    objs.push_back({o, btRigidBody::upcast(o) != nullptr});
  }
  // The tags get the new layer masks before anything is added back, so that pairs formed then go
  // by the changed matrix.
  for (auto& [id, b] : bodies) b->tag.collides = CollidesMask(b->tag.layers);
  for (auto& [id, c] : colliders) c->tag.collides = CollidesMask(c->tag.layers);
  std::vector<btTypedConstraint*> cons;
  for (int i = 0; i < dynamics->getNumConstraints(); ++i)
    cons.push_back(dynamics->getConstraint(i));
  // Constraints refer to bodies, so they leave before the bodies do and return after them.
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
  // The same constraint objects go back, so the joint records stay valid and nothing is rebuilt.
  for (auto& [id, j] : joints)
    if (j->c) dynamics->addConstraint(j->c.get(), !j->j->enableCollision);
}

}  // namespace engine
