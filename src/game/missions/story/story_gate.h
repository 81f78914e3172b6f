#pragma once
// The story level's own pieces around the scripted scenes.
//
// `StoryGate`: a destination between two stages; when the player arrives it hides `hide`, shows
// `show` and switches itself off.
// `StoryWalker`: the story level's player on foot: while the touch controls (`controls`) are
// shown it walks by the move joystick ("Horizontal" east, "Vertical" north) at `speed` metres a
// second of game time, facing its way; while a scene has taken the controls away it stands.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class StoryGate : public engine::Behaviour {
  BOROUGH_TYPE(StoryGate, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> hide, show;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<StoryGate>& t) {
    t.field("hide", &StoryGate::hide).field("show", &StoryGate::show);
  }
};

class StoryWalker : public engine::Behaviour {
  BOROUGH_TYPE(StoryWalker, engine::Behaviour)
 public:
  float speed = 4.0f;
  engine::Ref<engine::GameObject> controls;

  void Update() override;

  static void Describe(engine::TypeInfo<StoryWalker>& t) {
    t.field("speed", &StoryWalker::speed).field("controls", &StoryWalker::controls);
  }
};
