// 1,000 pedestrians' animators advancing one frame: a locomotion state with two footstep events
// every quarter second, parameter-driven root motion applied to the transform, and transitions
// tested every frame. Per-item time is per animator (SetItemsProcessed counts animators).
//   animator_advance           the animation moment alone (AnimationService::Animate)
//   animator_frame             a whole World::Step with the animators
//   animator_frame/baseline    the same World::Step, the same objects, no animators
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"

namespace {

class Walker : public engine::Behaviour {
  BOROUGH_TYPE(Walker, engine::Behaviour)
 public:
  int steps = 0;
  void Footstep() { ++steps; }
  static void Describe(engine::TypeInfo<Walker>& t) { t.op("Footstep", &Walker::Footstep); }
};
BOROUGH_REGISTER(Walker);

constexpr const char* kController = R"({
  "parameters": [{"name": "Forward", "type": "float", "default": 0.5}, {"name": "Turn", "type": "float"},
                 {"name": "OnGround", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"},
                 {"name": "Health", "type": "int", "default": 100}],
  "layers": [
    {"name": "Base", "default": "Grounded", "states": [
      {"name": "Grounded", "length": 0.25, "loop": true,
       "root_motion": {"velocity": [0, 0, 1.2], "parameter": "Forward", "angular": 90, "angular_parameter": "Turn"},
       "events": [{"time": 0.2, "op": "Footstep"}, {"time": 0.7, "op": "Footstep"}],
       "transitions": [{"to": "Airborne", "conditions": [{"parameter": "OnGround", "mode": "false"}], "duration": 0.1},
                       {"to": "Dead", "conditions": [{"parameter": "Health", "mode": "less", "value": 1}]}]},
      {"name": "Airborne", "length": 1, "loop": true,
       "transitions": [{"to": "Grounded", "conditions": [{"parameter": "OnGround"}], "duration": 0.1}]},
      {"name": "Hit", "length": 0.5, "transitions": [{"to": "Grounded", "exit_time": 1}]},
      {"name": "Dead", "length": 1}],
     "any_state": [{"to": "Hit", "conditions": [{"parameter": "Hit"}]}]},
    {"name": "Arms", "weight": 1, "states": [{"name": "Hold", "length": 1, "loop": true}]}]})";

constexpr int kAnimators = 1000;

struct Crowd {
  explicit Crowd(bool with_animators) {
    engine::Log::SetEcho(false);
    engine::Status st;
    auto* c = world.Service<engine::AnimationService>().AddController(
        engine::Value::parse(kController), "Bench", "Bench.json", st);
    for (int i = 0; i < kAnimators; ++i) {
      engine::GameObject* go = world.CreateGameObject("Walker" + std::to_string(i));
      go->transform().set_position({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
      go->AddComponent<Walker>();
      if (!with_animators) continue;
      auto* a = go->AddComponent<engine::Animator>();
      a->applyRootMotion = true;
      a->set_controller(c);
      // Spread the clips' phases so that events fall on every frame, not all on one.
      a->Play("Grounded", 0, static_cast<float>(i % 97) / 97.0f);
    }
    world.Step(1.0f / 60);
  }
  engine::World world;
};

void BM_AnimatorAdvance(benchmark::State& state) {
  Crowd crowd(true);
  auto& service = crowd.world.Service<engine::AnimationService>();
  for (auto _ : state) service.Animate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorAdvance)->Name("animator_advance");

void BM_AnimatorFrame(benchmark::State& state) {
  Crowd crowd(true);
  for (auto _ : state) crowd.world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorFrame)->Name("animator_frame");

void BM_AnimatorFrameBaseline(benchmark::State& state) {
  Crowd crowd(false);
  for (auto _ : state) crowd.world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorFrameBaseline)->Name("animator_frame/baseline");

}  // namespace

BENCHMARK_MAIN();
