#pragma once
// PhysicsWorld: the World's physics service (order 0). Each engine fixed step it pushes moved
// Transforms and pending changes into the simulation, steps it exactly once by that step, writes
// dynamic poses back, then delivers trigger messages and then collision messages, in creation
// order. Components register themselves while enabled and active, so inactive objects cost
// nothing. Game code uses the Physics:: functions and the components, not this class.
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;

class PhysicsWorld final : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  int order() const override { return 0; }
  void FrameStart() override;
  void FixedStep(float dt) override;
  void SceneUnloading(int scene) override;

  // Registration, from the components' OnEnable/OnDisable.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  void Add(CharacterJoint& j);
  void Remove(CharacterJoint& j);

  Vector3 gravity() const;
  void set_gravity(const Vector3& g);
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Colliders without a body on these layers (a bit per layer) answer queries only: they raise
  // no trigger or collision messages and push nothing, and cost the step nothing.
  uint32_t queryOnlyLayers() const;
  void set_queryOnlyLayers(uint32_t mask);
  void SyncTransforms();
  // Builds the colliders, bodies and joints added or changed since (queries do it first). A
  // caller that queries at some times and not others calls it at fixed points, so that what is
  // built together, and in which order, never depends on the queries.
  void Flush();

  std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance, int mask,
                                    QueryTriggerInteraction q);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance, int mask,
                                     QueryTriggerInteraction q);
  std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius,
                                       const Vector3& direction, float max_distance, int mask,
                                       QueryTriggerInteraction q);
  std::vector<Collider*> OverlapSphere(const Vector3& p, float radius, int mask,
                                       QueryTriggerInteraction q);

  // Inspection for tests and benchmarks: objects currently in the simulation.
  int simulatedObjects() const;
  int simulatedConstraints() const;
  // For benchmarks: while on, the wall time spent inside the simulation's own step adds up.
  bool timeSimulation = false;
  double simulationSeconds = 0;

  struct Impl;

 private:
  friend class Rigidbody;  // a changed centre of mass or inertia rebuilds its body
  Impl& impl() { return *impl_; }
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
