#pragma once
// A world, an object with a recorder of animation events, and controllers given inline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "support/stepped_world.h"

namespace engine::test {

// Receives the events of the test controllers and remembers when they came.
class EventRecorder : public Behaviour {
  BOROUGH_TYPE(EventRecorder, Behaviour)
 public:
  struct Call {
    std::string op;
    int32_t arg;
    float time;  // layer 0's normalised time when the event came
  };
  std::vector<Call> calls;
  int Count(const std::string& op) const {
    int n = 0;
    for (const auto& c : calls) n += c.op == op;
    return n;
  }
  void Record(const char* op, int32_t arg = 0);
  void Footstep() { Record("Footstep"); }
  void Tick() { Record("Tick"); }
  void Tock() { Record("Tock"); }
  void Hit(int32_t damage) { Record("Hit", damage); }
  void Shoot_Event(int32_t n) { Record("Shoot_Event", n); }
  static void Describe(TypeInfo<EventRecorder>& t) {
    t.op("Footstep", &EventRecorder::Footstep)
        .op("Tick", &EventRecorder::Tick)
        .op("Tock", &EventRecorder::Tock)
        .op("Hit", &EventRecorder::Hit)
        .op("Shoot_Event", &EventRecorder::Shoot_Event);
  }
};

class AnimTest : public ::testing::Test {
 protected:
  static WorldOptions Options() {
    WorldOptions o;
    o.dataPath = std::string(BOROUGH_SOURCE_DIR) + "/tests/engine/anim/data";
    return o;
  }
  AnimTest() : world(Options()) {
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  ~AnimTest() override { Log::Reset(); }

  AnimationService& service() { return world.Service<AnimationService>(); }

  // Registers the controller under `name` and fails the test when it does not load.
  AnimatorController* Controller(const std::string& name, const std::string& json) {
    Status st;
    AnimatorController* c = service().AddController(Value::parse(json), name, name + ".json", st);
    EXPECT_TRUE(st.ok()) << st.message;
    return c;
  }

  // An object with a recorder and an animator playing `c`.
  Animator* Make(AnimatorController* c, const std::string& name = "Actor") {
    GameObject* go = world.CreateGameObject(name);
    recorder = go->AddComponent<EventRecorder>();
    Animator* a = go->AddComponent<Animator>();
    a->set_controller(c);
    return a;
  }

  support::SteppedWorld world;
  EventRecorder* recorder = nullptr;
};

}  // namespace engine::test
