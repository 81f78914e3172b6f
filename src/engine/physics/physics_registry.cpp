// PhysicsWorld's registry: components file their records while enabled and active.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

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
  c.rec_ = &NewRecord(c, &ColRec::c, im.colliders, im.pendingColliders);
  c.transform().AddWatcher();
  im.listsDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
  auto& im = *impl_;
  ColRec* r = c.rec_;
  if (!r) return;
  im.Detach(*r);
  im.pendingColliders.erase(r->id);
  c.rec_ = nullptr;
  c.transform().RemoveWatcher();
  ObjectId id = r->id;
  im.colliders.erase(id);
  im.listsDirty = true;
  // A destroyed collider cannot be named later, so its pairs end now.
  if (c.destroying() || c.gameObject().destroying()) im.DeliverExitsOf(id);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  auto& im = *impl_;
  if (rb.rec_) return;
  BodyRec& b = NewRecord(rb, &BodyRec::rb, im.bodies, im.dirtyBodies);
  b.mass = rb.mass > 0 && Finite(rb.mass) ? rb.mass : 1.0f;
  rb.rec_ = &b;
  im.listsDirty = true;
  // Colliders below may now belong to this body instead of an outer one or none.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->rec_) im.Detach(*c->rec_);
  for (auto& [id, j] : im.joints)
    if (!j->c) im.dirtyJoints.insert(id);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  auto& im = *impl_;
  BodyRec* b = rb.rec_;
  if (!b) return;
  im.TakeOut(*b);
  for (auto& [id, j] : im.joints)
    if (j->a == b || j->b == b) {
      im.DropJoint(*j);
      im.dirtyJoints.insert(id);
    }
  std::vector<ColRec*> attached = b->solids;
  attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
  for (ColRec* c : attached) im.Detach(*c);
  im.dirtyBodies.erase(b->id);
  rb.rec_ = nullptr;
  im.bodies.erase(b->id);
  im.listsDirty = true;
}

void PhysicsWorld::Add(CharacterJoint& j) {
  auto& im = *impl_;
  if (j.rec_) return;
  j.rec_ = &NewRecord(j, &JointRec::j, im.joints, im.dirtyJoints);
}

void PhysicsWorld::Remove(CharacterJoint& j) {
  auto& im = *impl_;
  if (!j.rec_) return;
  im.DropJoint(*j.rec_);
  im.dirtyJoints.erase(j.rec_->id);
  im.joints.erase(j.rec_->id);
  j.rec_ = nullptr;
}

}  // namespace engine
