/*
 * Supplies the world, object builders and message log that the physics tests share. PhysicsTest
 * owns a stepped world whose frame time equals its fixed step, so w.Frames(n) advances the
 * simulation by n steps. Tests build objects with Box, Ball and FreeBody, attach a Recorder where
 * messages matter, run frames and read the log. A derived fixture that overrides SetUp has to call
 * the base version before it builds anything.
 */
#pragma once
// A small world for physics tests: 50 Hz fixed steps, one fixed step per Step(), log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/stepped_world.h"

namespace physics_test {

using namespace engine;

// Writes every physics message it receives as "Kind:other-object-name".
class Recorder : public Behaviour {
  BOROUGH_TYPE(Recorder, Behaviour)
 public:
  std::vector<std::string> log;
  float lastRelativeSpeed = 0;
  Vector3 lastNormal;
  int lastContacts = 0;
  void OnTriggerEnter(Collider& c) override {
    log.push_back("TriggerEnter:" + c.gameObject().name());
  }
  void OnTriggerStay(Collider& c) override {
    log.push_back("TriggerStay:" + c.gameObject().name());
  }
  void OnTriggerExit(Collider& c) override {
    log.push_back("TriggerExit:" + c.gameObject().name());
  }
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
  // Counts exact matches of the whole entry, kind and name together.
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
  // An empty log gives an empty string, so a test can compare without checking first.
  std::string Last() const { return log.empty() ? "" : log.back(); }

 private:
  // Enter, Stay and Exit all overwrite the last values, so read them before another message
  // arrives. A message without contacts keeps the previous normal.
  void Note(const char* kind, const Collision& c) {
    log.push_back(std::string(kind) + ":" + c.collider->gameObject().name());
    lastRelativeSpeed = c.relativeVelocity.magnitude();
    lastContacts = c.contactCount();
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Log::SetEcho(false);
    w.time.fixedDeltaTime = 0.02f;
  }
  // The log settings are static and would otherwise carry over into the next test.
  void TearDown() override { Log::Reset(); }

  PhysicsWorld& physics() { return w.Service<PhysicsWorld>(); }

  // The position is in world space even under a parent, as it is set after parenting; the size is
  // the collider's own, before any scale.
  GameObject* Box(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1},
                  Transform* parent = nullptr) {
    GameObject* go = w.CreateGameObject(name, parent);
    go->transform().set_position(pos);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  GameObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().set_position(pos);
    go->AddComponent<SphereCollider>()->radius = radius;
    return go;
  }
  // A dynamic body without gravity or drag, so velocities change only by what a test applies.
  Rigidbody* FreeBody(GameObject* go, float mass = 1) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    rb->angularDrag = 0;
    return rb;
  }

  // Frames of 0.02 s: one fixed step each.
  support::SteppedWorld w{{}, 0.02f};
};

}  // namespace physics_test
