// Cases: physics_step_100 (100 bodies, 400 static boxes, 64 rays per step) against the same scene
// in bare Bullet; physics_step_1000 (per-step time of 1,000 bodies); physics_inactive_1000 (1,000
// pooled inactive bodies beside 100 live ones) against the 100 alone.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

// Every scene steps by this amount, so a case and its baseline simulate the same stretch of time
// in one iteration.
constexpr float kDt = 0.02f;
constexpr int kResetEvery = 150;  // steps before the bodies are lifted again, so they keep moving

// The boxes fill a grid 20 to a row and 3 apart: box 21 is at column 1, row 1, so (-27, 0, -27).
// Being 1 high, they span -0.5 to 0.5 and stand on the ground, whose top is at -0.5.
Vector3 StaticPos(int i) {
  return {static_cast<float>(i % 20) * 3.0f - 30, 0, static_cast<float>(i / 20) * 3.0f - 30};
}
// Bodies fill a row along x, then rows along z, then layers upward. The 1.5 spacing exceeds the
// 0.8 sphere diameter, so none overlap at the start. With per_row 20, body 421 has column 1, row
// 1, layer 1: (-13.5, 4.5, -13.5).
Vector3 BodyPos(int i, int per_row) {
  return {static_cast<float>(i % per_row) * 1.5f - 15,
          3.0f + static_cast<float>(i / (per_row * per_row)) * 1.5f,
          static_cast<float>((i / per_row) % per_row) * 1.5f - 15};
}
// 64 steps of 0.098 radians make 6.27, just short of a full turn, so the rays start all round a
// circle of radius 40 and aim inward. They sink 0.02 per unit: from height 1 they pass the box
// tops at 0.5 after 25 units and reach the ground after 75, within the 100 limit.
Ray RayFor(int i) {
  float a = static_cast<float>(i) * 0.098f;
  return Ray({std::cos(a) * 40, 1, std::sin(a) * 40}, {-std::cos(a), -0.02f, -std::sin(a)});
}

struct OurScene {
  World w;
  std::vector<Rigidbody*> bodies;
  explicit OurScene(int n_bodies, int n_static, int pooled = 0) {
    Log::SetEcho(false);
    w.time.fixedDeltaTime = kDt;
    auto* ground = w.CreateGameObject("ground");
    ground->transform().set_position({0, -1, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < n_static; ++i) {
      auto* go = w.CreateGameObject("static");
      go->transform().set_position(StaticPos(i));
      go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    }
    // Must agree with the 20 written out in Reset and BareScene, or the layouts would differ.
    int per_row = 20;
    for (int i = 0; i < n_bodies; ++i) {
      auto* go = w.CreateGameObject("body");
      go->transform().set_position(BodyPos(i, per_row));
      go->AddComponent<SphereCollider>()->radius = 0.4f;
      bodies.push_back(go->AddComponent<Rigidbody>());
    }
    // The pooled objects are not added to `bodies`, so Reset never touches them.
    for (int i = 0; i < pooled; ++i) {
      auto* go = w.CreateGameObject("pooled");
      go->transform().set_position({static_cast<float>(i), 50, 0});
      go->AddComponent<Rigidbody>();
      go->AddComponent<CapsuleCollider>();
      auto* bone = w.CreateGameObject("bone", &go->transform());
      bone->AddComponent<BoxCollider>();
      // Switched off only once the components and the child are in place, and before the first
      // step, so no step runs with them active.
      go->SetActive(false);
    }
    // One step before timing starts, so work left to the first step stays out of the measurement.
    w.Step(kDt);
  }
  void Reset() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->transform().set_position(BodyPos(static_cast<int>(i), 20));
      // Without clearing the velocities the lifted bodies would carry on with the speed they had.
      bodies[i]->set_velocity({0, 0, 0});
      bodies[i]->set_angularVelocity({0, 0, 0});
    }
  }
};

struct BareScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet boxes take half extents, so this is the 200 x 1 x 200 ground of OurScene.
  btBoxShape ground_shape{btVector3(100, 0.5f, 100)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape sphere{0.4f};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  BareScene(int n_bodies, int n_static) {
    world.setGravity(btVector3(0, -9.81f, 0));
    auto add_static = [&](btCollisionShape* s, Vector3 p) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(s);
      // The pose is set before the object is added, because adding it computes its bounds for the
      // broadphase.
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addCollisionObject(o.get());
      statics.push_back(std::move(o));
    };
    add_static(&ground_shape, {0, -1, 0});
    for (int i = 0; i < n_static; ++i) add_static(&box, StaticPos(i));
    btVector3 inertia;
    // A solid sphere of mass 1 and radius 0.4 gives 0.4 * 0.16 = 0.064 per axis. With zero inertia
    // Bullet would not let the bodies spin.
    sphere.calculateLocalInertia(1, inertia);
    for (int i = 0; i < n_bodies; ++i) {
      Vector3 p = BodyPos(i, 20);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
      auto b = std::make_unique<btRigidBody>(info);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
    // Zero substeps turns off Bullet's own time accumulator, so the call makes one step of exactly
    // kDt.
    world.stepSimulation(kDt, 0, kDt);
  }
  void Reset() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      Vector3 p = BodyPos(static_cast<int>(i), 20);
      btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      bodies[i]->setWorldTransform(t);
      // setWorldTransform leaves the interpolation copy at the old place, so it is moved too.
      bodies[i]->setInterpolationWorldTransform(t);
      bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
      bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
      // Moving a sleeping body does not wake it; left asleep, it would hang in the air.
      bodies[i]->activate(true);
    }
  }
};

// Runs `frame` once an iteration, lifting the scene's bodies again every kResetEvery steps
// outside the timing.
template <class Scene, class Frame>
void StepLoop(benchmark::State& state, Scene& s, Frame frame) {
  int step = 0;
  for (auto _ : state) {
    // The count rises before the test, so the first lift comes after 149 frames and just before
    // the 150th.
    if (++step % kResetEvery == 0) {
      state.PauseTiming();
      s.Reset();
      state.ResumeTiming();
    }
    frame();
  }
}

void physics_step_100(benchmark::State& state) {
  OurScene s(100, 400);
  StepLoop(state, s, [&] {
    s.w.Step(kDt);
    int hits = 0;
    // The rays follow the step, so they query the poses it has just produced.
    for (int i = 0; i < 64; ++i) hits += Physics::Raycast(s.w, RayFor(i), 100).has_value();
    benchmark::DoNotOptimize(hits);
  });
  state.SetItemsProcessed(state.iterations());
}

void physics_step_100_baseline(benchmark::State& state) {
  BareScene s(100, 400);
  StepLoop(state, s, [&] {
    s.world.stepSimulation(kDt, 0, kDt);
    int hits = 0;
    for (int i = 0; i < 64; ++i) {
      Ray r = RayFor(i);
      btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      // Bullet casts between two end points, so the direction is stretched to the same reach of
      // 100.
      btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * 100;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      s.world.rayTest(from, to, cb);
      hits += cb.hasHit();
    }
    benchmark::DoNotOptimize(hits);
  });
  state.SetItemsProcessed(state.iterations());
}

void physics_step_1000(benchmark::State& state) {
  OurScene s(1000, 0);
  StepLoop(state, s, [&] { s.w.Step(kDt); });
  state.SetItemsProcessed(state.iterations());  // one item = one step
}

void physics_inactive(benchmark::State& state, int pooled) {
  OurScene s(100, 400, pooled);
  // No rays here, unlike physics_step_100, so the two registrations differ only in the number of
  // pooled objects.
  StepLoop(state, s, [&] { s.w.Step(kDt); });
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(physics_step_100)->Name("physics_step_100")->Unit(benchmark::kMicrosecond);
BENCHMARK(physics_step_100_baseline)
    ->Name("physics_step_100/baseline")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(physics_step_1000)->Name("physics_step_1000")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(physics_inactive, pooled, 1000)
    ->Name("physics_inactive_1000")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(physics_inactive, none, 0)
    ->Name("physics_inactive_1000/baseline")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
