#pragma once
// A spinning collectable and its spawner, whose guide line on the ground leads the player to the
// spawner's current goal `nav` along the navigation mesh.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class CollectableSpawner;

// Spins by `SpinAmount` degrees a second; the first collider that enters its trigger (anyone's,
// not only the player's) takes it: it is destroyed and its spawner's guide line restarts.
class Collectable : public engine::Behaviour {
  BOROUGH_TYPE(Collectable, engine::Behaviour)
 public:
  engine::Vector3 SpinAmount{0.0f, 20.0f, 0.0f};
  engine::Ref<CollectableSpawner> Spawner;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // It has been taken and goes at the end of the frame.
  bool taken() const { return taken_; }

  static void Describe(engine::TypeInfo<Collectable>& t) {
    t.field("SpinAmount", &Collectable::SpinAmount).field("Spawner", &Collectable::Spawner);
  }

 private:
  bool taken_ = false;  // several colliders may enter in the same physics step
};

class CollectableSpawner : public engine::Behaviour {
  BOROUGH_TYPE(CollectableSpawner, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> Player;
  engine::Ref<engine::LineRenderer> Path;
  float PathHeightOffset = 1.25f;
  float SpawnHeightOffset = 1.5f;  // kept for the scene; the guide line does not use it
  float PathUpdateSpeed = 0.25f;   // seconds between two plans of the line
  engine::Ref<engine::GameObject> nav;

  void Start() override;
  // Restarts the guide line.
  void SpawnNewObject();

  static void Describe(engine::TypeInfo<CollectableSpawner>& t) {
    t.field("Player", &CollectableSpawner::Player)
        .field("Path", &CollectableSpawner::Path)
        .field("PathHeightOffset", &CollectableSpawner::PathHeightOffset)
        .field("SpawnHeightOffset", &CollectableSpawner::SpawnHeightOffset)
        .field("PathUpdateSpeed", &CollectableSpawner::PathUpdateSpeed)
        .field("nav", &CollectableSpawner::nav)
        .op("SpawnNewObject", &CollectableSpawner::SpawnNewObject);
  }

 private:
  engine::Routine DrawPath();
  // One plan of the line from the player to the goal; false once the goal is gone.
  bool PlanOnce();
  engine::Coroutine path_sequence_;
};
