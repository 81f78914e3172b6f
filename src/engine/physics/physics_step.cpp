// PhysicsWorld's step: changes found in the components, bodies fed from their Transforms, the
// simulation stepped once, dynamic poses written back.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

// Add and Remove set listsDirty; the map is keyed by id, so bodies are visited in id order.
void PhysicsWorld::Impl::RefreshLists() {
  if (!listsDirty) return;
  listsDirty = false;
  bodyList.clear();
  for (auto& [id, b] : bodies) bodyList.push_back(b.get());
}

// Compares the components' fields with the copies in their records. What Bullet can take in place
// is set at once; otherwise the body is taken out or the collider detached, before the Flush that
// both callers run next.
void PhysicsWorld::Impl::CheckChanges() {
  float dt = world.time.fixedDeltaTime;
  RefreshLists();
  for (BodyRec* bp : bodyList) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    if (rb.mass != b.mass) {
      // Written as a negation so that NaN is refused too. Putting the old mass back makes the two
      // equal again, so one bad value is logged once.
      if (!(rb.mass > 0) || !Finite(rb.mass)) {
        Log::Errorf("{}#Rigidbody: mass {} must be positive; keeping {}", rb.gameObject().path(),
                    rb.mass, b.mass);
        rb.mass = b.mass;
      } else {
        b.mass = rb.mass;
        if (b.inWorld && !b.kinematic) {
          // A body without solids has no shape to derive inertia from and gets a tenth of its mass
          // on each axis: mass 5 gives 0.5.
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
    // A dampingDt of -1 matches no real step length, so the block below sets the damping again. It
    // also runs when fixedDeltaTime changes, as the factor depends on it.
    if (rb.drag != b.drag && !bad(rb.drag, b.drag, "drag")) b.drag = rb.drag, b.dampingDt = -1;
    if (rb.angularDrag != b.angularDrag && !bad(rb.angularDrag, b.angularDrag, "angularDrag"))
      b.angularDrag = rb.angularDrag, b.dampingDt = -1;
    if (b.inWorld && b.dampingDt != dt) {
      b.dampingDt = dt;
      b.body->setDamping(DampingFor(b.drag, dt), DampingFor(b.angularDrag, dt));
    }
    if ((b.inWorld || b.parked) &&
        (rb.isKinematic != b.kinematic || rb.useGravity != b.useGravity ||
         rb.constraints != b.constraints || rb.freezeRotation != b.freezeRotation)) {
      // The velocities must be read before TakeOut, while the Bullet body still holds them.
      if (!rb.isKinematic && b.body) {  // keep its motion across the rebuild
        rb.velocity_ = FromBt(b.body->getLinearVelocity());
        rb.angular_velocity_ = FromBt(b.body->getAngularVelocity());
      }
      TakeOut(b);
    }
    if (b.parked) {
      if (rb.move_position_ || rb.move_rotation_) {
        b.neverPark = true;  // the sweep needs the simulation
        TakeOut(b);
        continue;
      }
      // What a simulated kinematic body reads after a step without a sweep.
      rb.sleep_request_ = 0;
      // Requests made while parked are dropped, so they do not all act at once when the body is
      // simulated later.
      rb.velocity_set_ = rb.angular_set_ = false;
      rb.pending_dv_ = rb.pending_dw_ = rb.pending_torque_ = Vector3::zero();
      rb.velocity_ = rb.angular_velocity_ = Vector3::zero();
    }
  }
  // Only colliders on an object that changed (its pose, a parent's, its layer, the collider's
  // own parameters) or below one can need anything.
  changedCols.clear();
  // The exact type test is what makes the static_cast to Collider valid.
  world.TakeChanged([&](Transform& t) {
    for (const auto& comp : t.gameObject().components())
      if (const TypeInfoBase* ty = &comp->type(); ty == &TypeOf<BoxCollider>() ||
                                                  ty == &TypeOf<SphereCollider>() ||
                                                  ty == &TypeOf<CapsuleCollider>())
        if (ColRec* r = static_cast<Collider&>(*comp).rec_) changedCols.push_back(r);
  });
  // Work is done in id order, whatever order the changes were reported in.
  std::sort(changedCols.begin(), changedCols.end(),
            [](const ColRec* a, const ColRec* b) { return a->id < b->id; });
  for (ColRec* cp : changedCols) {
    ColRec& r = *cp;
    ObjectId id = r.id;
    if (r.pending) {
      // Refused shapes are looked at again only when their parameters change.
      if (r.built || !(SigOf(*r.c) == r.refused)) pendingColliders.insert(id);
      continue;
    }
    Collider& c = *r.c;
    if (c.gameObject().layer() != r.layer || c.isTrigger != r.trigger || !(SigOf(c) == r.sig)) {
      Detach(r);
      continue;
    }
    if (r.body) {
      // A solid whose chain of Transforms changed is detached. A trigger still below its body
      // stays attached, and only its place is worked out again.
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
      // A moved collider without a body is only placed anew, unless its scale changed or a body is
      // now found for it. The version is stored first, so a position that is not finite is logged
      // once per change.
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

// The Transform of a body's object takes the pose of its centre of mass `wt`.
void PhysicsWorld::Impl::TransformTakesPose(const BodyRec& b, const btTransform& wt) {
  // Bullet's origin is the centre of mass, so its turned offset is taken off: origin (0, 3, 0)
  // with com (0, 1, 0) and no rotation gives position (0, 2, 0).
  b.rb->transform().SetPositionAndRotation(
      FromBt(wt.getOrigin() - quatRotate(wt.getRotation(), ToBt(b.com))), FromBt(wt.getRotation()));
}

// Applies what scripts did since the last feed: Transform edits first, then requested moves,
// velocities and sleep. Later steps build on earlier ones, so the order matters.
void PhysicsWorld::Impl::FeedBodies(float dt) {
  (void)dt;
  ForEachSimulatedBody([&](BodyRec& b, Rigidbody& rb, btRigidBody& body) {
    Transform& t = rb.transform();
    uint64_t chain = ChainVersion(&t);
    btVector3 com = ToBt(b.com);
    // WriteBack stores the version after its own writes, so a difference here means the Transform
    // was changed from elsewhere.
    if (chain != b.chain) {
      Vector3 p = t.position();
      Quaternion r = t.rotation();
      if (!p.isFinite() || !r.isFinite()) {
        Log::Errorf("{}#Rigidbody: position or rotation is not finite; the body stays where it was",
                    rb.gameObject().path());
        TransformTakesPose(b, body.getWorldTransform());
      } else {
        btQuaternion q = ToBt(r.normalized());
        btTransform pose(q, ToBt(p) + quatRotate(q, com));
        body.setWorldTransform(pose);
        // Setting the interpolation pose as well makes this a jump: a kinematic body gets no
        // velocity from it, unlike the requested move below.
        body.setInterpolationWorldTransform(pose);
        if (!b.kinematic) body.activate(true);
        dynamics->updateSingleAabb(&body);
      }
      b.chain = ChainVersion(&t);
    }
    b.movedKinematic = false;
    if (rb.move_position_ || rb.move_rotation_) {
      btTransform wt = body.getWorldTransform();
      btQuaternion q = rb.move_rotation_ ? ToBt(rb.turn_to_.normalized()) : wt.getRotation();
      btVector3 p = rb.move_position_ ? ToBt(rb.move_to_)
                                      : wt.getOrigin() - quatRotate(wt.getRotation(), com);
      btTransform pose(q, p + quatRotate(q, com));
      body.setWorldTransform(pose);
      if (b.kinematic) {
        b.movedKinematic = true;  // Bullet derives the sweep's velocity from the old pose
      } else {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
      rb.move_position_ = rb.move_rotation_ = false;
    }
    if (!b.kinematic) {
      bool wake = false;
      // A set velocity replaces the old one and pending changes are added to it: set to 3 with 2
      // pending gives 5. The factors keep frozen axes still.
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
        // pending_dw_ is already a change of angular velocity, while torque must first pass
        // through the inverse inertia.
        btVector3 dw =
            ToBt(rb.pending_dw_) + body.getInvInertiaTensorWorld() * ToBt(rb.pending_torque_);
        body.setAngularVelocity(body.getAngularVelocity() + dw * body.getAngularFactor());
        wake = true;
      }
      // A request to sleep wins over the wake flag and discards the velocities set above.
      if (rb.sleep_request_ == 1) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
      } else if (wake || rb.sleep_request_ == 2) {
        body.activate(true);
      }
    }
    // Cleared for kinematic bodies too, so that old requests do not act once the body turns
    // dynamic.
    rb.sleep_request_ = 0;
    rb.velocity_set_ = rb.angular_set_ = false;
    rb.pending_dv_ = rb.pending_dw_ = rb.pending_torque_ = Vector3::zero();
    // Taken after all requests and before the simulation; CollectPairs copies it into the pairs.
    b.prevVelocity = b.kinematic ? Vector3::zero() : FromBt(body.getLinearVelocity());
    // Triggers are objects of their own and do not follow the body by themselves, so they are
    // placed from its pose before the step.
    for (ColRec* c : b.triggers) c->obj->setWorldTransform(body.getWorldTransform() * c->local);
  });
}

// Copies simulated poses and velocities into the components. The chain version is stored after
// each pose written, or the next FeedBodies would take it for an outside change.
void PhysicsWorld::Impl::WriteBack() {
  ForEachSimulatedBody([&](BodyRec& b, Rigidbody& rb, btRigidBody& body) {
    if (b.kinematic) {
      if (b.movedKinematic) {
        // The sweep has happened: the Transform takes the pose it reached.
        TransformTakesPose(b, body.getWorldTransform());
        b.chain = ChainVersion(&rb.transform());
      }
      rb.velocity_ = FromBt(body.getLinearVelocity());
      rb.angular_velocity_ = FromBt(body.getAngularVelocity());
      return;
    }
    // A sleeping body has not moved; leaving its Transform alone avoids marking it as changed.
    if (!body.isActive()) return;
    const btTransform& wt = body.getWorldTransform();
    btVector3 o = wt.getOrigin();
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) {
      Log::Errorf("{}#Rigidbody: the simulation produced a non-finite pose; the body is reset",
                  rb.gameObject().path());
      // The impossible version forces a new feed, and the set flags make that feed put zero
      // velocities into the Bullet body.
      b.chain = ~0ull;  // re-fed from its Transform next step
      rb.velocity_ = rb.angular_velocity_ = Vector3::zero();
      rb.velocity_set_ = rb.angular_set_ = true;
      return;
    }
    TransformTakesPose(b, wt);
    b.chain = ChainVersion(&rb.transform());
    rb.velocity_ = FromBt(body.getLinearVelocity());
    rb.angular_velocity_ = FromBt(body.getAngularVelocity());
  });
}

void PhysicsWorld::FrameStart() {
  impl_->suppressMessages = false;
}

// Until the next FrameStart or FixedStep, colliders destroyed with the scene end their pairs
// without Exit messages.
void PhysicsWorld::SceneUnloading(int) {
  impl_->suppressMessages = true;
}

// Pairs are collected and delivered after WriteBack, so handlers read Transforms and velocities
// that match the finished step. A dt that is zero, negative or not finite leaves everything as it
// was.
void PhysicsWorld::FixedStep(float dt) {
  auto& im = *impl_;
  im.suppressMessages = false;
  if (!(dt > 0) || !Finite(dt)) return;
  im.CheckChanges();
  im.Flush();
  im.FeedBodies(dt);
  if (timeSimulation) {
    const auto t0 = std::chrono::steady_clock::now();
    // With zero substeps allowed, Bullet advances by exactly dt in one step and keeps no remainder
    // of its own.
    im.dynamics->stepSimulation(dt, 0, dt);
    simulationSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  } else {
    im.dynamics->stepSimulation(dt, 0, dt);
  }
  im.WriteBack();
  std::vector<PairState> cur = im.CollectPairs();
  im.Deliver(cur);
}

// Runs the preparation of FixedStep without simulating or sending messages, then refreshes the
// bounds. Pending moves, velocities and sleep requests are used up here and stay in the Bullet
// bodies for the next step.
void PhysicsWorld::SyncTransforms() {
  impl_->CheckChanges();
  impl_->Flush();
  impl_->FeedBodies(world().time.fixedDeltaTime);
  impl_->dynamics->updateAabbs();
}

}  // namespace engine
