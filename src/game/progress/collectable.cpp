#include "game/progress/collectable.h"

#include <vector>

#include "engine/nav/nav_mesh.h"

BOROUGH_REGISTER(Collectable);
BOROUGH_REGISTER(CollectableSpawner);

void Collectable::Update() {
  transform().set_eulerAngles(transform().eulerAngles() + SpinAmount * world().time.deltaTime);
}

void Collectable::OnTriggerEnter(engine::Collider& /*other*/) {
  if (taken_) return;
  taken_ = true;
  world().Destroy(&gameObject());
  if (CollectableSpawner* spawner = Spawner.get()) spawner->SpawnNewObject();
}

void CollectableSpawner::Start() {
  SpawnNewObject();
}

void CollectableSpawner::SpawnNewObject() {
  if (path_sequence_) StopCoroutine(path_sequence_);
  path_sequence_ = StartCoroutine(DrawPath());
}

bool CollectableSpawner::PlanOnce() {
  engine::GameObject* goal = nav.get();
  if (!goal) return false;
  // The area mask is the number the mesh gives the area "Light" (-1, every area, in a scene
  // that names no such area).
  const int mask = engine::NavMesh::GetAreaFromName(world(), "Light");
  if (!Player || !Path) return true;
  const engine::NavMeshPath plan = engine::NavMesh::CalculatePath(
      world(), Player->position(), goal->transform().position(), mask);
  if (plan.corners.empty()) return true;
  std::vector<engine::Vector3> points;
  points.reserve(plan.corners.size());
  for (const engine::Vector3& corner : plan.corners)
    points.push_back(corner + engine::Vector3::up() * PathHeightOffset);
  Path->SetPositions(points);
  return true;
}

engine::Routine CollectableSpawner::DrawPath() {
  while (PlanOnce()) co_await engine::Wait(PathUpdateSpeed);
  // A line to a goal that is gone would lead nowhere.
  if (Path) Path->SetPositions({});
  path_sequence_ = {};
}
