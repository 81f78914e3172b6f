// PhysicsWorld's contacts: the touching pairs found after a step and the trigger and collision
// messages they give, in creation order.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>

#include "engine/physics/internal.h"

namespace engine {

using namespace physics_detail;

namespace {

// Whether any component of the object may override a physics message (ours never do).
bool HasListener(const GameObject& go) {
  // Types are compared by address, so a component type missing from this list counts as a listener
  // even if it overrides nothing; that costs some work but loses no message.
  static const TypeInfoBase* quiet[] = {&TypeOf<Transform>(),      &TypeOf<BoxCollider>(),
                                        &TypeOf<SphereCollider>(), &TypeOf<CapsuleCollider>(),
                                        &TypeOf<Rigidbody>(),      &TypeOf<CharacterJoint>()};
  for (const auto& c : go.components()) {
    const TypeInfoBase* t = &c->type();
    if (std::find(std::begin(quiet), std::end(quiet), t) == std::end(quiet)) return true;
  }
  return false;
}

// A std::exception from a handler ends here as a log line, so Send goes on to the remaining
// receivers.
void CallSafely(Behaviour& b, const char* hook, const auto& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} in {}.{} on {}", e.what(), b.type().name(), hook, b.gameObject().path());
  }
}

}  // namespace

// Finds the collider record a contact point belongs to. For a body made of several solids, `index`
// is the one Bullet stored in the point, so `solids` must keep the order of those indices. An
// untagged object, an empty body or an index out of range gives null, and CollectPairs skips the
// point.
ColRec* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int index) const {
  const Tag* t = TagOf(o);
  if (!t) return nullptr;
  if (t->kind != Kind::Body) return t->col;
  BodyRec* b = t->body;
  if (b->direct) return b->solids.empty() ? nullptr : b->solids[0];
  if (index < 0 || index >= static_cast<int>(b->solids.size())) return nullptr;
  return b->solids[static_cast<size_t>(index)];
}

// Turns Bullet's contact points into one PairState per collider pair. The result is sorted and
// free of duplicates, which the walk in Deliver depends on.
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
      // Two solids of one body do not touch each other. Colliders without a body both hold null
      // here and go on to the checks below.
      if (ca->body && ca->body == cb->body) continue;
      if (!Collides(ca->layer, cb->layer)) continue;
      bool trig = ca->trigger || cb->trigger;
      if (trig) {
        // A trigger pair needs a body on either side, and a kinematic one will do. A solid pair
        // needs a body that is not kinematic, so a kinematic body against a bodiless collider
        // gives trigger messages but no collision messages.
        if (!ca->body && !cb->body) continue;
      } else {
        bool dyn = (ca->body && !ca->body->kinematic) || (cb->body && !cb->body->kinematic);
        if (!dyn) continue;
      }
      // The lower id goes first, so a pair has the same key in every step whichever way round
      // Bullet reports it.
      bool swap = ca->id > cb->id;
      ColRec* a = swap ? cb : ca;
      ColRec* b = swap ? ca : cb;
      PairState* ps = nullptr;
      // Looks back over the last four entries only. A pair missed this way is entered twice and
      // joined again by the merge below.
      for (auto it = cur.rbegin(); it != cur.rend() && it - cur.rbegin() < 4; ++it)
        if (it->ida == a->id && it->idb == b->id) {
          ps = &*it;
          break;
        }
      if (!ps) {
        PairState s;
        s.kind = trig ? PairKind::Trigger : PairKind::Collision;
        s.ida = a->id;
        s.idb = b->id;
        s.a = a->ref;
        s.b = b->ref;
        // prevVelocity was taken in FeedBodies before the simulation ran, so handlers see the
        // speed of the approach and not what the impact left of it.
        if (a->body) s.ba = a->body->ref, s.va = a->body->prevVelocity;
        if (b->body) s.bb = b->body->ref, s.vb = b->body->prevVelocity;
        cur.push_back(std::move(s));
        ps = &cur.back();
      }
      if (!trig) {
        ContactPoint cp;
        btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        cp.point = FromBt(mid);
        // Bullet's normal points from body 1 toward body 0.
        Vector3 n0 = FromBt(pt.m_normalWorldOnB);
        // The stored normal points from b toward a. With id 7 as body 0 and id 3 as body 1, n0
        // points toward 7; the swap makes 3 the `a` side, and -n0 points toward 3.
        cp.normal = swap ? -n0 : n0;
        cp.separation = pt.getDistance();
        cp.thisCollider = a->c;
        cp.otherCollider = b->c;
        ps->contacts.push_back(cp);
      }
    }
  }
  // Sorting brings equal keys together, so the merge has to compare only with the last entry
  // written.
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

// Tells side a about b, then side b about a. On each side the collider's own object hears first,
// then the object of its body if that is another one. A side is skipped when either collider is
// gone.
void PhysicsWorld::Impl::Send(const PairState& p, ContactPhase phase) {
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
    // Held as Refs because a handler on the first object may destroy the second before its turn.
    std::array<Ref<GameObject>, 2> targets{
        hear_own ? Ref<GameObject>(own) : Ref<GameObject>(),
        hear_body ? Ref<GameObject>(body_go) : Ref<GameObject>()};
    Collision col;
    if (p.kind == PairKind::Collision) {
      col.collider = other;
      col.rigidbody = other_body;
      col.gameObject = other_body ? &other_body->gameObject() : &other->gameObject();
      col.transform = &col.gameObject->transform();
      Vector3 vs = side == 0 ? p.va : p.vb, vo = side == 0 ? p.vb : p.va;
      // An ended pair carries velocities from the last step in which it touched, so Exit reads the
      // current ones instead.
      if (phase == ContactPhase::Exit) {
        vs = self_body ? self_body->velocity() : Vector3::zero();
        vo = other_body ? other_body->velocity() : Vector3::zero();
      }
      col.relativeVelocity = vo - vs;
      if (phase != ContactPhase::Exit) {
        col.contacts = p.contacts;
        // Contacts are stored from a's point of view; for b the normal is turned and the colliders
        // change places, so thisCollider is the receiver's side again.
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
      // Copied before the first call, since a handler may add or remove components while the
      // messages go out.
      std::vector<Ref<Behaviour>> receivers;
      receivers.reserve(go->components().size());
      for (const auto& comp : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
      for (auto& rr : receivers) {
        Behaviour* b = rr.get();
        Collider* oc = side == 0 ? p.b.get() : p.a.get();
        if (!b || !oc) continue;
        if (p.kind == PairKind::Trigger) {
          if (phase == ContactPhase::Enter)
            CallSafely(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*oc); });
          else if (phase == ContactPhase::Stay)
            CallSafely(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*oc); });
          else
            CallSafely(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*oc); });
        } else {
          if (phase == ContactPhase::Enter)
            CallSafely(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(col); });
          else if (phase == ContactPhase::Stay)
            CallSafely(*b, "OnCollisionStay", [&] { b->OnCollisionStay(col); });
          else
            CallSafely(*b, "OnCollisionExit", [&] { b->OnCollisionExit(col); });
        }
      }
    }
  }
}

// Walks the sorted old and new sets side by side. With A and B touching before and B and C now, A
// gets Exit, B gets Stay and C gets Enter. `cur` must come sorted from CollectPairs.
void PhysicsWorld::Impl::Deliver(std::vector<PairState>& cur) {
  std::vector<PairState> prev;
  prev.swap(prevPairs);
  // Remember the new set first: handlers may switch objects off and end pairs themselves.
  prevPairs = cur;
  if (suppressMessages) return;
  size_t i = 0, k = 0;
  struct Event {
    const PairState* p;
    ContactPhase phase;
  };
  // Events point into `cur` and the local `prev`, not into prevPairs, which DeliverExitsOf may
  // shrink while handlers run.
  std::vector<Event> events;
  while (i < cur.size() || k < prev.size()) {
    if (k >= prev.size() || (i < cur.size() && cur[i] < prev[k])) {
      events.push_back({&cur[i++], ContactPhase::Enter});
    } else if (i >= cur.size() || prev[k] < cur[i]) {
      events.push_back({&prev[k++], ContactPhase::Exit});
    } else {
      events.push_back({&cur[i++], ContactPhase::Stay});
      ++k;
    }
  }
  // Triggers before collisions: the sort order already has them first.
  for (auto& e : events) Send(*e.p, e.phase);
}

// The pairs leave prevPairs before any message is sent, so neither a nested call nor the next
// Deliver can send their Exit twice. With messages suppressed they are still forgotten.
void PhysicsWorld::Impl::DeliverExitsOf(ObjectId collider) {
  std::vector<PairState> ending;
  auto it = std::remove_if(prevPairs.begin(), prevPairs.end(), [&](const PairState& p) {
    if (p.ida != collider && p.idb != collider) return false;
    ending.push_back(p);
    return true;
  });
  prevPairs.erase(it, prevPairs.end());
  if (suppressMessages) return;
  for (auto& p : ending) Send(p, ContactPhase::Exit);
}

}  // namespace engine
